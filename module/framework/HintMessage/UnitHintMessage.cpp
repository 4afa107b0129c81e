/*
 * Shows a modal, read-only text hint that closes itself after a given time. Setup must run before
 * the dialog is shown, because showEvent starts the single-shot timer with the interval Setup gave
 * it. Both the timeout and the confirm button accept the dialog.
 */
#include "module/framework/HintMessage/UnitHintMessage.h"

#include "platform/ui/ModalScript.h"
#include "platform/ui/ModalSeam.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmHintMessage::TfrmHintMessage() {
    setObjectName(QStringLiteral("frmHintMessage"));
    memMessage_ = new QPlainTextEdit(pnlBaseFormContainer);
    memMessage_->setObjectName(QStringLiteral("memMessage"));
    memMessage_->setReadOnly(true);
    pnlConfirm_ = new QWidget(pnlBaseFormContainer);
    pnlConfirm_->setObjectName(QStringLiteral("pnlConfirm"));
    auto* confirm = new QPushButton(QStringLiteral("确  定"), pnlConfirm_);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    auto* confirmLayout = new QHBoxLayout(pnlConfirm_);
    confirmLayout->addStretch();
    confirmLayout->addWidget(confirm);
    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->addWidget(memMessage_, 1);
    layout->addWidget(pnlConfirm_);
    tmrClose_ = new QTimer(this);
    tmrClose_->setObjectName(QStringLiteral("tmrClose"));
    // Single-shot, so the timer closes the dialog once and does not tick again.
    tmrClose_->setSingleShot(true);
    connect(tmrClose_, &QTimer::timeout, this, &QDialog::accept);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    resize(360, 140);
}

void TfrmHintMessage::Setup(const QString& text, int milliseconds, bool showConfirm) {
    memMessage_->setPlainText(text);
    // The text is also kept as the dialog's kModalTextProperty, next to its display in the memo.
    setProperty(platform::ui::kModalTextProperty, text);
    pnlConfirm_->setVisible(showConfirm);
    tmrClose_->setInterval(milliseconds);
}

// Starting the timer here makes the countdown run from the moment the dialog shows. An interval of
// 0 closes it at the event loop's first turn.
void TfrmHintMessage::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    tmrClose_->start();
}

// Blocks until the hint closes, by its timer, its button or Escape.
void ShowTimedHint(const QString& text, int milliseconds, bool showConfirm) {
    TfrmHintMessage dialog;
    dialog.InitializeForm();
    dialog.Setup(text, milliseconds, showConfirm);
    platform::ui::execModal(dialog);
}
