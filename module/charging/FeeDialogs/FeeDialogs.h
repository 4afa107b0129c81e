#pragma once

#include "platform/db/Database.h"

#include <QString>

class QWidget;

// The dialogs the fee pricing form opens. Each shows its own questions and
// refusals; the lists of charge items they answer read with
// ParseChargeSheet (ChargeSheetText.h).

// "病理条码": the stay's pathology orders; when the user prints (or saves a
// specimen name and answers Yes), prints the chosen order's label through
// the template named by the system parameter SS_BLTMMBID ["5", the demo's
// label], previewed or printed by the session's print mode. Answers true
// when a label was printed or previewed.
bool PrintPathologyLabels(qint64 stay, QWidget* parent);

// "存为模板": shows the order's fee lines and asks the template's name;
// saves them for the login department and operator. Answers true when a
// template was saved.
bool SaveOrderAsFeeTemplate(qint64 order, QWidget* parent);

// "模板引用": the login department's templates and their lines; the user
// picks one (and may delete some). Answers the picked template's lines as
// "SFXMID=count,...", empty when cancelled.
QString PickFeeTemplate(QWidget* parent);

// "增加收费单": the user finds charge items (category tree and search of the
// item selection dialogs) and enters a count for each. treePrefix,
// extraCondition and extraParams narrow the items as for SelectChargeItems
// (the condition is SQL the form writes; its values bound). Answers
// "SFXMID=count,..." in the order entered, empty when cancelled. A count
// that is not a positive number is refused with a message and the dialog
// stays open with everything entered.
QString AskChargeSheet(const QString& treePrefix, const QString& extraCondition,
                       const platform::db::Params& extraParams, QWidget* parent);
