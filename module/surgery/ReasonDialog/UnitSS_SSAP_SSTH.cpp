/*
 * A reason prompt whose constructor builds a caption, a memo and OK/Cancel buttons, with OK
 * accepting and Cancel rejecting the dialog. Ask creates one on the stack, sets the caller's
 * caption and starting text, runs it through execModal and hands back the memo text only when the
 * dialog was accepted.
 */
#include "module/surgery/ReasonDialog/UnitSS_SSAP_SSTH.h"

#include "platform/ui/FormLayout.h"
#include "platform/ui/ModalSeam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::named;

TfrmSS_SSAP_SSTH::TfrmSS_SSAP_SSTH() {
    setObjectName(QStringLiteral("frmSS_SSAP_SSTH"));
    lblReason = named(new QLabel(QStringLiteral("退回原因："), this), "lblReason");
    mmoReason = named(new QPlainTextEdit(this), "mmoReason");
    btnOK = named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
    // As the default button, OK is pressed by Enter when the focus is outside the memo; inside the
    // memo, Enter still breaks the line.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblReason);
    // The stretch factor gives the memo all extra height when the dialog is resized.
    column->addWidget(mmoReason, 1);
    column->addLayout(buttons);
    resize(360, 200);
}

std::optional<QString> TfrmSS_SSAP_SSTH::Ask(const QString& label, const QString& text) {
    TfrmSS_SSAP_SSTH dialog;
    dialog.lblReason->setText(label);
    dialog.mmoReason->setPlainText(text);
    // Any result other than Accepted, including closing the window, yields nullopt.
    if (platform::ui::execModal(dialog) != QDialog::Accepted) return std::nullopt;
    // Returned untrimmed; judging whether it is empty is left to the caller.
    return dialog.mmoReason->toPlainText();
}
