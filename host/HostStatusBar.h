#pragma once

#include "host/HostContext.h"

#include <QStatusBar>

class QLabel;
class QTimer;

namespace host {

// The main window's status bar: who is signed in, in which department and
// campus, on which database, and the server's time (refreshed every half
// minute, so the clock the module writes with is in view).
class HostStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit HostStatusBar(const HostContext& context, QWidget* parent = nullptr);

    void refreshServerTime();

    static constexpr int kRefreshMs = 30 * 1000;

private:
    QLabel* addField(const char* name, const QString& text, const QString& toolTip = {});

    HostContext context_;
    QLabel* serverTime_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace host
