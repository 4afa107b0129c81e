#pragma once

#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>

class BoundList;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class DataGrid;
}

// "病理条码打印": the stay's pathology orders with their specimen names. The
// specimen name is changed through "修改(&E)" and "保存(&S)"; "打印(&P)"
// accepts the dialog for the current order, "退出(&L)" rejects it. Writes
// only the specimen name; the caller prints.
class TfrmSS_Ssfyhja : public TBaseDLLForm {
    Q_OBJECT
public:
    explicit TfrmSS_Ssfyhja(QWidget* parent = nullptr);
    ~TfrmSS_Ssfyhja() override;

    // Lists the stay's orders, the first one current.
    void Start(qint64 stay);
    // The current order (0 without one) and its item name.
    qint64 CurrentOrder() const;
    QString CurrentItemName() const;

    platform::ui::DataGrid* grdOrders;
    QLabel* lblSpecimen;
    QLineEdit* edtSpecimen;
    QPushButton* btnEdit;
    QPushButton* btnSave;
    QPushButton* btnPrint;
    QPushButton* btnExit;

    // Escape and the window's close button are refused, like "退出(&L)",
    // while a specimen name is being edited, so the typing is not lost.
    void reject() override;

private:
    void showCurrent();
    void setEditing(bool editing);
    void edit();
    void save();

    std::unique_ptr<BoundList> orders_;
    bool editing_ = false;
};
