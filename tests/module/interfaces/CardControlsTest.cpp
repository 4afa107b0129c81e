/*
 * Checks that BindCardControls sets the button's visibility, the edit's read-only state and its
 * password masking from the card kinds in IC_KLDM00 and the XT_SGLRKH system parameter. It also
 * checks that the edit's base colour is always the one passed in. Each case rebuilds the kind
 * table and the host record, then binds a fresh form, so no case depends on an earlier one.
 */
#include "CardReaderFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

class CardControls : public CardReaderFixture {};

TEST_F(CardControls, FollowTheCardKindsInUse) {
    struct Case {
        const char* name;
        bool icKinds;
        const char* magneticKind;  // nullptr: none
        const char* typingSetting; // XT_SGLRKH
        bool buttonVisible, readOnly, masked;
    };
    const std::vector<Case> cases = {
        {"IC cards only", true, nullptr, "Y", true, true, true},
        {"no cards at all", false, nullptr, "Y", false, true, false},
        {"encrypted magnetic", false, "JMCK", "Y", false, false, true},
        {"magnetic, typing allowed", true, "CK", "Y", true, false, false},
        {"magnetic, typing refused", false, "CK", "N", false, true, true},
    };
    for (const Case& c : cases) {
        // Clears the fixture's kinds and the previous case's kinds, so only this case's rows
        // decide the result.
        exec("delete from IC_KLDM00");
        // In these cases, KLLB00 '0' marks the IC kind and '1' the magnetic kind.
        if (c.icKinds) exec("insert into IC_KLDM00 (KLDH00, KLLB00, SYBZ00) values ('YYK', '0', '1')");
        if (c.magneticKind != nullptr)
            exec("insert into IC_KLDM00 (KLDH00, KLLB00, SYBZ00) values (:K, '1', '1')",
                 {{"K", Value(QString::fromLatin1(c.magneticKind))}});
        platform::host::HostRecordBuilder record;
        record.addSystemParameter(QStringLiteral("XT_SGLRKH"), QString::fromLatin1(c.typingSetting));
        // The binding reads XT_SGLRKH from the module's host record, so the record must be in
        // place before BindCardControls runs.
        Module().hostRecord = record.record();

        QWidget form;
        auto* button = new QPushButton(&form);
        auto* edit = new QLineEdit(&form);
        // isVisible() is true only when every ancestor is shown. Without this line the button
        // would read as hidden even when the binding leaves it visible.
        form.show();
        reader.BindCardControls(button, edit, QColor(Qt::yellow));
        EXPECT_EQ(button->isVisible(), c.buttonVisible) << c.name;
        EXPECT_EQ(edit->isReadOnly(), c.readOnly) << c.name;
        EXPECT_EQ(edit->echoMode() == QLineEdit::Password, c.masked) << c.name;
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::yellow)) << c.name;
        // Removes this case's record, so the next case or test starts without it.
        Module().hostRecord = nullptr;
    }
}

}  // namespace
