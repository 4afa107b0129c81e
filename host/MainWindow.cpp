/*
 * Builds the host's main window, whose central area switches between a start page and a tab widget
 * of action pages. It also builds the category menus from the module's actions and relays the
 * module's host messages. Each open page is kept in pages_ as its action, its panel and the form
 * handle the module announces later. Host messages arrive as custom events. Those that only record
 * state are handled at once; the rest are queued to carryOut. Shutdown runs once, guarded by
 * moduleShutDown_, from closeEvent or the destructor, and after it closing pages no longer calls
 * the module or refreshes the start page.
 */
#include "host/MainWindow.h"

#include "host/ActionCatalogue.h"
#include "host/ActionRights.h"
#include "host/ActionUsage.h"
#include "host/BrowserPage.h"
#include "host/HostDialogs.h"
#include "host/HostStatusBar.h"
#include "host/StartPage.h"
#include "platform/db/DatabaseError.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostMessageEvent.h"
#include "platform/host/HostText.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>

namespace host {

namespace {

// A catalogued action gets its plain menu caption, the browser action gets a fixed caption
// (compared case-insensitively), and any other action is shown under its own name.
QString pageCaption(const QString& action)
{
    if (const MenuAction* known = findModuleAction(action))
        return plainCaption(known->caption);
    if (action.compare(QLatin1String(kBrowserAction), Qt::CaseInsensitive) == 0)
        return QStringLiteral("浏览器");
    return action;
}

// InvertedGreedinessOption makes the .* lazy, so the first closing tag ends the value:
// "<A>1</A><A>2</A>" with tag A gives "1". No match, or a value spanning a line break (the dot
// does not match one here), gives an empty string.
QString versionField(const QString& reply, const QString& tag)
{
    const QRegularExpression field(QStringLiteral("<%1>(.*)</%1>").arg(tag),
                                   QRegularExpression::InvertedGreedinessOption);
    return field.match(reply).captured(1);
}

}  // namespace

// context_.record is dereferenced throughout, so it must be set. The stacked widget, start page
// and tabs are created before buildMenus and showStartPageOrPages, which use them. Registering as
// main form comes last, once the window is complete.
MainWindow::MainWindow(const HostContext& context, QWidget* parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    const QString operatorName = platform::host::fromHostText(context_.record->OperatorName);
    const QString departmentName = platform::host::fromHostText(context_.record->DepartmentName);
    setWindowTitle(QStringLiteral("手术麻醉系统 - %1 [%2]").arg(operatorName, departmentName));
    resize(1280, 800);

    central_ = new QStackedWidget(this);
    central_->setObjectName(QStringLiteral("HostCentral"));
    startPage_ = new StartPage(central_);
    startPage_->setGreeting(operatorName, departmentName,
                            platform::host::fromHostText(context_.record->HospitalName));
    connect(startPage_, &StartPage::actionChosen, this, [this](const QString& action) { openAction(action); });
    tabs_ = new QTabWidget(central_);
    tabs_->setObjectName(QStringLiteral("HostPages"));
    tabs_->setTabsClosable(true);
    tabs_->setDocumentMode(true);
    // The tab's close button passes true, so the module is also asked to close the form docked in
    // that page.
    connect(tabs_, &QTabWidget::tabCloseRequested, this,
            [this](int index) { closePage(tabs_->widget(index), true); });
    central_->addWidget(startPage_);
    central_->addWidget(tabs_);
    setCentralWidget(central_);
    setStatusBar(new HostStatusBar(context_, this));
    buildMenus();
    showStartPageOrPages();
    context_.application->setMainForm(this);
}

// Calling it again after closeEvent does nothing, because of the moduleShutDown_ guard.
MainWindow::~MainWindow()
{
    shutDownModule();
}

// Shown again at once, so the start page's groups reflect the usage counts now available.
void MainWindow::setActionUsage(ActionUsage* usage)
{
    usage_ = usage;
    showStartPageOrPages();
}

void MainWindow::showStartPageOrPages()
{
    // While any tab is open, the start page is neither shown nor refreshed.
    if (tabs_->count() > 0) {
        central_->setCurrentWidget(tabs_);
        return;
    }
    // The groups and today's counts are read afresh each time the start page shows, so they match
    // the operator's latest usage and the database.
    startPage_->setActions(startPageGroups(moduleActions(), context_.record, usage_, StartPage::kMostActions));
    if (!context_.database) {
        startPage_->setTodaysSurgeriesUnavailable(QStringLiteral("未连接数据库"));
    } else {
        // A database error does not stop the start page from showing; the surgery panel shows the
        // reason instead.
        try {
            startPage_->setTodaysSurgeries(todaysSurgeryCounts(*context_.database, context_.record->DepartmentId));
        } catch (const platform::db::DatabaseError& error) {
            startPage_->setTodaysSurgeriesUnavailable(
                QStringLiteral("无法读取今日手术：%1").arg(QString::fromUtf8(error.what())));
        }
    }
    central_->setCurrentWidget(startPage_);
}

void MainWindow::buildMenus()
{
    QMenu* system = menuBar()->addMenu(QStringLiteral("系统(&S)"));
    system->addAction(QStringLiteral("关于(&A)..."), this, &MainWindow::showAbout);
    system->addSeparator();
    system->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);

