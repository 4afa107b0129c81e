/*
 * Database and print steps behind the pathology label dialog: the stay's orders query, the
 * specimen name update, which controls are usable while editing, and the label print request built
 * from the order number and item name.
 */
#include "module/charging/FeeDialogs/PathologyLabels.h"

#include "module/framework/Writing/Statements.h"

using platform::db::setParam;
using platform::db::Value;

QString PathologyOrdersSql(qint64 stay, platform::db::Params& params) {
    setParam(params, "ZYGHID", Value(stay));
    return QStringLiteral("select YJDJH0, ZLXMJC, SJBBMC from VW_SS_BLYJYW_ZDY where ZYGHID = :ZYGHID order by YJDJH0");
}

writing::Outcome SaveSpecimenName(qint64 order, const QString& specimenName) {
    return writing::InTransaction([&] {
        writing::Exec("update YJ_YW0000 set SJBBMC = :SJBBMC where YJDJH0 = :YJDJH0",
                      {{"SJBBMC", Value(specimenName.trimmed())}, {"YJDJH0", Value(order)}});
        return writing::Outcome::Success();
    });
}

// Values follow the struct's field order: editing enables the name and save and disables the grid,
// edit, print and exit, and not editing reverses each.
LabelDialogLocks LabelLocksWhile(bool editing) { return {editing, !editing, !editing, editing, !editing, !editing}; }

std::optional<TemplatePrintRequest> PathologyLabelRequest(qint64 order, const QString& itemName,
                                                          const QString& printMode) {
    return TemplatePrintRequestFor(kLabelTemplateParameter, kDefaultLabelTemplate,
                                   {{QStringLiteral("医技单号"), QString::number(order), true},
                                    {QStringLiteral("项目名称"), itemName, false}},
                                   printMode);
}
