/*
 * Shows the login dialog and, when needed, the first-password dialog, leaving every decision to
 * the Login functions. Choosing or typing a badge refills the department list; accepting calls
 * checkLogin and then closes with an identity, shows the refusal and stays open, or opens
 * SetPasswordDialog, whose store callback calls setInitialPassword. askForLogin runs the login
 * dialog modally and answers its identity.
 */
#include "host/LoginDialog.h"

#include "platform/ui/ModalSeam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

namespace {

QLabel* refusalLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("LblRefusal"));
    label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

QLineEdit* passwordEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& okCaption)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(okCaption, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BtnOk"));
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

LoginDialog::LoginDialog(platform::db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("手术麻醉系统登录"));

    operatorBox_ = new QComboBox(this);
    operatorBox_->setObjectName(QStringLiteral("CmbOperator"));
    operatorBox_->setEditable(true);  // a badge may be typed as well as chosen
    // NoInsert keeps typed badges out of the list.
    operatorBox_->setInsertPolicy(QComboBox::NoInsert);
    operatorBox_->addItems(loginBadges(db));
    // No badge is preselected, so the department list stays empty until one is chosen or typed.
    operatorBox_->setCurrentIndex(-1);

    departmentBox_ = new QComboBox(this);
    departmentBox_->setObjectName(QStringLiteral("CmbDepartment"));
    passwordEdit_ = passwordEdit(QStringLiteral("EdtPassword"), this);
    refusalLabel_ = refusalLabel(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作员(&U)"), operatorBox_);
    form->addRow(QStringLiteral("登录科室(&D)"), departmentBox_);
    form->addRow(QStringLiteral("密码(&P)"), passwordEdit_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(refusalLabel_);
    layout->addWidget(okCancelButtons(this, QStringLiteral("登录(&O)")));

    // Every change of the text, each keystroke included, refills the departments with a fresh
    // query.
    connect(operatorBox_, &QComboBox::currentTextChanged, this, &LoginDialog::fillDepartments);
}

void LoginDialog::fillDepartments()
{
    departmentBox_->clear();
    for (const LoginDepartment& department : loginDepartments(db_, operatorBox_->currentText()))
        departmentBox_->addItem(QStringLiteral("%1 %2").arg(department.id).arg(department.name), department.id);
}

void LoginDialog::accept()
{
    const QString badge = operatorBox_->currentText().trimmed();
    // With no department chosen, the item data is invalid and toInt gives 0, which checkLogin
    // judges like any other department number.
    const LoginOutcome outcome =
        checkLogin(db_, badge, departmentBox_->currentData().toInt(), passwordEdit_->text());
    // The password field is cleared after every attempt, whatever the outcome.
    passwordEdit_->clear();
    if (outcome.passwordToSet) {
        // The first-password dialog runs nested inside this accept; only an identity from it
        // closes the login dialog.
        const LoginOutcome withPassword = setFirstPassword(*outcome.passwordToSet);
        if (!withPassword.identity) {
            refusalLabel_->setText(withPassword.refusal);
            return;
        }
        identity_ = withPassword.identity;
    } else if (!outcome.identity) {
        refusalLabel_->setText(outcome.refusal);
        return;
    } else {
        identity_ = outcome.identity;
    }
    QDialog::accept();
}

LoginOutcome LoginDialog::setFirstPassword(const SessionIdentity& pending)
{
    LoginOutcome outcome;
    // This refusal stays the answer when the dialog closes before a final outcome, as on cancel.
    outcome.refusal = QStringLiteral("该用户必须先设置密码才能登录！");  // unless the dialog gets further
    SetPasswordDialog dialog(
        pending.operatorCode,
        [&](const QString& password, const QString& confirmation) {
            LoginOutcome tried = setInitialPassword(db_, pending, password, confirmation);
            // A refused password may be typed again; a refused sign-in is final.
            const bool mayRetry = tried.passwordToSet.has_value();
            if (!mayRetry)
                outcome = tried;
            return SetPasswordDialog::Answer{tried.refusal, mayRetry};
        },
        this);
    platform::ui::execModal(dialog);
    return outcome;
}

SetPasswordDialog::SetPasswordDialog(const QString& badge, Store store, QWidget* parent)
    : QDialog(parent), store_(std::move(store))
{
    setObjectName(QStringLiteral("frmSetPassword"));
    setWindowTitle(QStringLiteral("设置密码"));
    passwordEdit_ = passwordEdit(QStringLiteral("EdtNewPassword"), this);
    confirmationEdit_ = passwordEdit(QStringLiteral("EdtConfirmPassword"), this);
    refusalLabel_ = refusalLabel(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("新密码(&N)"), passwordEdit_);
    form->addRow(QStringLiteral("确认新密码(&R)"), confirmationEdit_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("用户%1尚未设置密码，请设置新密码后登录。").arg(badge), this));
    layout->addLayout(form);
    layout->addWidget(refusalLabel_);
    layout->addWidget(okCancelButtons(this, QStringLiteral("确定(&O)")));
}

void SetPasswordDialog::accept()
{
    // The store callback decides; both fields are cleared whatever it answers.
    const Answer answer = store_(passwordEdit_->text(), confirmationEdit_->text());
    passwordEdit_->clear();
    confirmationEdit_->clear();
    refusalLabel_->setText(answer.refusal);
    // An empty refusal closes the dialog as accepted, a final refusal closes it as rejected, and
    // otherwise it stays open showing the refusal.
    if (answer.refusal.isEmpty())
        QDialog::accept();
    else if (!answer.mayRetry)
        reject();
}

std::optional<SessionIdentity> askForLogin(platform::db::Database& db)
{
    LoginDialog dialog(db);
    platform::ui::execModal(dialog);
    return dialog.identity();
}

}  // namespace host
