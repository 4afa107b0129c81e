#pragma once

#include "module/framework/UnitBaseDLLForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks the user for a text, either typed into an edit or picked from a
// drop-down list, under a hint. Enter answers OK, Escape or closing Cancel.
class TfrmInputBox : public TBaseDLLForm {
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 400;

    TfrmInputBox();

    // Edit mode with defaultText; an empty caption means "输入框".
    void SetupText(const QString& hint, const QString& caption, const QString& defaultText);
    // List mode: choices cut at delimiter, each piece trimmed (empty pieces
    // left out).
    void SetupChoice(const QString& hint, const QString& caption, const QString& choices,
                     const QString& delimiter);

    // The trimmed text of the edit or the list.
    QString InputValue() const;

    // Shown through the modal seam: the trimmed value on OK, empty otherwise.
    static QString ExecuteText(const QString& hint, const QString& caption, const QString& defaultText);
    static QString ExecuteChoice(const QString& hint, const QString& caption, const QString& choices,
                                 const QString& delimiter);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setHintAndCaption(const QString& hint, const QString& caption);
    static QString execute(TfrmInputBox& dialog);

    QLabel* lblHint_;
    QLineEdit* edtInput_;
    QComboBox* cbbInput_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
    bool choosing_ = false;
};
