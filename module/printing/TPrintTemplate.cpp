/*
 * Runs a print template by holding its loaded definition, the form's own statements and given
 * values, and turning them into sheets and then pages. Callers follow openTemplate's order: Load,
 * SetSources, PresetDates, GiveValues, AskedParameters, FillVariables, BuildPages. The order
 * matters because Load replaces the whole definition, and with it every text written into the
 * parameters. Each statement run binds the parameters' value texts, the form's values and, for
 * detail statements, fields of the current master row. A failing statement is reported through the
 * bad-SQL handler and leaves its part empty instead of stopping the print.
 */
#include "module/printing/TPrintTemplate.h"

#include "module/printing/ParameterTexts.h"
#include "module/printing/TemplateLoading.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using platform::db::Params;
using platform::db::ResultRows;

bool namesParameter(const QString& sql, const QString& name) {
    try {
        for (const std::string& used : platform::db::parameterNamesOf(sql.toStdString()))
            if (platform::db::equalsIgnoreCase(used, name.toStdString())) return true;
    } catch (const platform::db::DatabaseError&) {
        // A statement that cannot be read names nothing; running it reports it.
    }
    // Also inside quoted literals, where ":name" was filled in place.
    return sql.contains(QLatin1Char(':') + name, Qt::CaseInsensitive);
}

// Looks up a name among the values already bound, ignoring case, so a master field never replaces
// a value the template or the form supplied.
bool isBound(const Params& params, const std::string& name) {
    for (const auto& [bound, value] : params)
        if (platform::db::equalsIgnoreCase(bound, name)) return true;
    return false;
}

}  // namespace

QString BadSqlMessage(const QString& sql) { return QStringLiteral("无效的SQL语句：") + sql; }

TPrintTemplate::TPrintTemplate(platform::db::Database& db, PrintSession session)
    : db_(db), session_(std::move(session)) {}

void TPrintTemplate::Load(const QString& sysId, int tempId) {
    definition_ = LoadTemplate(db_, sysId, tempId);
}

PrintSource TPrintTemplate::masterSource() const {
    // A blank form statement falls back to the header's main query, bound with no form values.
    return master_.sql.trimmed().isEmpty() ? PrintSource{definition_.header.sql, {}} : master_;
}

PrintSource TPrintTemplate::detailSource() const {
    if (!detail_.sql.trimmed().isEmpty()) return detail_;
    // With no form statement and no grid, the detail statement is empty, and run skips it.
    return {definition_.dataGrid() ? definition_.dataGrid()->sql : QString(), {}};
}

int TPrintTemplate::RowsPerPage() const { return RowsPerGridPage(definition_.dataGrid()); }

void TPrintTemplate::SetSources(const PrintSource& master, const PrintSource& detail) {
    master_ = master;
    detail_ = detail;
    formSources_ = true;
}

// Must follow Load, because the texts go into the loaded parameters and a later Load drops them. A
// given name matches a parameter with blanks trimmed and case ignored; when a name is given twice,
// the first value wins.
void TPrintTemplate::GiveValues(std::vector<TemplateBindValue> values) {
    given_ = std::move(values);
    for (TSqlParam& p : definition_.params)
        if (const TemplateBindValue* value = givenValue(p.name)) p.displayText = p.valueText = value->text;
}

