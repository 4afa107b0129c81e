/*
 * Turns value texts given without the parameter dialog into the shown and value texts that the
 * dialog would produce, then renders a template straight to PDF. RenderTemplatePdf checks the
 * request against the engine's asked parameters and converts each given value with
 * GivenParameterTexts, which reads dates, looks up list entries and finds code names in the
 * database. Only when no error is collected does it fill the variables, build the pages and export
 * them.
 */
#include "module/printing/UnattendedPrint.h"

#include "module/framework/SqlIdentifier.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"
#include "platform/print/PageRendering.h"

#include <QStringList>

#include <algorithm>

namespace {

using platform::db::ResultRows;

QDateTime givenDateTime(const QString& text) {
    const QString t = text.trimmed();
    // Formats are tried in this order; those with an hour part parse a date and time, the others a
    // date at midnight. Text matching none gives an invalid QDateTime.
    for (const char* format : {"yyyyMMddHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QString f = QString::fromLatin1(format);
        if (f.contains(QLatin1Char('H'))) {
            const QDateTime dt = QDateTime::fromString(t, f);
            if (dt.isValid()) return dt;
        } else if (const QDate d = QDate::fromString(t, f); d.isValid()) {
            return QDateTime(d, QTime(0, 0));
        }
    }
    return {};
}

// The shown entry of a list whose value (or entry) is valueText.
QString listEntry(const QStringList& entries, const QStringList& values, const QString& valueText, QString* value) {
    // At one index the value is checked before the entry, but an entry matching at an earlier
    // index wins over a value matching later.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (values.value(i) == valueText) return entries[i];
        if (entries[i] == valueText) {
            *value = values.value(i, valueText);
            return entries[i];
        }
    }
    // With no match, valueText is shown as it is and *value is left unchanged.
    return valueText;
}

QString codeName(platform::db::Database& db, const CodePickerDesign& design, const QString& code) {
    // The table and column names are put into the statement text, so any that are not plain
    // identifiers make the code its own name; the code itself is bound as :CODE.
    if (!IsSqlIdentifier(design.table) || !IsSqlIdentifier(design.nameColumn) || !IsSqlIdentifier(design.codeColumn))
        return code;
    try {
        ResultRows rows;
        db.run(QStringLiteral("select %1 from %2 where %3 = :CODE")
                   .arg(design.nameColumn, design.table, design.codeColumn)
                   .toStdString(),
               {{"CODE", platform::db::Value(code)}}, &rows);
        // The first row's name is used. No row, or a database error, shows the code itself.
        return rows.rowCount > 0 ? rows.at(0, 0).asQString() : code;
    } catch (const platform::db::DatabaseError&) {
        return code;
    }
}

}  // namespace

std::optional<ParameterTexts> GivenParameterTexts(TPrintTemplate& engine, const TSqlParam& param,
                                                  const QString& valueText, QString* error) {
    switch (param.editType) {
    case kEditDate:
    case kEditDateTime: {
        const QDateTime given = givenDateTime(valueText);
        if (!given.isValid()) {
            *error = QStringLiteral("参数%1的日期不对：%2").arg(param.name, valueText);
            return std::nullopt;
        }
        // One reader serves both kinds, so a date parameter given with a time keeps only its date.
        return param.editType == kEditDate ? DateParameterTexts(given.date()) : DateTimeParameterTexts(given);
    }
    case kEditFixedList: {
        const FixedList list = ParseFixedList(param.comboStr);
        QString value = valueText;
        const QString shown = listEntry(list.entries, list.values, valueText, &value);
        return ParameterTexts{shown, value};
    }
    case kEditSqlList: {
        QStringList entries;
        QStringList values;
        try {
            ResultRows rows;
            // Shown text comes from column 0 and the value from column 1 when the result has two
            // or more columns, the same as the dialog's lists.
            engine.Database().run(ListStatement(param, engine.Definition().sqlLists).toStdString(), {}, &rows);
            for (int r = 0; r < rows.rowCount; ++r) {
                entries << rows.at(r, 0).asQString();
                values << rows.at(r, rows.columns->count() > 1 ? 1 : 0).asQString();
            }
        } catch (const platform::db::DatabaseError&) {
            // The value still prints; only its shown text stays the value.
        }
        QString value = valueText;
        const QString shown = listEntry(entries, values, valueText, &value);
        return ParameterTexts{shown, value};
    }
    case kEditCodePicker:
        return ParameterTexts{codeName(engine.Database(), ParseCodePicker(param.comboStr), valueText), valueText};
    // Text, number and unknown edit types show the given text as their value.
    default: return ParameterTexts{valueText, valueText};
    }
}

QString RenderTemplatePdf(TPrintTemplate& engine, const platform::print::TemplateRequest& request) {
    const std::vector<TSqlParam*> asked = engine.AskedParameters();
    QStringList missing;
    QStringList unknown;
    QStringList errors;
    // Request names are trimmed and compared without letter case, so " Name " matches a parameter
    // named "NAME".
    for (const auto& [name, value] : request.values) {
        const bool known = std::any_of(asked.begin(), asked.end(), [&name](const TSqlParam* p) {
            return p->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (!known) unknown << name;
    }
    for (TSqlParam* param : asked) {
        // If a name is given more than once, the first matching pair is used.
        const auto given = std::find_if(request.values.begin(), request.values.end(), [param](const auto& v) {
            return v.first.trimmed().compare(param->name, Qt::CaseInsensitive) == 0;
        });
        if (given == request.values.end()) {
            missing << param->name;
            continue;
        }
        QString error;
        // Parameters that convert are written at once, even when other errors end the render
        // later.
        if (const std::optional<ParameterTexts> texts = GivenParameterTexts(engine, *param, given->second, &error)) {
            param->displayText = texts->display;
            param->valueText = texts->value;
        } else {
            errors << error;
        }
    }
    // The error lists missing parameters first, then conversion errors, then unknown names, one
    // per line.
    if (!missing.isEmpty()) errors.prepend(QStringLiteral("缺少参数：") + missing.join(QStringLiteral("、")));
    if (!unknown.isEmpty()) errors << QStringLiteral("模板没有这些参数：") + unknown.join(QStringLiteral("、"));
    if (!errors.isEmpty()) return errors.join(QLatin1Char('\n'));
    // Variables are filled only after every parameter is set, right before the pages are built and
    // exported.
    engine.FillVariables();
    return platform::print::exportPdf(engine.BuildPages(), request.pdfPath);
}
