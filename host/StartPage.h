#pragma once

#include "host/ActionCatalogue.h"
#include "host/TodaysSurgeries.h"
#include "platform/host/HostRecord.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace host {

class ActionUsage;

// Actions of one menu category on the start page.
struct StartGroup {
    QString category;
    std::vector<const MenuAction*> actions;
};

// What the start page offers the operator among actions (the menu's): the
// built ones the menu shows and the rights allow, at most limit of them,
// those this operator opened most first (menu order among equals, and
// without usage counts), grouped by menu category in menu order.
std::vector<StartGroup> startPageGroups(const std::vector<MenuAction>& actions, const THostRecord* record,
                                        const ActionUsage* usage, int limit);

// The page shown while no action is open: who and where the operator is,
// today's surgeries of the department by state, and the operator's usual
// actions as buttons grouped as in the menu.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent = nullptr);

    void setGreeting(const QString& operatorName, const QString& departmentName, const QString& hospitalName);
    void setActions(const std::vector<StartGroup>& groups);
    void setTodaysSurgeries(const std::vector<SurgeryStateCount>& counts);
    // Shown instead of the counts when they cannot be read.
    void setTodaysSurgeriesUnavailable(const QString& reason);

    static constexpr int kMostActions = 12;

signals:
    void actionChosen(const QString& action);

private:
    QLabel* greeting_;
    QLabel* todaysSurgeries_;
    QWidget* actions_;
    QVBoxLayout* actionGroups_;
};

}  // namespace host
