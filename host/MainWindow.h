#pragma once

#include "host/HostContext.h"
#include "host/HostMessage.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QStackedWidget;
class QTabWidget;

namespace host {

class ActionUsage;
class StartPage;

// The host's main window: the module's actions in menus by category (those
// not built yet, or that the rights disable, shown disabled with the reason
// as tool tip), one tab page per opened action with the panel the module
// docks its form into, a start page while no page is open, a status bar,
// and the receiver of the module's host messages.
//
// Messages that add, close or retitle pages arrive while the module is still
// inside the call that sent them (its form may be on the stack), so they are
// carried out once that call has returned, in the order they came.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const HostContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the page of the action, or brings its page to the front, and asks
    // the module to dock the action's form into it. Answers the module's
    // result (the host's own browser page answers true).
    bool openAction(const QString& action, const QString& param = {});

    // Closes the page of the action as its tab's close button does.
    void closeActionPage(const QString& action);

    // Counts the actions the operator opens, for the start page; not owned,
    // null (the default) counts nothing.
    void setActionUsage(ActionUsage* usage);

    // Asks the module for its version (answered by a host message).
    void requestModuleVersion();
    // The fields of the module's version reply; empty before it came.
    QString moduleVersion() const { return moduleVersion_; }

    // Closes every page and tells the module to close all its forms; done
    // once, also when the window closes.
    void shutDownModule();

    QTabWidget* pages() const { return tabs_; }
    StartPage* startPage() const { return startPage_; }
    // The page panel of an action (case ignored), or null.
    QWidget* pagePanel(const QString& action) const;
    // The module's form handle on a page, 0 before the module announced it.
    std::uint64_t formHandleOf(const QString& action) const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Page {
        QString action;
        QPointer<QWidget> panel;
        std::uint64_t formHandle = 0;
    };

    void buildMenus();
    // The start page while no page is open (read afresh each time it shows), else the pages.
    void showStartPageOrPages();
    void receiveHostMessage(const HostMessage& message);
    void carryOut(const HostMessage& message);
    Page* pageOfAction(const QString& action);
    Page* pageOfPanelHandle(std::uint64_t handle);
    QWidget* addPage(const QString& action, QWidget* panel);
    void closePage(QWidget* panel, bool closeModuleForm);
    bool openBrowserPage(const QString& param);
    void confirmAndOpenBrowser(const QString& url);
    void showAbout();

    HostContext context_;
    QStackedWidget* central_ = nullptr;
    StartPage* startPage_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    ActionUsage* usage_ = nullptr;
    std::vector<Page> pages_;
    QString moduleVersion_;
    bool moduleShutDown_ = false;
};

}  // namespace host