    // A list in first-seen order, so each category's menu appears where its first visible action
    // comes, and later actions of that category reuse the same menu.
    std::vector<std::pair<QString, QMenu*>> categories;
    for (const MenuAction& action : moduleActions()) {
        const ActionRight right = actionRight(context_.record, action.name);
        // An action is left out when either the catalogue or the operator's rights hide it.
        if (!action.visible || !right.visible)
            continue;
        QMenu* menu = nullptr;
        for (const auto& [name, existing] : categories)
            if (name == action.category)
                menu = existing;
        if (!menu) {
            menu = menuBar()->addMenu(action.category);
            menu->setToolTipsVisible(true);
            categories.emplace_back(action.category, menu);
        }
        QAction* item = menu->addAction(action.caption);
        item->setObjectName(action.name);
        // Offered, but not opened into a "not implemented" message.
        if (!action.built) {
            item->setEnabled(false);
            item->setToolTip(QStringLiteral("此功能尚在建设中，暂不可用"));
        } else if (!right.enabled) {
            item->setEnabled(false);
            item->setToolTip(QStringLiteral("您没有使用此功能的权限"));
        }
        // The name is copied for the lambda so the connection does not depend on the loop's action
        // reference.
        const QString name = action.name;
        connect(item, &QAction::triggered, this, [this, name] { openAction(name); });
    }
}

// The browser action goes to the host's own page. Any other action reuses its existing panel (case
// ignored) or gets a new one, is brought to the front, and only then is handed to the module.
// Usage is recorded only when the module reports success and the action is in the catalogue.
bool MainWindow::openAction(const QString& action, const QString& param)
{
    if (action.compare(QLatin1String(kBrowserAction), Qt::CaseInsensitive) == 0)
        return openBrowserPage(param);

    QWidget* panel = pagePanel(action);
    if (!panel) {
        // Created without a parent; addTab reparents it into the tab widget.
        panel = new QWidget;
        panel->setObjectName(QStringLiteral("PagePanel"));
        addPage(action, panel);
    }
    tabs_->setCurrentWidget(panel);
    // Both byte arrays stay alive until the module call returns, so the pointers passed to it
    // remain valid.
    const QByteArray actionText = platform::host::toHostText(action);
    const QByteArray paramText = platform::host::toHostText(param);
    const bool opened = context_.module.show(context_.application, panel, context_.database, actionText.constData(),
                                             paramText.constData(), context_.record);
    if (opened && usage_ && findModuleAction(action))
        usage_->recordOpened(context_.record->OperatorId, action);
    return opened;
}

