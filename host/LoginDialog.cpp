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

LoginDialog::LoginDialog(platform::db::Database& db, QWidget* parent)
    : QDialog(parent), db_(db), operators_(loginOperators(db))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("手术麻醉系统登录"));

    operatorBox_ = new QComboBox(this);
    operatorBox_->setObjectName(QStringLiteral("CmbOperator"));
    operatorBox_->setEditable(true);  // typing a badge finds the operator
    operatorBox_->setInsertPolicy(QComboBox::NoInsert);
    for (const LoginOperator& op : operators_)
        operatorBox_->addItem(QStringLiteral("%1 %2").arg(op.badge, op.name), op.badge);

    departmentBox_ = new QComboBox(this);
    departmentBox_->setObjectName(QStringLiteral("CmbDepartment"));
    for (const LoginDepartment& department : loginDepartments(db))
        departmentBox_->addItem(QStringLiteral("%1 %2").arg(department.id).arg(department.name), department.id);

    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("EdtPassword"));
    passwordEdit_->setEchoMode(QLineEdit::Password);

    refusalLabel_ = new QLabel(this);
    refusalLabel_->setObjectName(QStringLiteral("LblRefusal"));
    refusalLabel_->setStyleSheet(QStringLiteral("color: red"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作员(&U)"), operatorBox_);
    form->addRow(QStringLiteral("登录科室(&D)"), departmentBox_);
    form->addRow(QStringLiteral("密码(&P)"), passwordEdit_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("登录(&O)"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BtnOk"));
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LoginDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(refusalLabel_);
    layout->addWidget(buttons);

    connect(operatorBox_, &QComboBox::currentIndexChanged, this, &LoginDialog::selectOperatorDepartment);
    selectOperatorDepartment();
}

void LoginDialog::selectOperatorDepartment()
{
    const int index = operatorBox_->currentIndex();
    if (index < 0 || index >= int(operators_.size()))
        return;
    const int departmentIndex = departmentBox_->findData(operators_[std::size_t(index)].departmentId);
    if (departmentIndex >= 0)
        departmentBox_->setCurrentIndex(departmentIndex);
}

void LoginDialog::accept()
{
    // A badge typed into the box counts even when it matches no list entry.
    const int index = operatorBox_->findText(operatorBox_->currentText());
    const QString badge = index >= 0 ? operatorBox_->itemData(index).toString()
                                     : operatorBox_->currentText().section(QLatin1Char(' '), 0, 0);
    const LoginOutcome outcome =
        checkLogin(db_, badge, departmentBox_->currentData().toInt(), passwordEdit_->text());
    passwordEdit_->clear();
    if (!outcome.identity) {
        refusalLabel_->setText(outcome.refusal);
        return;
    }
    identity_ = outcome.identity;
    QDialog::accept();
}

std::optional<SessionIdentity> askForLogin(platform::db::Database& db)
{
    LoginDialog dialog(db);
    platform::ui::execModal(dialog);
    return dialog.identity();
}

}  // namespace host
