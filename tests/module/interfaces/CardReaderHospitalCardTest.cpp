/*
 * Tests IC card reads through the test library. It covers a valid card under host configuration,
 * one message per refusal with nothing left behind, a staff card, the registration of a card the
 * register lacks, a missing library, and the module-wide reader that forms use. The helper below
 * asks the test library what request it last received, so the test can check what the reader
 * passed down.
 */
#include "CardReaderFixture.h"

#include "platform/native/NativeLibrary.h"

#include <vector>

namespace {

class HospitalCard : public CardReaderFixture {};

// What the test library was given by the last ICK_DKH call.
QString lastLibraryRequest() {
    // Opens the same test library the reader uses, so its last recorded request can be read back.
    platform::native::NativeLibrary library(QStringLiteral(TEST_CARD_LIBRARY));
    auto* request = library.function<const char*()>("test_card_last_request");
    // If the symbol is missing, the library's error text becomes the compared value, so the
    // failing assertion shows why.
    return request != nullptr ? QString::fromUtf8(request()) : library.errorText();
}

TEST_F(HospitalCard, ValidCardGivesItsPatientWithTheConfiguredReader) {
    // Port, device and library entries of the ICK section are added to the host record that the
    // next line installs.
    host.addConfiguration(QStringLiteral("ICK"), QStringLiteral("COM"), QStringLiteral("COM2:9600,n,8,1"))
        .addConfiguration(QStringLiteral("ICK"), QStringLiteral("ICKJ"), QStringLiteral("STAR-750,MW-CPU"))
        .addConfiguration(QStringLiteral("ICK"), QStringLiteral("DLL"), QStringLiteral(TEST_CARD_LIBRARY));
    Module().hostRecord = host.record();
    // Must run after the record is installed, because the settings are read from it.
    reader.ApplyHostConfiguration();
    cardInReader(QStringLiteral("YYK"), kCard);

    ASSERT_TRUE(readPatientCard()) << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(cardNumber, kCard);
    EXPECT_EQ(patient.patientId, kPatient);
    EXPECT_EQ(patient.recordNumber, QStringLiteral("BL001"));
    EXPECT_EQ(patient.internalNumber, QStringLiteral("N1"));
    EXPECT_EQ(reader.lastCard().cardNumber, kCard);
    EXPECT_EQ(reader.lastCard().cardKind, QStringLiteral("YYK"));
    EXPECT_EQ(reader.lastCard().patientValue, static_cast<double>(kPatient));
    // Port number from the port text; STAR-750 stands for MW-CPU among several
    // devices; the patient kinds of the table are the accepted ones.
    EXPECT_EQ(lastLibraryRequest(), QStringLiteral("1|2|MW-CPU|YYK"));

    // After clearing, lastCard holds the same empty values that a refused read leaves.
    reader.ClearCardData();
    EXPECT_TRUE(lastCardEmpty());
}

TEST_F(HospitalCard, RefusedCardsShowWhyAndGiveNoPatient) {
    // These extra cards differ only in ZT0000, and the last one points at patient 999999, which
    // BM_BRXXB0 does not hold.
    exec("insert into IC_YHXX00 (ICKH00, ICKNBH, BRID00, ZT0000) values ('3501000010', 'N1', 100001, '0')");
    exec("insert into IC_YHXX00 (ICKH00, ICKNBH, BRID00, ZT0000) values ('3501000012', 'N1', 100001, '2')");
    exec("insert into IC_YHXX00 (ICKH00, ICKNBH, BRID00, ZT0000) values ('3501000013', 'N1', 100001, '3')");
    exec("insert into IC_YHXX00 (ICKH00, ICKNBH, BRID00, ZT0000) values ('3501000019', 'N1', 100001, '9')");
    exec("insert into IC_YHXX00 (ICKH00, ICKNBH, BRID00, ZT0000) values ('3501000020', 'N1', 999999, '1')");
    struct Case {
        const char* status;
        QString kind, number, text, message;
    };
    // This text matches hospital H01 and internal number N1 of the seeded card.
    const QString ours = QStringLiteral("H01|N1|SLE4442|");
    // The cases follow the read's checks in turn: library status, card number, kind, card text,
    // register lookup, card status, and finally the patient.
    const std::vector<Case> cases = {
        {"0", "YYK", "", ours, "读卡号失败"},
        {"1", "YYK", "0000000000", ours, "读卡号失败，该卡不是合法卡片！:0000000000"},
        {"1", "YYK", "FFFFFFFF", ours, "读卡号失败，该卡不是合法卡片！:FFFFFFFF"},
        {"1", "YYK", "9D01", ours, "读卡号失败，该卡不是合法卡片！:9D01"},
        {"1", "XXK", kCard, ours, "该ICKL卡类型在数据库中不存在"},
        {"1", "YGK", kCard, ours, "卡类型不正确,不是此类病人的卡类型!"},
        {"1", "YYK", kCard, "|N1|SLE4442|", "该卡不是合法卡片！:3501000001"},
        {"1", "YYK", kCard, "H99|N1|SLE4442|", "该卡不是本院合法使用卡片！"},
        {"1", "YYK", kCard, "H01|N2|SLE4442|", "在数据库中不存在此IC卡,请入库登记！"},
        {"1", "YYK", "3501000099", ours, "在数据库中不存在此IC卡,请入库登记！"},
        {"1", "YYK", "3501000010", ours, "此卡为空白卡"},
        {"1", "YYK", "3501000012", ours, "此卡为暂停使用卡"},
        {"1", "YYK", "3501000013", ours, "此卡为作废卡"},
        {"1", "YYK", "3501000019", ours, "此卡为无效卡"},
        {"1", "YYK", "3501000020", ours, "该病人不存在！"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        steer("TEST_CARD_IC_STATUS", QString::fromLatin1(c.status));
        cardInReader(c.kind, c.number, c.text);
        // Starting from a non-empty value shows that a refusal empties the number rather than
        // leaving it untouched.
        cardNumber = QStringLiteral("before");
        EXPECT_FALSE(readPatientCard()) << c.message.toStdString();
        EXPECT_EQ(dialogs.shownTexts(), QStringList{c.message});
        EXPECT_TRUE(cardNumber.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(patient.patientId, 0) << c.message.toStdString();
        EXPECT_TRUE(lastCardEmpty()) << c.message.toStdString();
    }
}

TEST_F(HospitalCard, StaffCardGivesTheEmployee) {
    // A staff card row has YGBH00 and no BRID00, so the read gives an employee and patientId stays
    // 0.
    exec("insert into IC_YHXX00 (ICKH00, ICKNBH, YGBH00, ZT0000) values ('8800000001', 'E1', 1001, '1')");
    cardInReader(QStringLiteral("YGK"), QStringLiteral("8800000001"), QStringLiteral("H01|E1|SLE4428|"));
    ASSERT_TRUE(reader.ReadCard(kStaffCardKind, cardNumber, patient)) << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_EQ(patient.employeeId, 1001);
    EXPECT_EQ(patient.patientId, 0);
}

TEST_F(HospitalCard, CardOfAnEarlierSystemIsTakenIntoTheRegisterAsBlank) {
    // The number is not in the register. The expected result is a new row with ICKNBH N7 and
    // ZT0000 '0', then a refusal on that status.
    cardInReader(QStringLiteral("YYK"), QStringLiteral("3501000077"), QStringLiteral("H01|N7|SLE4428|OLD"));
    EXPECT_FALSE(readPatientCard());
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{QStringLiteral("旧卡入库成功！"), QStringLiteral("此卡为空白卡")}));
    EXPECT_EQ(text("select ICKNBH||'/'||ZT0000 from IC_YHXX00 where ICKH00='3501000077'"), "N7/0");

    // A refused registration writes nothing.
    dialogs.clear();
    // A different device and trailing field make the registration fail, and the count below shows
    // that no row was written.
    cardInReader(QStringLiteral("YYK"), QStringLiteral("3501000078"), QStringLiteral("H01|N8|AT24C02|OLDSYS"));
    EXPECT_FALSE(readPatientCard());
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("旧系统卡入库失败！")});
    EXPECT_EQ(text("select count(*) from IC_YHXX00 where ICKH00='3501000078'"), "0");
}

