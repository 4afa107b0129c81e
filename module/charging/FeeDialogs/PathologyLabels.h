#pragma once

#include "module/framework/Writing/Outcome.h"
#include "module/printing/TemplatePrintRequest.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

// Pathology specimen labels of a stay: the steps of the label dialog,
// without widgets.

// The stay's pathology orders (VW_SS_BLYJYW_ZDY: YJDJH0, ZLXMJC, SJBBMC),
// the stay bound.
QString PathologyOrdersSql(qint64 stay, platform::db::Params& params);

// "保存(&S)": writes the specimen name of an order, trimmed, in one
// transaction.
writing::Outcome SaveSpecimenName(qint64 order, const QString& specimenName);

// Which controls of the dialog are usable: while the specimen name is being
// edited the grid, print and exit are locked, so the edit ends by saving.
struct LabelDialogLocks {
    bool nameEditable;
    bool gridEnabled;
    bool editEnabled;
    bool saveEnabled;
    bool printEnabled;
    bool exitEnabled;
};
LabelDialogLocks LabelLocksWhile(bool editing);

// The system parameter naming the label template; the demo's label template
// is 5.
inline constexpr const char* kLabelTemplateParameter = "SS_BLTMMBID";
inline constexpr const char* kDefaultLabelTemplate = "5";

// The label print of one order under the workstation's print mode
// (PRINTER/PRINTMODE: "V" preview, "D" says that there is no designer and
// answers nothing, else print): the values its statements receive are
// :医技单号, the order number, and :项目名称, the item name.
std::optional<TemplatePrintRequest> PathologyLabelRequest(qint64 order, const QString& itemName,
                                                          const QString& printMode);
