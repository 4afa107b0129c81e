/*
 * Fills combo boxes from a two-column query on the shared qryGeneral, with names as item texts and
 * codes as item data. FillDictionaryCombo is FillCodeCombo fixed on the general dictionary table,
 * with the dictionary name bound.
 */
#include "module/common/CodeCombo.h"

#include "module/framework/QueryFunctions.h"
#include "module/framework/SqlIdentifier.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

#include <QComboBox>

#include <stdexcept>

void FillCodeCombo(QComboBox& comboBox, const QString& table, const QString& condition, bool addBlank,
                   int itemIndex, const QString& codeColumn, const QString& nameColumn,
                   const platform::db::Params& params) {
    // Checked before any query runs, so with an empty name the box keeps its current items.
    if (table.trimmed().isEmpty() || codeColumn.trimmed().isEmpty() || nameColumn.trimmed().isEmpty()) return;
    // Names are validated in trimmed form, the same form spliced into the SQL below. The condition
    // is appended as given, without checks.
    for (const QString& name : {table.trimmed(), codeColumn.trimmed(), nameColumn.trimmed()})
        if (!IsSqlIdentifier(name))
            throw std::invalid_argument(QStringLiteral("代码下拉框的表名或列名不合法：%1").arg(name).toStdString());

    // Name comes first and code second, so field 0 becomes the item text and field 1 its data.
    QString sql = QStringLiteral("select %1,%2 from %3").arg(nameColumn.trimmed(), codeColumn.trimmed(), table.trimmed());
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condition;
    platform::db::Query& query = DLLDM().qryGeneral();
    OpenQuery(query, sql, params);

    // The box is cleared only after OpenQuery returns, so a failing query leaves the old items in
    // place.
    comboBox.clear();
    if (addBlank) comboBox.addItem(QString(), QString());
    for (; !query.eof(); query.next()) comboBox.addItem(query.field(0).asQString(), query.field(1).asQString());
    // With a negative index, the box keeps whatever selection Qt made when the first item was
    // added.
    if (itemIndex >= 0) comboBox.setCurrentIndex(itemIndex);
}

void FillDictionaryCombo(QComboBox& comboBox, const QString& dictionaryName) {
    // The order by rides inside the condition, after the where clause, because FillCodeCombo takes
    // no separate ordering argument.
    FillCodeCombo(comboBox, QStringLiteral("BM_TYZD00"), QStringLiteral("ZDMC00=:ZDMC00 and YXBZ00='1' order by XSXH00"),
                  true, -1, QStringLiteral("BH0000"), QStringLiteral("MC0000"),
                  {{"ZDMC00", platform::db::Value(dictionaryName)}});
}
