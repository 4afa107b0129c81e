/*
 * Tests card reads in a hospital whose BM_TYZD00 row DZJKKSYFS is '1', which makes the reader ask
 * questions. Answers are queued with dialogs.clickButton before the read, and the steered library
 * variables then decide what the chosen way returns. The tests cover the physical card, QR code
 * and virtual card ways to the seeded patient, refusals with their single messages, a missing
 * library, and a read with the setting at '0' that asks nothing.
 */
#include "CardReaderFixture.h"

#include <vector>

namespace {

// These are button labels that the queued answers click.
const QString kYes = QStringLiteral("是(&Y)");
const QString kNo = QStringLiteral("否(&N)");
const QString kPhysicalCard = QStringLiteral("读取的是实体卡吗？\r\n\r\n是(Yes): 实体卡,    否(No): 电子健康卡");
const QString kQrCode = QStringLiteral("是否使用二维码读卡？");
const QString kNoPatientInfo = QStringLiteral("未读到病人信息, 请确认病人是否已在院内建档或医保卡号已变更！");

// A hospital that offers the electronic health card.
class HealthCard : public CardReaderFixture {
protected:
    HealthCard() {
        exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('电子虚拟健康卡', 'DZJKKSYFS', '1')");
        // QR001 resolves to kCard. QR002 has the same IDCODE but CARDLX 'B1', and the refusal
        // cases expect it to find no patient.
        exec("insert into BM_JKFHZ0 (DDLSH0, CARDLX, IDCODE) values ('QR001', 'A2', '3501000001')");
        exec("insert into BM_JKFHZ0 (DDLSH0, CARDLX, IDCODE) values ('QR002', 'B1', '3501000001')");
    }
};

TEST_F(HealthCard, EachWayToThePatient) {
    struct Case {
        const char* name;
        QStringList answers;
        std::vector<std::pair<std::string, QString>> library;
    };
    const std::vector<Case> cases = {
        {"physical card", {kYes}, {{"TEST_CARD_IC_KIND", "YYK"}, {"TEST_CARD_IC_NUMBER", kCard}, {"TEST_CARD_IC_TEXT", "H01|N1||"}}},
        {"QR code", {kNo, kYes}, {{"TEST_HIS_ORDER", "QR001"}}},
        {"virtual card", {kNo, kNo}, {{"TEST_HIS_CARD", kCard}}},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        // Answers are consumed in order. {kYes} ends at the physical card question; {kNo, kYes}
        // declines it and then accepts the QR question.
        for (const QString& answer : c.answers) dialogs.clickButton(answer);
        // Variables steered in an earlier case stay set until the fixture is destroyed, so later
        // cases set what they rely on.
        for (const auto& [name, value] : c.library) steer(name, value);
        EXPECT_TRUE(readPatientCard()) << c.name << ": " << dialogs.shownTexts().join('\n').toStdString();
        EXPECT_EQ(cardNumber, kCard) << c.name;
        EXPECT_EQ(patient.patientId, kPatient) << c.name;
        EXPECT_EQ(patient.recordNumber, QStringLiteral("BL001")) << c.name;
        EXPECT_TRUE(dialogs.problems().isEmpty()) << c.name;
        // Zero pending steps shows that every queued answer was used, so no question was skipped.
        EXPECT_EQ(dialogs.pendingSteps(), 0) << c.name;
    }
}

TEST_F(HealthCard, Refusals) {
    struct Case {
        bool qrCode;
        std::vector<std::pair<std::string, QString>> library;
        QString message;
    };
    const std::vector<Case> cases = {
        {false, {{"TEST_HIS_STATUS", "0"}, {"TEST_HIS_MESSAGE", "timeout"}}, "读取电子虚拟健康卡失败：timeout"},
        {false, {{"TEST_HIS_STATUS", "1"}, {"TEST_HIS_CARD", "3501000099"}}, kNoPatientInfo},
        {true, {{"TEST_HIS_STATUS", "1"}, {"TEST_HIS_ORDER", "QR002"}}, kNoPatientInfo},  // not a health card payment
        {true, {{"TEST_HIS_STATUS", "1"}, {"TEST_HIS_ORDER", "QR404"}}, kNoPatientInfo},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        for (const auto& [name, value] : c.library) steer(name, value);
        // The first argument selects the QR code way.
        EXPECT_FALSE(reader.ReadHealthCard(c.qrCode, cardNumber, patient)) << c.message.toStdString();
        EXPECT_EQ(dialogs.shownTexts(), QStringList{c.message});
        // A refused read leaves no card behind for later callers.
        EXPECT_TRUE(lastCardEmpty());
    }
}

TEST_F(HealthCard, MissingLibraryAsksForTheFile) {
    reader.settings().healthCardLibraryPath = QStringLiteral("/nonexistent/HisVornReadCard.so");
    EXPECT_FALSE(reader.ReadHealthCard(false, cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("不能加载HisVornReadCard.dll请拷贝该文件到应用程序目录下！")});
}

TEST_F(HealthCard, NotOfferedMeansNoQuestions) {
    // With the setting at '0', the read goes straight to the physical card and shows nothing.
    exec("update BM_TYZD00 set MC0000='0' where BH0000='DZJKKSYFS'");
    cardInReader(QStringLiteral("YYK"), kCard);
    EXPECT_TRUE(readPatientCard());
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
