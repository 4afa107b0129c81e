#pragma once

#include "module/common/GridFilter/FilterLine.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform::db {
class Database;
}

// Whose templates a store works on: the grid of a form of this module, as
// the departments keep them.
struct FilterTemplateScope {
    QString moduleFile;  // MKDLL0
    QString formName;    // CTNAME, the form's component name
    QString gridName;    // GDNAME, the grid's component name
    int departmentId = 0;  // BMBH00
    int operatorId = 0;    // CJR000 on insert, XGR000 on rename
};

struct FilterTemplate {
    qint64 id = 0;  // MBID00
    QString name;
    bool isDefault = false;
};

// The default filter is the scope's one template of kind "1", by this name;
// named templates are of kind "0".
inline const QString kDefaultFilterName = QStringLiteral("默认查询条件");

// Template names are limited to 20 characters of the hospital's code page
// (GBK bytes: what the MBMC00 column holds).
inline constexpr int kTemplateNameMaxLength = 20;
bool IsTemplateNameTooLong(const QString& name);

// Filter templates in XT_GLMB00 (read through VW_XT_GLMB00) with their lines
// in XT_GLMBMX. Every write is one transaction ending with "Commit"; on a
// database error it runs "RollBack" and rethrows the error, so nothing is
// left half-written.
class FilterTemplateStore {
public:
    FilterTemplateStore(platform::db::Database& db, FilterTemplateScope scope);

    QList<FilterTemplate> templates() const;  // of the scope, oldest first
    std::optional<FilterTemplate> defaultTemplate() const;
    FilterLines lines(qint64 templateId) const;

    // Stores the lines as a new named template; answers its id.
    qint64 save(const QString& name, const FilterLines& lines);
    // Stores the lines as the scope's default filter, replacing the one
    // there may be; answers its id.
    qint64 saveDefault(const FilterLines& lines);
    // Throws DatabaseError when the template no longer exists.
    void rename(qint64 templateId, const QString& name);
    void remove(qint64 templateId);

private:
    qint64 insert(const QString& name, const QString& kind, const FilterLines& lines);
    void deleteTemplate(qint64 templateId);
    void inTransaction(const std::function<void()>& work);

    platform::db::Database& db_;
    FilterTemplateScope scope_;
};
