/*
 * Tests the first-password path for an operator whose stored password is empty. checkLogin with no
 * password gives a pending identity in passwordToSet. setInitialPassword then either refuses and
 * stores nothing, or stores a hash and returns a full identity. Each test builds a fresh database
 * through SignInHospital and reads back the stored column to see what was written. The dialog
 * tests drive askForLogin through a ModalScript whose queued steps each receive the next modal
 * dialog in turn: first the login dialog, then the first-password dialog opened from within the
 * login dialog's accept.
 */
#include "SignInFixture.h"

#include "host/Login.h"
#include "host/LoginDialog.h"
#include "platform/ui/ModalScript.h"
#include "schema/demo/StaffPassword.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace host {
namespace {

using test_support::SignInHospital;

// Operator id of the badge passed to checkLogin throughout; stored() reads this operator's row, so
// the two must name the same person.
constexpr int kNurse = 8;  // N0008, no password yet

class FirstPassword : public ::testing::Test {
protected:
    // Runs the no-password sign-in into department 12. If the operator is not sent on to set a
    // password, the expectation records a failure and a default identity is returned, so the rest
    // of the test still runs.
    SessionIdentity pending()
    {
        const LoginOutcome outcome = checkLogin(*db, QStringLiteral("N0008"), 12, QString());
        EXPECT_TRUE(outcome.passwordToSet);
        return outcome.passwordToSet.value_or(SessionIdentity{});
    }
    // Reads back kNurse's stored password; the tests expect an empty string while none has been
    // set.
    QString stored() { return SignInHospital::storedPassword(*db, kNurse); }

    // The nurse without a password at the login dialog: the first-password
    // dialog opens inside its accept; the refusal the login dialog shows
    // after it is kept before the login dialog is closed.
    static void signInWithoutPassword(platform::ui::ModalScript& script, QString& refusalShown)
    {
        script.then([&refusalShown](QDialog& login) {
            login.findChild<QComboBox*>(QStringLiteral("CmbOperator"))->setEditText(QStringLiteral("N0008"));
            login.accept();
            // The label can be read here because the nested first-password dialog has already
            // finished inside accept. reject then closes the login dialog so that askForLogin
            // returns.
            refusalShown = login.findChild<QLabel*>(QStringLiteral("LblRefusal"))->text();
            login.reject();
        });
    }

    // Fills both fields of the first-password dialog, found by object name. Accept is left to the
    // caller, so a test can type more than once in the same dialog.
    static void typePasswords(QDialog& setPassword, const QString& password, const QString& confirmation)
    {
        setPassword.findChild<QLineEdit*>(QStringLiteral("EdtNewPassword"))->setText(password);
        setPassword.findChild<QLineEdit*>(QStringLiteral("EdtConfirmPassword"))->setText(confirmation);
    }

