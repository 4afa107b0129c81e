#pragma once

#include <QString>

#include <vector>

class QWidget;

// The surgery information workbench's sheets: notification sheets (whose
// printing marks the surgery's TZDDY0 '1') and transfer sheets, printed
// through the print templates of system parameters SS_SSTZDMBID and
// SS_SSJSDMBID, one page per surgery: the template's statements receive the
// surgery numbers, joined with ",", as :手术单号 (bound one number each).
// Every entry asks its questions and shows its refusals itself; a choice
// with no surgery in it prints nothing and says so.

// One listed surgery as the print entries need it.
struct SheetRow {
    qint64 surgeryNumber = 0;
    QString state;  // SSZT00
    bool ticked = false;
};

// The workstation's print mode (PRINTER/PRINTMODE): "V" preview, "D"
// design (not available here: says so and prints nothing), anything else
// prints.
struct SheetPrinting {
    QString printMode = QStringLiteral("P");

    // Notification sheets. Each answers true when sheets were printed and
    // the flag written, so the list should be refreshed.
    bool PrintCurrentNotification(const SheetRow& current) const;               // "打印当前通知单"
    bool PrintScheduledNotifications(const std::vector<SheetRow>& rows) const;  // "打印全部通知单(已安排)"
    bool PrintTickedNotifications(const std::vector<SheetRow>& rows) const;     // "打印勾选通知单"

    // Transfer sheets, of scheduled surgeries only; no flag is written.
    void PrintCurrentTransfer(const SheetRow& current) const;               // "打印当前接送单(已安排)"
    void PrintScheduledTransfers(const std::vector<SheetRow>& rows) const;  // "打印全部接送单(已安排)"
    void PrintTickedTransfers(const std::vector<SheetRow>& rows) const;     // "打印勾选接送单(已安排)"
};
