#pragma once

#include "module/printing/TemplateDefinition.h"
#include "module/printing/TemplatePages.h"
#include "module/printing/TemplateSql.h"
#include "module/printing/TemplateVariables.h"
#include "platform/db/Database.h"
#include "platform/print/PageDocument.h"

#include <QDateTime>
#include <QString>

#include <vector>

// A statement and its bound values, as a form hands it to the print entry.
struct PrintSource {
    QString sql;
    platform::db::Params params;
};

// The template engine: loads a template, holds its parameters, runs its
// statements and draws its pages.
class TPrintTemplate {
public:
    TPrintTemplate(platform::db::Database& db, PrintSession session);

    // Throws TemplateLoadError.
    void Load(const QString& sysId, int tempId);
    const TemplateDefinition& Definition() const { return definition_; }
    std::vector<TSqlParam>& Params() { return definition_.params; }
    int RowsPerPage() const;

    // The statements of a print: the form's master and detail statements
    // where it gives them, otherwise the template's main query and the grid's
    // query.
    void SetSources(const PrintSource& master, const PrintSource& detail);
    // Values the printing form gives for :names of the statements (a
    // sheet's surgery numbers): bound like parameter values and ahead of
    // them; a parameter of the same name is not asked and shows the value.
    void GiveValues(std::vector<TemplateBindValue> values);

    // The parameters the user must answer: every one that is no variable, or,
    // when the form gives its own statements, those its statements name.
    std::vector<TSqlParam*> AskedParameters();
    // Gives date and date-time parameters their first values (today, or
    // yesterday for the templates listed in XT_ZDYBBMRRQWQYTDDBBID).
    void PresetDates(const QString& yesterdayTemplates);
    // Fills every variable parameter; run after the asked ones are answered
    // (CS_ shows their display texts).
    void FillVariables();

    // Runs the statements and draws the pages. A statement that fails is
    // reported through onBadSql ("无效的SQL语句：" + the statement, with the
    // server's message) and leaves its part empty.
    platform::print::PageDocument BuildPages(const TemplatePageCallback& callback = {});

    using BadSqlHandler = std::function<void(const QString& message, const QString& detail)>;
    void SetBadSqlHandler(BadSqlHandler handler) { onBadSql_ = std::move(handler); }

    QDateTime Now() const { return db_.serverNow(); }
    platform::db::Database& Database() { return db_; }

private:
    PrintSource masterSource() const;
    PrintSource detailSource() const;
    const TemplateBindValue* givenValue(const QString& name) const;
    std::vector<TemplateBindValue> bindValues() const;
    VariableContext variables() const;
    // Runs sql with the parameters' values, the form's values and, for names
    // still unbound, the master row's fields; nothing when it fails.
    std::optional<platform::db::ResultRows> run(const PrintSource& source, const platform::db::ResultRows* master,
                                                int masterRow);
    std::vector<TemplateSheet> collectSheets();

    platform::db::Database& db_;
    PrintSession session_;
    TemplateDefinition definition_;
    PrintSource master_;
    PrintSource detail_;
    bool formSources_ = false;
    std::vector<TemplateBindValue> given_;
    BadSqlHandler onBadSql_;
};

// The message of a statement that failed.
QString BadSqlMessage(const QString& sql);
