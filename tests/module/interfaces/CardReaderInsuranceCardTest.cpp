#include "CardReaderFixture.h"

#include "platform/text/Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

namespace {

// The insurance reader program stands in as the test: it answers (or not)
// while the reader waits.
class InsuranceCard : public CardReaderFixture {
protected:
    InsuranceCard() {
        reader.settings().insuranceFolder = folder.path();
        reader.settings().insuranceReplyTimeoutMs = 300;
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

TEST_F(InsuranceCard, UnwritableFolderIsReported) {
    reader.settings().insuranceFolder = QStringLiteral("/nonexistent/ybjk");
    EXPECT_FALSE(reader.ReadInsuranceCard(cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("医保读卡失败,/nonexistent/ybjk/Request.txt")});
}

}  // namespace
