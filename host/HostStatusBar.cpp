/*
 * Builds the status bar's labels once from the session context and then keeps only the server time
 * current. The operator, department and campus labels appear only when the context has a record,
 * the database label always, and the server-time label with its timer only when there is a
 * database, which refreshServerTime relies on.
 */
#include "host/HostStatusBar.h"

#include "platform/db/Database.h"
#include "platform/host/HostText.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace host {

namespace {

QString recordText(const char* text)
{
    const QString value = platform::host::fromHostText(text);
    // An empty record text shows as a dash, so a field never looks blank.
    return value.isEmpty() ? QStringLiteral("—") : value;
}

}  // namespace

HostStatusBar::HostStatusBar(const HostContext& context, QWidget* parent) : QStatusBar(parent), context_(context)
{
    setObjectName(QStringLiteral("HostStatusBar"));
    setSizeGripEnabled(false);
    if (const THostRecord* record = context_.record) {
        addField("lblOperator",
                 QStringLiteral("操作员：%1（%2）").arg(recordText(record->OperatorName), recordText(record->OperatorCode)));
        addField("lblDepartment", QStringLiteral("科室：%1").arg(recordText(record->DepartmentName)));
        addField("lblCampus", QStringLiteral("院区：%1").arg(recordText(record->HospitalName)));
    }
    // A file by its name (the whole path in the tool tip); a server database as named.
    const QString database = context_.databaseName.isEmpty() ? QStringLiteral("—")
                             : QFileInfo(context_.databaseName).isAbsolute()
                                 ? QFileInfo(context_.databaseName).fileName()
                                 : context_.databaseName;
    addField("lblDatabase", QStringLiteral("数据库：%1").arg(database), context_.databaseName);
    if (context_.database) {
        // The label starts empty and is filled at once by the call below rather than at the first
        // timeout.
        serverTime_ = addField("lblServerTime", QString());
        // The timer is parented to the bar, so it goes away with the bar.
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, &HostStatusBar::refreshServerTime);
        timer_->start(kRefreshMs);
        refreshServerTime();
    }
}

QLabel* HostStatusBar::addField(const char* name, const QString& text, const QString& toolTip)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(toolTip);
    label->setContentsMargins(6, 0, 6, 0);
    addPermanentWidget(label);
    return label;
}

// Only a bar built with a database has serverTime_, so only such a bar may be refreshed; each call
// asks the server for its current time.
void HostStatusBar::refreshServerTime()
{
    serverTime_->setText(QStringLiteral("服务器时间：%1")
                             .arg(context_.database->serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

}  // namespace host