// The form handle starts at 0 until the module's FormCreated message fills it in. With a tab now
// present, showStartPageOrPages switches to the pages.
QWidget* MainWindow::addPage(const QString& action, QWidget* panel)
{
    pages_.push_back({action, panel, 0});
    tabs_->addTab(panel, pageCaption(action));
    showStartPageOrPages();
    return panel;
}

// There is only ever one browser page. An existing one is closed without calling the module, since
// it holds no module form, and is replaced by a page for the new address. The result is always
// true.
bool MainWindow::openBrowserPage(const QString& param)
{
    const QString url = urlFromActionParam(param);
    if (QWidget* existing = pagePanel(QLatin1String(kBrowserAction)))
        closePage(existing, false);
    auto* page = new BrowserPage(url);
    addPage(QLatin1String(kBrowserAction), page);
    tabs_->setCurrentWidget(page);
    return true;
}

void MainWindow::closeActionPage(const QString& action)
{
    closePage(pagePanel(action), true);
}

void MainWindow::requestModuleVersion()
{
    // The answer arrives later as a ModuleVersion host message and is stored in moduleVersion_.
    context_.module.operate(0, 8, nullptr);
}

// The flag is set before anything else, so closePage below neither sends a per-form call nor
// refreshes the start page. Each page is closed with closeModuleForm false because the module got
// one call for all its forms.
void MainWindow::shutDownModule()
{
    if (moduleShutDown_)
        return;
    moduleShutDown_ = true;
    context_.module.operate(0, 2, nullptr);
    // Always closing tab 0 works because each removal shifts the remaining tabs down.
    while (tabs_->count() > 0)
        closePage(tabs_->widget(0), false);
    context_.application->setMainForm(nullptr);
}

// Entries whose QPointer panel has gone null (a deleted widget) are skipped.
QWidget* MainWindow::pagePanel(const QString& action) const
{
    for (const Page& page : pages_)
        if (page.panel && page.action.compare(action, Qt::CaseInsensitive) == 0)
            return page.panel;
    return nullptr;
}

// Returns 0 both for an action with no page and for a page whose form is not announced yet.
std::uint64_t MainWindow::formHandleOf(const QString& action) const
{
    for (const Page& page : pages_)
        if (page.panel && page.action.compare(action, Qt::CaseInsensitive) == 0)
            return page.formHandle;
    return 0;
}

MainWindow::Page* MainWindow::pageOfAction(const QString& action)
{
    for (Page& page : pages_)
        if (page.panel && page.action.compare(action, Qt::CaseInsensitive) == 0)
            return &page;
    return nullptr;
}

// Checking internalWinId first keeps winId() from creating a native window for a panel that has
// none; such a panel cannot match a handle.
MainWindow::Page* MainWindow::pageOfPanelHandle(std::uint64_t handle)
{
    for (Page& page : pages_)
        if (page.panel && page.panel->internalWinId() && std::uint64_t(page.panel->winId()) == handle)
            return &page;
    return nullptr;
}

// The handle is copied before erase invalidates the iterator, and the loop stops right after. The
// module is asked to close the form only when asked to, when the handle is known and before
// shutdown. A panel with no record is still removed from the tabs. deleteLater defers destruction
// to the event loop, so callers still on the stack do not touch a deleted widget.
void MainWindow::closePage(QWidget* panel, bool closeModuleForm)
{
    if (!panel)
        return;
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
        if (it->panel != panel)
            continue;
        const std::uint64_t formHandle = it->formHandle;
        pages_.erase(it);
        if (closeModuleForm && formHandle != 0 && !moduleShutDown_)
            context_.module.operate(formHandle, 2, nullptr);
        break;
    }
    const int index = tabs_->indexOf(panel);
    if (index >= 0)
        tabs_->removeTab(index);
    panel->deleteLater();
    if (!moduleShutDown_)
        showStartPageOrPages();
}

