#pragma once

#include "module/framework/UnitBaseDLLForm.h"

class QPlainTextEdit;
class QTimer;

// A modal hint that closes by itself at the first tick of its timer, on its
// confirm button or on Escape.
class TfrmHintMessage : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmHintMessage();
    void Setup(const QString& text, int milliseconds, bool showConfirm);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* memMessage_;
    QWidget* pnlConfirm_;
    QTimer* tmrClose_;
};

void ShowTimedHint(const QString& text, int milliseconds, bool showConfirm);
