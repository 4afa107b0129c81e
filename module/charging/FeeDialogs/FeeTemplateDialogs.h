#pragma once

#include "module/charging/FeeDialogs/ChargeSheetText.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>
#include <vector>

class BoundList;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// "存为模板": the lines to be saved, read-only, and the name to save them
// under. "保存(&S)" saves for the department and operator given and closes;
// a refusal is shown and the dialog stays open as it was.
class TfrmFeeTemplateSave : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmFeeTemplateSave(qint64 department, qint64 operatorId, std::vector<ChargeCount> lines,
                        QWidget* parent = nullptr);

    // Lists the lines with their items' names and units.
    void Start();

    QLabel* lblName;
    QLineEdit* edtName;
    QTableWidget* grdLines;  // item number, name, unit, count
    QPushButton* btnSave;
    QPushButton* btnCancel;

private:
    void save();

    qint64 department_;
    qint64 operatorId_;
    std::vector<ChargeCount> lines_;
};

// "模板引用": the department's templates with the lines of the current one.
// "引用(&O)" (or a double click) accepts the current template; "删除(&D)"
// deletes it after a question; "退出(&X)" cancels.
class TfrmFeeTemplatePick : public TBaseDLLForm {
    Q_OBJECT
public:
    explicit TfrmFeeTemplatePick(qint64 department, QWidget* parent = nullptr);
    ~TfrmFeeTemplatePick() override;

    // Lists the templates, the first one current.
    void Start();
    // After OK: the picked template's lines as "SFXMID=count,...".
    const QString& Result() const { return result_; }

    platform::ui::DataGrid* grdTemplates;
    platform::ui::DataGrid* grdLines;
    QPushButton* btnUse;
    QPushButton* btnDelete;
    QPushButton* btnCancel;

private:
    void showLines();
    void use();
    void remove();

    qint64 department_;
    std::unique_ptr<BoundList> templates_;
    std::unique_ptr<platform::db::CachedDataSet> lines_;
    QString result_;
};
