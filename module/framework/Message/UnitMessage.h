#pragma once

#include "module/framework/UnitBaseDLLForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The module's own message dialog: a message, an optional detail panel, an
// icon and one of four button sets. Shown through the modal seam.
class TfrmMessage : public TBaseDLLForm {
    Q_OBJECT
public:
    enum ButtonKind { OkOnly = 0, OkCancel = 1, YesNoCancel = 2, YesNo = 3 };
    enum Icon { NoIcon = 0, WarningIcon = 1, ErrorIcon = 2 };
    enum DefaultButton { DefaultOk = 0, DefaultOk1 = 1, DefaultCancel = 2, DefaultYes = 3, DefaultNo = 4 };
    enum Result { ResultOk = 1, ResultCancel = 2, ResultYes = 6, ResultNo = 7 };

    TfrmMessage();

    // Fills the dialog. An empty title takes the icon's: "提示", "警告", "错误".
    void Setup(const QString& message, int buttonKind, int scrollBars, int defaultButton, const QString& detail,
               int icon, const QString& title = {});

    // Sets up, shows modally and answers the pressed button's Result.
    static int Execute(const QString& message, int buttonKind, int scrollBars, int defaultButton,
                       const QString& detail, int icon, const QString& title = {});

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TBtnDetailClick();
    int closeResult() const;

    QLabel* imgIcon_;
    QPlainTextEdit* memMessage_;
    QWidget* pnlDetail_;
    QPlainTextEdit* memDetail_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
    QPushButton* btnYes_;
    QPushButton* btnNo_;
    QPushButton* btnDetail_;
    int buttonKind_ = OkOnly;
};

// The part of a message raised by stored database code that is meant for the
// user: with a "!*" or "！*" marker, the text between the last ":" before the
// later marker and that marker, "!" kept and "*" dropped; otherwise the whole.
QString TrimMessageMarker(const QString& message);
