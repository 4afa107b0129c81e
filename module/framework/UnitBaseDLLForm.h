#pragma once

#include "module/framework/ModuleGuard.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QScrollArea;
namespace platform::db {
class CachedDataSet;
class Query;
}

// The base of every window of the module: a page docked into the host's panel
// (dock mode 1, opened by FindOrCreateEmbeddedForm) or a modal dialog (dock
// mode 0, shown through the modal seam). Descendants build their controls on
// pnlBaseFormContainer in their constructor, named after their components;
// the creator then calls InitializeForm once.
class TBaseDLLForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseDLLForm(QWidget* parent = nullptr);
    ~TBaseDLLForm() override;

    // The creation steps that need the descendant's controls: container
    // sizing, colour, control preparation, function rights; then FormCreate.
    void InitializeForm();

    // The class name the host knows the form by (rights rows, host messages).
    QString FormClassName() const;

    // Runs the edit guard, then ::OpenQuery; forms open their queries here.
    bool OpenQuery(platform::db::Query& query, const QString& sql, const platform::db::Params& params = {});
    std::unique_ptr<platform::db::Query> OpenNewQuery(const QString& sql, const platform::db::Params& params = {});
    void OpenDataSet(platform::db::CachedDataSet& dataSet, const QString& sql, const platform::db::Params& params = {});

    QWidget* pnlBaseFormContainer;

    QString ActionName;   // the action the form was opened for; the key to find it again
    QString ActionParam;  // the parameter of the call that created it
    int DockMode = 0;     // 0 dialog, 1 docked page
    WId HostPanelHandle = 0;
    QPointer<QWidget> FocusedControl;  // last control given through FocusControl

protected:
    // The descendant's create handler, run at the end of InitializeForm.
    virtual void FormCreate() {}
    // Asked before a docked form closes; false keeps it open.
    virtual bool CanClose() { return true; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContainer();

    QScrollArea* scrollArea_;
    QString className_;
    bool containerAligned_ = true;
};

// Remembers control as the form's focus control and focuses it when it can
// take the focus.
void FocusControl(TBaseDLLForm& form, QWidget* control);
