#pragma once

#include "module/framework/UnitBaseDLLForm.h"

#include <memory>

class QPushButton;
namespace platform::db {
class CachedDataSet;
}
namespace platform::print {
struct TemplateRequest;
}
namespace platform::ui {
class DataGrid;
}

// "自定义报表": the print templates of the module's system code that are
// offered in the menu (F_MENUSHOW "1"); 预览 (or a double-click) asks for the
// template's parameters and previews it.
//
// The action's parameter (platform/print/TemplateRequest.h) may name a
// template: it is selected and previewed when the page first shows; with a
// PDF file named it is rendered unattended into that file instead, any
// problem shown as an error.
class TfrmSS_Zdybb : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmSS_Zdybb();
    ~TfrmSS_Zdybb() override;

    // The template of the current row previewed; nothing without a row.
    void TBtnPreviewClick();
    void RefreshList();

    platform::ui::DataGrid* grdTemplates;
    QPushButton* TBtnPreview;
    QPushButton* TBtnPrintList;
    QPushButton* TBtnRefresh;
    QPushButton* TBtnExit;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void RenderRequestedPdf(const platform::print::TemplateRequest& request);
    QString systemCode() const;

    std::unique_ptr<platform::db::CachedDataSet> list_;
    bool shown_ = false;
};