TEST_F(HospitalCard, MissingCardLibraryIsNamedInTheMessage) {
    reader.settings().cardLibraryPath = QStringLiteral("/nonexistent/ICK_DLL.so");
    cardInReader(QStringLiteral("YYK"), kCard);
    EXPECT_FALSE(readPatientCard());
    // Asserting the count first keeps the index below from running past an empty list.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // Only the start is compared, because the message goes on after the path.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("不能加载读卡动态库/nonexistent/ICK_DLL.so")))
        << dialogs.shown()[0].text.toStdString();
}

TEST_F(HospitalCard, EveryShowFeedsTheModulesReaderThatFormsAskForAPatient) {
    host.addConfiguration(QStringLiteral("ICK"), QStringLiteral("DLL"), QStringLiteral(TEST_CARD_LIBRARY));
    // An unknown action still passes the host configuration to the module's reader, as the next
    // check shows.
    show(QStringLiteral("ACT_SS_NO_SUCH_ACTION"));
    EXPECT_EQ(CardReader().settings().cardLibraryPath, QStringLiteral(TEST_CARD_LIBRARY));
    dialogs.clear();

    cardInReader(QStringLiteral("YYK"), kCard);
    // ReadPatientCard gives the patient id, or 0 after a refusal, whose message is then shown.
    EXPECT_EQ(ReadPatientCard(), kPatient);
    cardInReader(QStringLiteral("YYK"), QStringLiteral("3501000099"));
    EXPECT_EQ(ReadPatientCard(), 0);
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("在数据库中不存在此IC卡,请入库登记！")});
}

}  // namespace
