#pragma once

#include "module/common/GridFilter/FilterLine.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <functional>

class FilterTemplateStore;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTableWidget;
namespace platform::ui {
class DataGrid;
}

// "数据过滤设置": the filter lines of a grid (field from the grid's visible
// columns, operator, value, relation to the next line) and the grid's filter
// templates. "确定" checks the lines, stores them as a template and/or as the
// default filter when asked, then filters the grid; "还原" removes the
// grid's filter. A refusal or a failed store keeps the dialog open with the
// lines as they were.
class TfrmGridFilter : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmGridFilter(platform::ui::DataGrid& grid, FilterTemplateStore& store);

    FilterLines Lines() const;
    void SetLines(const FilterLines& lines);

protected:
    void FormCreate() override;

private:
    void TBtnAddLineClick();
    void TBtnDeleteLineClick();
    void TBtnOKClick();
    void TBtnRestoreClick();
    void TBtnLoadTemplateClick();
    void TBtnSaveTemplateClick();
    void TBtnRenameTemplateClick();
    void TBtnDeleteTemplateClick();

    void addLine(const FilterLine& line);
    // Asks for a template name (defaultName offered); empty when cancelled or
    // refused as too long.
    QString askTemplateName(const QString& defaultName);
    bool saveTemplate(const FilterLines& lines);
    bool saveDefault(const FilterLines& lines);
    bool writeTemplates(const QString& doneMessage, const std::function<void()>& write);
    void reloadTemplates();
    qint64 selectedTemplate() const;  // 0 when none

    platform::ui::DataGrid& grid_;
    FilterTemplateStore& store_;

    QTableWidget* grdLines_;
    QPushButton* btnAddLine_;
    QPushButton* btnDeleteLine_;
    QCheckBox* chkSaveAsTemplate_;
    QCheckBox* chkSetDefault_;
    QListWidget* lstTemplates_;
    QPushButton* btnLoadTemplate_;
    QPushButton* btnSaveTemplate_;
    QPushButton* btnRenameTemplate_;
    QPushButton* btnDeleteTemplate_;
    QPushButton* btnOK_;
    QPushButton* btnRestore_;
    QPushButton* btnCancel_;
};
