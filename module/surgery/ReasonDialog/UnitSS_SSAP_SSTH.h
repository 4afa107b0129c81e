#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Asks why a surgery is returned or cancelled: a label set by the caller
// ("张三的手术退回原因:"), a memo, OK and Cancel. The caller refuses an empty
// reason. Theatre scheduling (return) and cancellation share it.
class TfrmSS_SSAP_SSTH : public QDialog {
    Q_OBJECT
public:
    TfrmSS_SSAP_SSTH();

    QLabel* lblReason;
    QPlainTextEdit* mmoReason;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Through the modal seam: the reason as typed on OK, nullopt on Cancel.
    // The memo starts with text: a reason refused as too long, to shorten.
    static std::optional<QString> Ask(const QString& label, const QString& text = {});
};