const TemplateBindValue* TPrintTemplate::givenValue(const QString& name) const {
    for (const TemplateBindValue& value : given_)
        if (value.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &value;
    return nullptr;
}

// The answer points into the definition's parameter list, so the pointers stay valid only while
// that list is not reloaded or resized.
std::vector<TSqlParam*> TPrintTemplate::AskedParameters() {
    std::vector<TSqlParam*> asked;
    for (TSqlParam& p : definition_.params) {
        // Variables are filled later by FillVariables, and given names already carry the form's
        // value.
        if (IsTemplateVariable(p.name) || givenValue(p.name) != nullptr) continue;
        // This filter applies only with form sources. A template parameter :a is skipped when the
        // form's master and detail statements use only :b.
        if (formSources_ && !namesParameter(masterSource().sql, p.name) && !namesParameter(detailSource().sql, p.name))
            continue;
        asked.push_back(&p);
    }
    return asked;
}

void TPrintTemplate::PresetDates(const QString& yesterdayTemplates) {
    // All date parameters share one first date, taken from the server's date rather than the
    // workstation's.
    const QDate first =
        FirstParameterDate(Now().date(), definition_.header.sysId, definition_.header.tempId, yesterdayTemplates);
    for (TSqlParam& p : definition_.params) {
        ParameterTexts texts;
        // Only the date and date-time edit types are touched, and a date-time starts at midnight
        // of the first date. Other parameters keep their texts.
        if (p.editType == kEditDate)
            texts = DateParameterTexts(first);
        else if (p.editType == kEditDateTime)
            texts = DateTimeParameterTexts(QDateTime(first, QTime(0, 0)));
        else
            continue;
        p.displayText = texts.display;
        p.valueText = texts.value;
    }
}

// The context keeps a pointer to the parameters, so it is valid only while this engine and its
// definition are.
VariableContext TPrintTemplate::variables() const {
    VariableContext context;
    context.now = Now();
    context.session = session_;
    context.params = &definition_.params;
    return context;
}

void TPrintTemplate::FillVariables() {
    const VariableContext context = variables();
    for (TSqlParam& p : definition_.params) {
        if (!IsTemplateVariable(p.name)) continue;
        // Both texts get the same value, so a variable binds exactly what it shows.
        p.displayText = TemplateVariableValue(p.name, context);
        p.valueText = p.displayText;
    }
}

std::vector<TemplateBindValue> TPrintTemplate::bindValues() const {
    std::vector<TemplateBindValue> values = given_;
    for (const TSqlParam& p : definition_.params)
        values.push_back({p.name, p.valueText, p.valueType != 0 && p.valueType != 2});
    return values;
}

std::optional<ResultRows> TPrintTemplate::run(const PrintSource& source, const ResultRows* master, int masterRow) {
    // A blank statement is not an error and is not reported.
    if (source.sql.trimmed().isEmpty()) return std::nullopt;
    try {
        BoundStatement statement = BindTemplateSql(source.sql, bindValues());
        // The source's own params are set by name after the template values.
        for (const auto& [name, value] : source.params) platform::db::setParam(statement.params, name, value);
        // Only a detail run for a real master row binds master fields; a null master or a
        // masterRow of -1 skips this step.
        if (master != nullptr && masterRow >= 0) {
            const QString linked = definition_.dataGrid() ? definition_.dataGrid()->masterField : QString();
            // The grid's master field list is split at commas or semicolons. For example, "A;B"
            // lets only A and B through, while an empty list lets every matching column through.
            const QStringList allowed = linked.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
            for (const std::string& name : platform::db::parameterNamesOf(statement.sql.toStdString())) {
                const int column = master->columns->indexOf(name);
                // A name with no master column of that name, or one that is already bound, is left
                // alone.
                if (column < 0 || isBound(statement.params, name)) continue;
                const bool listed = allowed.isEmpty() || std::any_of(allowed.begin(), allowed.end(), [&](const QString& a) {
                                        return platform::db::equalsIgnoreCase(a.trimmed().toStdString(), name);
                                    });
                if (listed) statement.params.emplace_back(name, master->at(masterRow, column));
            }
        }
        ResultRows rows;
        db_.run(statement.sql.toStdString(), statement.params, &rows);
        return rows;
    } catch (const platform::db::DatabaseError& error) {
        // The message shows the source statement as written, not the bound one.
        if (onBadSql_) onBadSql_(BadSqlMessage(source.sql), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// Makes one sheet per master row. With no master rows, or with a blank or failed master statement,
// it makes a single sheet with no master row.
std::vector<TemplateSheet> TPrintTemplate::collectSheets() {
    std::vector<TemplateSheet> sheets;
    const PrintSource detail = detailSource();
    std::shared_ptr<const ResultRows> master;
    if (std::optional<ResultRows> rows = run(masterSource(), nullptr, -1))
        master = std::make_shared<const ResultRows>(std::move(*rows));
    const int masterRows = master ? master->rowCount : 0;
    bool detailFailed = false;
    // For example, 3 master rows give 3 sheets, each with its detail run for that row. 0 rows give
    // 1 sheet, whose detail runs without master fields.
    for (int m = 0; m < std::max(1, masterRows); ++m) {
        TemplateSheet sheet;
        if (masterRows > 0) {
            sheet.master = master;
            sheet.masterRow = m;
        }
        // Once a detail run has failed, later sheets keep empty details.
        if (!detailFailed && !detail.sql.trimmed().isEmpty()) {
            if (std::optional<ResultRows> rows = run(detail, sheet.master.get(), sheet.masterRow))
                sheet.details = std::move(*rows);
            else
                detailFailed = true;  // reported once, not once per master row
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

platform::print::PageDocument TPrintTemplate::BuildPages(const TemplatePageCallback& callback) {
    // The statements run again on every call, and nothing is cached between builds.
    return BuildTemplatePages(definition_, collectSheets(), variables(), callback);
}
