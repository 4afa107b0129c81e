#pragma once

#include "module/surgery/Sskb/WaitingRoomList.h"

#include <QDate>
#include <QWidget>

#include <vector>

// The screen for the families' waiting area: full screen, large type, no
// interaction; per patient of the day the masked name and how far the
// surgery is. Escape closes it.
class WaitingRoomView : public QWidget {
    Q_OBJECT
public:
    explicit WaitingRoomView(QWidget* parent = nullptr);

    void setEntries(const QDate& day, std::vector<WaitingEntry> entries);
    const std::vector<WaitingEntry>& entries() const { return entries_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate day_;
    std::vector<WaitingEntry> entries_;
};