    // A new database for every test, so a password stored by one test never reaches another.
    std::unique_ptr<platform::db::Database> db = SignInHospital::create();
};

TEST_F(FirstPassword, ARefusedPasswordStoresNothingAndKeepsTheSignInPending)
{
    struct Case {
        QString password;
        QString confirmation;
        QString refusal;
    };
    // Both fields empty, a five-character password below the six-character minimum, and a
    // confirmation that differs only in its last character.
    const Case cases[] = {{"", "", "新密码不能为空！"},
                          {"abc12", "abc12", "新密码至少6位！"},
                          {"abcdef", "abcdeg", "两次输入的新密码不一致！"}};
    // One pending identity serves every case. Because a refusal stores nothing, passwordToSet
    // stays set and the same identity can be offered again.
    const SessionIdentity identity = pending();
    for (const Case& c : cases) {
        const LoginOutcome outcome = setInitialPassword(*db, identity, c.password, c.confirmation);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_FALSE(outcome.identity);
        EXPECT_TRUE(outcome.passwordToSet);
        EXPECT_TRUE(stored().isEmpty());
    }
}

TEST_F(FirstPassword, TheStoredPasswordIsHashedAndFromThenOnRequired)
{
    // Eight characters, mixing non-ASCII and ASCII, so above the minimum length.
    const LoginOutcome outcome = setInitialPassword(*db, pending(), QStringLiteral("护士abc1"), QStringLiteral("护士abc1"));
    ASSERT_TRUE(outcome.identity) << outcome.refusal.toStdString();
    EXPECT_EQ(outcome.identity->departmentId, 12);
    // Storing the password must commit its own transaction and leave none open.
    EXPECT_FALSE(db->inTransaction());
    // The stored value is in the Argon2id encoded form, and the plain text does not appear inside
    // it.
    EXPECT_TRUE(stored().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored().contains(QStringLiteral("护士abc1")));

    // Once a password is stored, an empty password no longer leads to the first-password path; it
    // is refused as a wrong password.
    EXPECT_EQ(checkLogin(*db, QStringLiteral("N0008"), 12, QString()).refusal, QStringLiteral("密码错误!"));
    EXPECT_TRUE(checkLogin(*db, QStringLiteral("N0008"), 12, QStringLiteral("护士abc1")).identity);
}

TEST_F(FirstPassword, APasswordSetMeanwhileElsewhereIsNotOverwritten)
{
    // The identity is taken while the column is still empty. Another writer then commits a hash,
    // as a second workstation would, so setInitialPassword finds the column no longer empty and
    // must refuse rather than overwrite it.
    const SessionIdentity identity = pending();
    const QString elsewhere = schema::demo::hashStaffPassword(QStringLiteral("elsewhere"), schema::demo::minimumPasswordCost());
    db->execute("update BM_YGBM00 set MM0000=:MM where YGBH00=8", {{"MM", elsewhere}});
    db->commit();

    const LoginOutcome outcome = setInitialPassword(*db, identity, QStringLiteral("abcdef"), QStringLiteral("abcdef"));
    EXPECT_FALSE(outcome.identity);
    EXPECT_EQ(outcome.refusal, QStringLiteral("该用户的密码已在别处设置，请用该密码重新登录！"));
    EXPECT_EQ(stored(), elsewhere);
}

// The login dialog as the operator meets it: badge typed, department from
// the operator's list, no password, then the first password (mistyped once).
TEST_F(FirstPassword, TheLoginDialogAsksForItBeforeTheSessionStarts)
{
    platform::ui::ModalScript script;
    QStringList departments;
    QString refusalShown;
    // The first step receives the login dialog; the second receives the first-password dialog,
    // which opens from the login dialog's accept.
    script.then([&](QDialog& login) {
        auto* badge = login.findChild<QComboBox*>(QStringLiteral("CmbOperator"));
        // The badge list may hold badges only; no operator name text may appear before sign-in.
        for (int i = 0; i < badge->count(); ++i)
            EXPECT_FALSE(badge->itemText(i).contains(QStringLiteral("护士"))) << "no names before sign-in";
        badge->setEditText(QStringLiteral("N0008"));
        auto* department = login.findChild<QComboBox*>(QStringLiteral("CmbDepartment"));
        // The department list is collected after the badge is typed, so it shows that operator's
        // departments: the own department first, then the others by number.
        for (int i = 0; i < department->count(); ++i)
            departments << department->itemText(i);
        login.accept();
    });
    script.then([&](QDialog& setPassword) {
        // A mismatched confirmation keeps the dialog open and shows the refusal in its label. The
        // second accept, with matching fields, stores the password and closes the dialog.
        typePasswords(setPassword, QStringLiteral("abcdef"), QStringLiteral("abcdeX"));
        setPassword.accept();
        refusalShown = setPassword.findChild<QLabel*>(QStringLiteral("LblRefusal"))->text();
        typePasswords(setPassword, QStringLiteral("abcdef"), QStringLiteral("abcdef"));
        setPassword.accept();
    });

    // Returns only after both scripted steps have run.
    const std::optional<SessionIdentity> identity = askForLogin(*db);
    EXPECT_EQ(departments, (QStringList{"12 手术室", "11 外科病区", "16 麻醉科"}));
    EXPECT_EQ(refusalShown, QStringLiteral("两次输入的新密码不一致！"));
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->operatorId, kNurse);
    EXPECT_EQ(identity->departmentId, 12);
    EXPECT_EQ(schema::demo::checkStaffPassword(stored(), QStringLiteral("abcdef")), schema::demo::PasswordCheck::Match);
    // The script collects its own failures, and they are printed here.
    EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join('\n').toStdString();
}

TEST_F(FirstPassword, APasswordSetMeanwhileElsewhereEndsTheDialogWithTheReason)
{
    platform::ui::ModalScript script;
    QString refusalShown;
    signInWithoutPassword(script, refusalShown);
    script.then([&](QDialog& setPassword) {
        // The hash is written while the first-password dialog is open, between the pending sign-in
        // and the attempt to store.
        db->execute("update BM_YGBM00 set MM0000='$argon2id$elsewhere' where YGBH00=8");
        db->commit();
        typePasswords(setPassword, QStringLiteral("abcdef"), QStringLiteral("abcdef"));
        setPassword.accept();
    });

    // The first-password dialog closes without an identity, and its reason is shown back on the
    // login dialog.
    EXPECT_FALSE(askForLogin(*db));
    EXPECT_EQ(refusalShown, QStringLiteral("该用户的密码已在别处设置，请用该密码重新登录！"));
    EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join('\n').toStdString();
}

TEST_F(FirstPassword, CancellingItLeavesTheOperatorSignedOut)
{
    platform::ui::ModalScript script;
    QString refusalShown;
    signInWithoutPassword(script, refusalShown);
    // The second step presses the cancel button of the first-password dialog. The login dialog
    // then shows the must-set-a-password refusal, and nothing is stored.
    script.clickButton(QStringLiteral("取消(&C)"));

    EXPECT_FALSE(askForLogin(*db));
    EXPECT_EQ(refusalShown, QStringLiteral("该用户必须先设置密码才能登录！"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join('\n').toStdString();
}

}  // namespace
}  // namespace host
