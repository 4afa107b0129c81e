/*
 * Tests reads in a hospital whose only card kinds are magnetic ones added per test. steer passes
 * the swiped number and the library status to the test library. The tests cover a plain kind
 * recognised by its number prefix, an encrypted kind looked up through KMH000, a missing kind, and
 * a table of refusals, each showing one message and leaving no card behind.
 */
#include "CardReaderFixture.h"

#include <vector>

namespace {

// A hospital with magnetic cards only: the reader goes the magnetic way.
class MagneticCard : public CardReaderFixture {
protected:
    MagneticCard() {
        // Removes the fixture's IC kinds, so only kinds added with useKind exist.
        exec("delete from IC_KLDM00");
        // This registered card has ZT0000 '3', and the refusal cases expect it to be turned away.
        exec("insert into IC_YHXX00 (ICKH00, KMH000, BRID00, ZT0000) values ('3501000030', 'M30', 100001, '3')");
    }
    void useKind(const char* kind, const char* prefix = nullptr) {
        // KLLB00 '1' makes the kind magnetic here, and a missing prefix is stored as null.
        exec("insert into IC_KLDM00 (KLDH00, KLLB00, KHQZBH, SYBZ00) values (:K, '1', :P, '1')",
             {{"K", Value(QString::fromLatin1(kind))},
              {"P", prefix ? Value(QString::fromLatin1(prefix)) : Value()}});
    }
    // These cases read on with status "0"; "7" in the refusal table stops the read at once.
    void swipe(const QString& number, const char* status = "0") {
        steer("TEST_CARD_MAG_NUMBER", number);
        steer("TEST_CARD_MAG_STATUS", QString::fromLatin1(status));
    }
};

TEST_F(MagneticCard, WithoutAMagneticKindNothingIsRead) {
    swipe(kCard);
    EXPECT_FALSE(readPatientCard());
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("在数据库中不存在磁卡类型，请联系管理员！")});
}

TEST_F(MagneticCard, PlainCardCarriesItsNumber) {
    useKind("CK", "3501");
    swipe(kCard);
    ASSERT_TRUE(readPatientCard()) << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_EQ(cardNumber, kCard);
    EXPECT_EQ(patient.patientId, kPatient);
    EXPECT_EQ(reader.lastCard().cardKind, QStringLiteral("CK"));
}

TEST_F(MagneticCard, EncryptedCardIsKnownByItsMagneticNumber) {
    exec("update IC_YHXX00 set KMH000='M01' where ICKH00='3501000001'");
    // The kind is added without a prefix. The swiped M01 is found through the KMH000 set just
    // above, and this gives kCard.
    useKind("JMCK");
    swipe(QStringLiteral("M01"));
    ASSERT_TRUE(readPatientCard()) << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_EQ(cardNumber, kCard);
    EXPECT_EQ(patient.patientId, kPatient);
    EXPECT_EQ(patient.magneticNumber, QStringLiteral("M01"));
}

TEST_F(MagneticCard, RefusedCards) {
    struct Case {
        const char* kind;
        const char* status;
        QString number, message;
    };
    // Under prefix 3501, 4400000001 fails the prefix check, while 3501000099 passes it but is not
    // registered.
    const std::vector<Case> cases = {
        {"CK", "7", "", "读卡号失败"},
        {"CK", "0", "00000000", "读卡号失败，该卡不是合法卡片！:00000000"},
        {"CK", "0", "4400000001", "该卡为非法卡或者不是本院卡！"},
        {"CK", "0", "3501000099", "该卡为非法卡或不是有效卡！"},
        {"CK", "0", "3501000030", "该卡为非法卡或不是有效卡！"},
        {"JMCK", "0", "M99", "该卡为非法卡！"},
        {"JMCK", "0", "M30", "该卡为非法卡或不是有效卡！"},
    };
    for (const Case& c : cases) {
        // Each case starts with exactly one kind, so kinds from earlier cases cannot match.
        exec("delete from IC_KLDM00");
        useKind(c.kind, "3501");
        dialogs.clear();
        swipe(c.number, c.status);
        EXPECT_FALSE(readPatientCard()) << c.message.toStdString();
        EXPECT_EQ(dialogs.shownTexts(), QStringList{c.message});
        EXPECT_TRUE(lastCardEmpty());
    }
}

}  // namespace