bool MainWindow::event(QEvent* event)
{
    // Host message events are decoded from host text, parsed and consumed here; every other event
    // goes to the base class.
    if (event->type() == platform::host::HostMessageEvent::eventType()) {
        const auto* message = static_cast<platform::host::HostMessageEvent*>(event);
        receiveHostMessage(parseHostMessage(platform::host::fromHostText(message->text().constData())));
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::receiveHostMessage(const HostMessage& message)
{
    // FormCreated and ModuleVersion only record state, so they are handled at once. Unknown verbs
    // are logged and dropped. Every other verb is queued through Qt::QueuedConnection, with the
    // message captured by value, so it runs from the event loop after the sending module call has
    // returned.
    switch (message.verb) {
    case HostVerb::FormCreated:
        // The announcement is matched to a page by its panel's native window handle; one that
        // matches no page is ignored.
        if (Page* page = pageOfPanelHandle(message.panelHandle))
            page->formHandle = message.formHandle;
        return;
    case HostVerb::ModuleVersion:
        moduleVersion_ = message.version;
        return;
    case HostVerb::Unknown:
        qWarning("ss_host: ignored host message \"%s\"", qPrintable(message.text));
        return;
    default:
        QMetaObject::invokeMethod(this, [this, message] { carryOut(message); }, Qt::QueuedConnection);
    }
}

void MainWindow::carryOut(const HostMessage& message)
{
    switch (message.verb) {
    case HostVerb::OpenAction:
        openAction(message.action, message.param);
        break;
    case HostVerb::CloseActionPage:
        closeActionPage(message.action);
        break;
    case HostVerb::FormDestroyed:
        // The module's form is already gone, so the page closes without asking the module to close
        // it.
        if (Page* page = pageOfPanelHandle(message.panelHandle))
            closePage(page->panel, false);
        break;
    case HostVerb::RetitlePage: {
        // The page is found by action name, else by a tab whose text equals message.page, else the
        // current tab is used. With no tabs, currentIndex is -1 and nothing is retitled.
        Page* page = pageOfAction(message.page);
        int index = page ? tabs_->indexOf(page->panel) : -1;
        for (int i = 0; index < 0 && i < tabs_->count(); ++i)
            if (tabs_->tabText(i) == message.page)
                index = i;
        if (index < 0)
            index = tabs_->currentIndex();
        if (index >= 0)
            tabs_->setTabText(index, message.caption);
        break;
    }
    case HostVerb::OpenBrowser:
        confirmAndOpenBrowser(message.url);
        break;
    default:
        break;
    }
}

// Addresses that isOpenableWebAddress refuses only produce a message. Any other address opens with
// the desktop's default handler, and only after the operator confirms.
void MainWindow::confirmAndOpenBrowser(const QString& url)
{
    const QUrl address(url);
    if (!isOpenableWebAddress(address)) {
        showHostMessage(this, QStringLiteral("提示"),
                        QStringLiteral("只能打开 http 或 https 网址：\n%1").arg(url));
        return;
    }
    if (askHostQuestion(this, QStringLiteral("打开网页"), QStringLiteral("在浏览器中打开以下网址？\n%1").arg(url)))
        QDesktopServices::openUrl(address);
}

// The version lines are added only once the module's reply has arrived. A field whose tag is
// missing shows as empty.
void MainWindow::showAbout()
{
    QString text = QStringLiteral("ss_host：手术麻醉系统宿主程序\n\n模块：%1").arg(context_.module.fileName);
    if (!moduleVersion_.isEmpty()) {
        text += QStringLiteral("\n数据库版本：%1\n文件版本：%2\n系统标识：%3")
                    .arg(versionField(moduleVersion_, QStringLiteral("DllDBVerNo")),
                         versionField(moduleVersion_, QStringLiteral("DllFileVerNo")),
                         versionField(moduleVersion_, QStringLiteral("DllFileSysId")));
    }
    showHostMessage(this, QStringLiteral("关于"), text);
}

// Shutting down here, before accepting, makes the destructor's later call return at once.
void MainWindow::closeEvent(QCloseEvent* event)
{
    shutDownModule();
    event->accept();
}

}  // namespace host
