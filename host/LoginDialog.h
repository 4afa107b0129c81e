#pragma once

#include "host/Login.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform::db { class Database; }

namespace host {

// Asks for badge, department and password; stays open with the reason shown
// until the sign-in is accepted or cancelled. The badge list holds badges
// only; the department list follows the badge typed or chosen. An operator
// without a password sets one (SetPasswordDialog) before the session starts.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(platform::db::Database& db, QWidget* parent = nullptr);

    const std::optional<SessionIdentity>& identity() const { return identity_; }

    void accept() override;

private:
    void fillDepartments();
    // Asks for the first password of `pending`: the identity once it is
    // stored, else why the sign-in ends without one.
    LoginOutcome setFirstPassword(const SessionIdentity& pending);

    platform::db::Database& db_;
    QComboBox* operatorBox_ = nullptr;
    QComboBox* departmentBox_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QLabel* refusalLabel_ = nullptr;
    std::optional<SessionIdentity> identity_;
};

// Asks for a new password twice and hands the pair to `store`, which answers
// why it was refused (empty: stored, and the dialog is accepted). The dialog
// stays open with that reason, for another try, until a pair is stored, the
// operator cancels, or `store` answers that trying again is pointless.
class SetPasswordDialog : public QDialog {
    Q_OBJECT
public:
    struct Answer {
        QString refusal;
        bool mayRetry = true;
    };
    using Store = std::function<Answer(const QString& password, const QString& confirmation)>;
    SetPasswordDialog(const QString& badge, Store store, QWidget* parent = nullptr);

    void accept() override;

private:
    Store store_;
    QLineEdit* passwordEdit_ = nullptr;
    QLineEdit* confirmationEdit_ = nullptr;
    QLabel* refusalLabel_ = nullptr;
};

// Shows the login dialog through the modal seam; empty when cancelled.
std::optional<SessionIdentity> askForLogin(platform::db::Database& db);

}  // namespace host
