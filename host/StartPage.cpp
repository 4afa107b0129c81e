/*
 * Chooses which menu actions the start page offers and shows them, with a greeting and today's
 * surgery counts. startPageGroups filters, ranks and groups the actions, and setActions turns
 * those groups into buttons. A button's click emits actionChosen with the action name. setActions
 * may be called again, and it replaces every button.
 */
#include "host/StartPage.h"

#include "host/ActionRights.h"
#include "host/ActionUsage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace host {

// Categories are gathered from every action, including the filtered-out ones, in first-seen order.
// A stable descending sort keeps menu order among equal counts, and the list is cut to limit
// before regrouping. For example, with limit 2 and A (X, 0), B (Y, 5), C (X, 3), the sort gives B,
// C, A. Keeping B and C gives the groups X: [C] and Y: [B]. Without usage or a record, every count
// is 0. The groups point into actions, which must outlive them.
std::vector<StartGroup> startPageGroups(const std::vector<MenuAction>& actions, const THostRecord* record,
                                        const ActionUsage* usage, int limit)
{
    struct Offer {
        const MenuAction* action;
        int timesOpened;
    };
    std::vector<Offer> offers;
    std::vector<QString> categories;
    for (const MenuAction& action : actions) {
        if (std::find(categories.begin(), categories.end(), action.category) == categories.end())
            categories.push_back(action.category);
        const ActionRight right = actionRight(record, action.name);
        if (!action.built || !action.visible || !right.visible || !right.enabled)
            continue;
        const int times = usage && record ? usage->timesOpened(record->OperatorId, action.name) : 0;
        offers.push_back({&action, times});
    }
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.timesOpened > b.timesOpened; });
    if (offers.size() > std::size_t(limit))
        offers.resize(std::size_t(limit));

    std::vector<StartGroup> groups;
    for (const QString& category : categories) {
        StartGroup group{category, {}};
        for (const Offer& offer : offers)
            if (offer.action->category == category)
                group.actions.push_back(offer.action);
        if (!group.actions.empty())
            groups.push_back(std::move(group));
    }
    return groups;
}

// actions_ only holds the group boxes, through actionGroups_, so setActions can clear them without
// touching the rest. The final stretch keeps the contents at the top.
StartPage::StartPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HostStartPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(16);

    greeting_ = new QLabel(this);
    greeting_->setObjectName(QStringLiteral("lblGreeting"));
    QFont larger = greeting_->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    greeting_->setFont(larger);
    column->addWidget(greeting_);

    auto* today = new QGroupBox(QStringLiteral("本科室今日手术"), this);
    today->setObjectName(QStringLiteral("grpTodaysSurgeries"));
    today->setToolTip(QStringLiteral("开始日期为今天的手术：安排前为申请日，安排后为计划日，登记后为实施日"));
    auto* todayLayout = new QVBoxLayout(today);
    todaysSurgeries_ = new QLabel(today);
    todaysSurgeries_->setObjectName(QStringLiteral("lblTodaysSurgeries"));
    todayLayout->addWidget(todaysSurgeries_);
    column->addWidget(today);

    auto* hint = new QLabel(QStringLiteral("常用功能（也可从上方菜单打开全部功能）"), this);
    column->addWidget(hint);
    actions_ = new QWidget(this);
    actionGroups_ = new QVBoxLayout(actions_);
    actionGroups_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(actions_);
    column->addStretch(1);
}

// The three-argument arg substitutes in one pass, so a '%' inside a name is not substituted again.
void StartPage::setGreeting(const QString& operatorName, const QString& departmentName, const QString& hospitalName)
{
    greeting_->setText(QStringLiteral("%1，您好。当前科室：%2（%3）").arg(operatorName, departmentName, hospitalName));
}

// Each taken item's widget is a group box, and deleting it also deletes its buttons. The lambda
// copies the name, so a click does not depend on the MenuAction still existing.
void StartPage::setActions(const std::vector<StartGroup>& groups)
{
    while (QLayoutItem* item = actionGroups_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const StartGroup& group : groups) {
        auto* box = new QGroupBox(group.category, actions_);
        auto* row = new QHBoxLayout(box);
        for (const MenuAction* action : group.actions) {
            auto* button = new QPushButton(plainCaption(action->caption), box);
            button->setObjectName(QStringLiteral("start_") + action->name);
            button->setMinimumWidth(120);
            const QString name = action->name;
            connect(button, &QPushButton::clicked, this, [this, name] { emit actionChosen(name); });
            row->addWidget(button);
        }
        row->addStretch(1);
        actionGroups_->addWidget(box);
    }
}

// For example, the counts give "待审核 0 · 已申请 3 · ...", and zeros stay in. An empty list clears the
// label.
void StartPage::setTodaysSurgeries(const std::vector<SurgeryStateCount>& counts)
{
    QStringList parts;
    for (const SurgeryStateCount& count : counts)
        parts << QStringLiteral("%1 %2").arg(count.name).arg(count.count);
    todaysSurgeries_->setText(parts.join(QStringLiteral(" · ")));
}

// The next setTodaysSurgeries call overwrites this text.
void StartPage::setTodaysSurgeriesUnavailable(const QString& reason)
{
    todaysSurgeries_->setText(reason);
}

}  // namespace host
