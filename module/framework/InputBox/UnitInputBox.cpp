/*
 * A modal input form on TBaseDLLForm that holds both a line edit and a combo box but shows only
 * one, chosen by SetupText or SetupChoice through choosing_. The static Execute helpers create the
 * form, call InitializeForm, then the setup, then run it through the modal seam, and read
 * InputValue only when the dialog was accepted. InputValue reads whichever widget the mode
 * selects, so a setup call must come before the form is shown.
 */
#include "module/framework/InputBox/UnitInputBox.h"

#include "platform/ui/ModalSeam.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmInputBox::TfrmInputBox() {
    setObjectName(QStringLiteral("frmInputBox"));
    lblHint_ = new QLabel(pnlBaseFormContainer);
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    lblHint_->setWordWrap(true);
    edtInput_ = new QLineEdit(pnlBaseFormContainer);
    edtInput_->setObjectName(QStringLiteral("edtInput"));
    // QLineEdit truncates a defaultText longer than 400 characters to this limit as well as
    // capping typing.
    edtInput_->setMaxLength(kMaxTextLength);
    cbbInput_ = new QComboBox(pnlBaseFormContainer);
    cbbInput_->setObjectName(QStringLiteral("cbbInput"));
    // The list starts hidden, so a fresh form is in edit mode with choosing_ false.
    cbbInput_->hide();
    btnOK_ = new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnCancel_ = new QPushButton(QStringLiteral("取消(&C)"), pnlBaseFormContainer);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    // With auto-default off, tabbing onto Cancel does not make it the Enter target; Enter stays on
    // OK.
    btnCancel_->setAutoDefault(false);
    // Enter anywhere in the dialog, the edit and the closed list included, presses OK.
    btnOK_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->addWidget(lblHint_);
    layout->addWidget(edtInput_);
    layout->addWidget(cbbInput_);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtInput_, &QLineEdit::returnPressed, this, &QDialog::accept);
    resize(360, 150);
}

void TfrmInputBox::setHintAndCaption(const QString& hint, const QString& caption) {
    lblHint_->setText(hint);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("输入框") : caption);
}

void TfrmInputBox::SetupText(const QString& hint, const QString& caption, const QString& defaultText) {
    setHintAndCaption(hint, caption);
    // Resetting the mode lets the same form be switched back from list mode to edit mode.
    choosing_ = false;
    edtInput_->setText(defaultText);
    edtInput_->show();
    cbbInput_->hide();
    edtInput_->setFocus();
}

void TfrmInputBox::SetupChoice(const QString& hint, const QString& caption, const QString& choices,
                               const QString& delimiter) {
    setHintAndCaption(hint, caption);
    choosing_ = true;
    // Clearing first keeps repeated SetupChoice calls from piling up items.
    cbbInput_->clear();
    // Example: choices "a, b,,c" with delimiter "," split into "a", " b", "", "c" and become the
    // items "a", "b", "c"; an empty delimiter makes the whole text a single choice.
    const QStringList pieces =
        delimiter.isEmpty() ? QStringList{choices} : choices.split(delimiter, Qt::KeepEmptyParts);
    for (const QString& piece : pieces)
        if (!piece.trimmed().isEmpty()) cbbInput_->addItem(piece.trimmed());
    edtInput_->hide();
    cbbInput_->show();
    cbbInput_->setFocus();
}

QString TfrmInputBox::InputValue() const {
    // In list mode an empty list yields an empty value, the same as Cancel.
    return (choosing_ ? cbbInput_->currentText() : edtInput_->text()).trimmed();
}

// The popup is queued with a zero timer so it opens after the show event has finished rather than
// inside it.
void TfrmInputBox::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // The list opens by itself so that one click picks the answer.
    if (choosing_) QTimer::singleShot(0, cbbInput_, &QComboBox::showPopup);
}

QString TfrmInputBox::execute(TfrmInputBox& dialog) {
    // Any result other than Accepted, a window close included, gives an empty string, so callers
    // cannot tell Cancel from OK on an empty value.
    return platform::ui::execModal(dialog) == QDialog::Accepted ? dialog.InputValue() : QString();
}

QString TfrmInputBox::ExecuteText(const QString& hint, const QString& caption, const QString& defaultText) {
    TfrmInputBox dialog;
    // Order for both helpers: base initialization, then the mode setup, then the modal run.
    dialog.InitializeForm();
    dialog.SetupText(hint, caption, defaultText);
    return execute(dialog);
}

QString TfrmInputBox::ExecuteChoice(const QString& hint, const QString& caption, const QString& choices,
                                    const QString& delimiter) {
    TfrmInputBox dialog;
    dialog.InitializeForm();
    dialog.SetupChoice(hint, caption, choices, delimiter);
    return execute(dialog);
}
