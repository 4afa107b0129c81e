#pragma once

#include "host/Login.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform::db { class Database; }

namespace host {

// Asks for operator, department and password; stays open with the reason
// shown until the login is accepted or cancelled.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(platform::db::Database& db, QWidget* parent = nullptr);

    const std::optional<SessionIdentity>& identity() const { return identity_; }

    void accept() override;

private:
    void selectOperatorDepartment();

    platform::db::Database& db_;
    std::vector<LoginOperator> operators_;
    QComboBox* operatorBox_ = nullptr;
    QComboBox* departmentBox_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QLabel* refusalLabel_ = nullptr;
    std::optional<SessionIdentity> identity_;
};

// Shows the login dialog through the modal seam; empty when cancelled.
std::optional<SessionIdentity> askForLogin(platform::db::Database& db);

}  // namespace host
