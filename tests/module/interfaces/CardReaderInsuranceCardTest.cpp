#include "CardReaderFixture.h"

#include "module/interfaces/ICK/InsuranceReaderExchange.h"
#include "platform/text/Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// The insurance reader program stands in as the test: it answers (or not)
// while the reader waits.
class InsuranceCard : public CardReaderFixture {
protected:
    InsuranceCard() {
        reader.settings().insuranceFolder = folder.path();
        // Ample for a reply written 50 ms into the wait; a test that expects
        // none sets a short one.
        reader.settings().insuranceReplyTimeoutMs = 2000;
    }
    QString path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
    void writeReply(const QByteArray& text) const {
        QFile file(path("reply.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The reader program writes GBK.
        file.write(QByteArray::fromStdString(platform::text::toGbk(QString::fromUtf8(text))));
    }
    // The reply arrives while the reader is already waiting.
    void replyLater(const QByteArray& text) {
        QTimer::singleShot(50, [this, text] { writeReply(text); });
    }
    QTemporaryDir folder;
};

TEST_F(InsuranceCard, ReplyThatComesGivesTheRegisteredPatient) {
    replyLater("success=TRUE\r\nreply=TRUE\r\ncardno=YBK001\r\nid0000=YB001\r\n");
    ASSERT_TRUE(reader.ReadInsuranceCard(cardNumber, patient)) << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_EQ(cardNumber, kCard);
    EXPECT_EQ(patient.patientId, kPatient);

    QFile request(path("Request.txt"));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    EXPECT_EQ(request.readAll(), QByteArray("[control]\r\nRequest=true\r\n[mzghsk]\r\nrequest=true\r\n"));
    EXPECT_FALSE(QFile::exists(path("reply.txt")));
}

TEST_F(InsuranceCard, ReplyThatNeverComesEndsTheWait) {
    reader.settings().insuranceReplyTimeoutMs = 300;
    // A reply an earlier read left behind is not this read's reply.
    writeReply("success=TRUE\r\ncardno=YBK001\r\nid0000=YB001\r\n");
    EXPECT_FALSE(reader.ReadInsuranceCard(cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("医保读卡失败,请重试")});
    EXPECT_TRUE(lastCardEmpty());
}

TEST_F(InsuranceCard, RefusedReads) {
    exec("insert into BM_BRXXB0 (BRID00, BRXM00, YBID00) values (100002, '王五', 'YB002')");
    reader.settings().insuranceKinds = QStringList{QStringLiteral("SBK")};
    struct Case {
        QByteArray reply;
        QString message;
    };
    const std::vector<Case> cases = {
        {"success=FALSE\r\nmessage=IC卡未插好\r\n", "医保读卡失败,IC卡未插好"},
        {"success=TRUE\r\nreply=FALSE\r\n", "医保读卡失败,"},
        {"success=TRUE\r\ncardno=YBK009\r\nid0000=YB001\r\ncardtype=ZZK\r\n", "医保读卡失败,非法卡类型！"},
        {"success=TRUE\r\ncardno=YBK002\r\nid0000=YB002\r\ncardtype=SBK\r\n",
         "请先在院内卡具上将该医保卡入库！如果入库不成功，那该卡可能是作废卡！"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        replyLater(c.reply);
        EXPECT_FALSE(reader.ReadInsuranceCard(cardNumber, patient)) << c.message.toStdString();
        EXPECT_EQ(dialogs.shownTexts(), QStringList{c.message});
    }
}

// An old reply that stays would be read as this patient's card.
TEST_F(InsuranceCard, NoRequestIsSentWhileAnOldReplyCannotBeRemoved) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("reply.txt/locked")));
    EXPECT_FALSE(reader.ReadInsuranceCard(cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("医保读卡失败,上次的应答文件无法删除：") + path("reply.txt")});
    EXPECT_FALSE(QFile::exists(path("Request.txt")));
    EXPECT_TRUE(lastCardEmpty());
}

// The reply has no end marker: it is whole once it holds its success line and
// reads the same on two polls in a row.
TEST(InsuranceReplyFile, IsTakenOnlyWhenWholeAndSettled) {
    const QByteArray whole = "success=TRUE\r\ncardno=YBK001\r\nid0000=YB001\r\n";
    const QByteArray half = "success=TRUE\r\ncardno=YB";
    const std::optional<QByteArray> none;
    struct Case {
        const char* name;
        std::vector<std::optional<QByteArray>> polls;
        int takenAt;  // poll index, -1: never
    };
    const std::vector<Case> cases = {
        {"no file", {none, none, none}, -1},
        {"settled at once", {whole, whole}, 1},
        {"growing, then settled", {half, whole, whole}, 2},
        {"gone and back", {whole, none, whole, whole}, 3},
        {"no success line yet", {"cardno=YBK001\r\n", "cardno=YBK001\r\n"}, -1},
        {"not GBK", {QByteArray("success=TRUE\r\ncardno=\xff"), QByteArray("success=TRUE\r\ncardno=\xff")}, -1},
    };
    for (const Case& c : cases) {
        ReplyFileWatch watch;
        int takenAt = -1;
        for (int i = 0; i < int(c.polls.size()) && takenAt < 0; ++i)
            if (const auto values = watch.observe(c.polls[std::size_t(i)])) {
                takenAt = i;
                EXPECT_EQ(values->value(QStringLiteral("ID0000")), QStringLiteral("YB001")) << c.name;
            }
        EXPECT_EQ(takenAt, c.takenAt) << c.name;
    }
}

TEST_F(InsuranceCard, UnwritableFolderIsReported) {
    reader.settings().insuranceFolder = QStringLiteral("/nonexistent/ybjk");
    EXPECT_FALSE(reader.ReadInsuranceCard(cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("医保读卡失败,/nonexistent/ybjk/Request.txt")});
}

}  // namespace
