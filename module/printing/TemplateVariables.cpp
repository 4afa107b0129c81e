/*
 * Resolves template variables against a VariableContext; the three-letter prefix is compared
 * without case. CS_ gives a query parameter's display text, and DY_ one of the print values by its
 * 1-based number. XT_ gives dates, times, session fields and page counters. Unknown names give an
 * empty string.
 */
#include "module/printing/TemplateVariables.h"

namespace {

// Text that is not a whole number, including an empty suffix, means no offset.
int dayOffset(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int offset = trimmed.toInt(&ok);
    return ok ? offset : 0;
}

// "2" gives printValues[1]. Numbers outside 1 to the array size give an empty string.
QString printValue(const QString& number, const VariableContext& context) {
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > static_cast<int>(context.printValues.size())) return {};
    return context.printValues[static_cast<std::size_t>(n - 1)];
}

// No parameter list gives an empty string. Names match without case, and the first match wins.
QString parameterDisplayText(const QString& name, const VariableContext& context) {
    if (context.params == nullptr) return {};
    for (const TSqlParam& p : *context.params)
        if (p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return p.displayText;
    return {};
}

QString systemVariable(const QString& variable, const VariableContext& context) {
    const QDate today = context.now.date();
    // These are prefix tests: DATE-7 gives the date seven days back as yyyy.MM.dd. DAY is tested
    // before DATE, and TIME must match exactly.
    if (variable.startsWith(QLatin1String("DAY")))
        return today.addDays(dayOffset(variable.mid(3))).toString(QStringLiteral("yyyy年MM月dd日"));
    if (variable.startsWith(QLatin1String("DATE")))
        return today.addDays(dayOffset(variable.mid(4))).toString(QStringLiteral("yyyy.MM.dd"));
    if (variable.startsWith(QLatin1String("NOW")))
        return context.now.addDays(dayOffset(variable.mid(3))).toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
    if (variable == QLatin1String("TIME")) return context.now.toString(QStringLiteral("HH:mm:ss"));
    if (variable == QLatin1String("YGMC") || variable == QLatin1String("YGXM")) return context.session.operatorName;
    if (variable == QLatin1String("YGBM")) return context.session.operatorId;
    if (variable == QLatin1String("BMMC")) return context.session.departmentName;
    if (variable == QLatin1String("BMBM")) return context.session.departmentId;
    if (variable == QLatin1String("HOSNAME")) return context.session.hospitalName;
    if (variable == QLatin1String("PAGE")) return QStringLiteral("第%1页").arg(context.pageNumber);
    if (variable == QLatin1String("TOTALPAGE")) return QStringLiteral("共%1页").arg(context.totalPages);
    return {};
}

}  // namespace

bool IsTemplateVariable(const QString& name) {
    const QString trimmed = name.trimmed();
    // At least one character must follow the prefix, so "XT_" alone is no variable.
    if (trimmed.size() <= 3) return false;
    const QString prefix = trimmed.left(3).toUpper();
    return prefix == QLatin1String("XT_") || prefix == QLatin1String("CS_") || prefix == QLatin1String("DY_");
}

QString TemplateVariableValue(const QString& name, const VariableContext& context) {
    if (!IsTemplateVariable(name)) return {};
    const QString trimmed = name.trimmed();
    const QString prefix = trimmed.left(3).toUpper();
    if (prefix == QLatin1String("CS_")) return parameterDisplayText(trimmed.mid(3), context);
    if (prefix == QLatin1String("DY_")) return printValue(trimmed.mid(3), context);
    // The name after the prefix is uppercased, so xt_page and XT_PAGE give the same result.
    return systemVariable(trimmed.mid(3).toUpper(), context);
}
