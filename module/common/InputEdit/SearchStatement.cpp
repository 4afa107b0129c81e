/*
 * Builds the SQL text and the LIKE pattern for one code search from a form's TQueryOption and the
 * edit's request. Every table, column and sort name passes IsSqlIdentifier before it enters the
 * text, and each refusal is thrown as std::invalid_argument with a message for the user. The typed
 * text only becomes the bound :PATTERN value and is never part of the statement. The where clause,
 * the ordering and the row limit depend on the search field, the typed text and the server kind.
 */
#include "module/common/InputEdit/SearchStatement.h"

#include "module/framework/SqlIdentifier.h"

#include <stdexcept>

namespace {

// toStdString gives UTF-8, which the callers decode again with fromUtf8.
[[noreturn]] void refuse(const QString& message) { throw std::invalid_argument(message.toStdString()); }

// Table and column names go into the statement text, so each must be a
// plain SQL name and nothing more.
QString checkedName(const QString& name) {
    const QString trimmed = name.trimmed();
    // The message shows the name as designed, spaces included; the trimmed name is what enters the
    // statement.
    if (!IsSqlIdentifier(trimmed)) refuse(QStringLiteral("代码检索的表名或列名不合法：") + name);
    return trimmed;
}

bool isOrderItem(const QString& item) {
    // Splits on spaces only and drops empty parts, so "NAME  desc" is accepted but a third word is
    // not; an empty item, such as the one after a trailing comma, fails.
    const QStringList words = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2 || !IsSqlIdentifier(words.at(0))) return false;
    return words.size() == 1 || words.at(1).compare(QStringLiteral("asc"), Qt::CaseInsensitive) == 0 ||
           words.at(1).compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0;
}

// Column names, each optionally followed by its direction, separated by ",".
QString checkedOrderField(const QString& orderField) {
    for (const QString& item : orderField.split(QLatin1Char(',')))
        if (!isOrderItem(item)) refuse(QStringLiteral("代码检索的排序列不合法：") + orderField);
    // After every item has passed, the whole text is used as written, trimmed only at its ends.
    return orderField.trimmed();
}

// svPYM and svALL both return the pinyin column; in svALL it is the middle of the three columns
// searched.
QString searchColumn(const TQueryOption& option, TInputFieldIndex field) {
    switch (field) {
        case svBM: return option.InputFieldBM;
        case svMC: return option.InputFieldMC;
        case svWBM: return option.InputFieldWBM;
        case svPYM:
        case svALL: break;
    }
    return option.InputFieldPYM;
}

QString requiredColumn(const TQueryOption& option, TInputFieldIndex field) {
    // Indexed by TInputFieldIndex; svALL reports the pinyin caption because the pinyin column is
    // the one it looks up here.
    static const char* const captions[] = {"编码", "名称", "拼音", "五笔", "拼音"};
    const QString column = searchColumn(option, field);
    if (column.trimmed().isEmpty())
        refuse(QStringLiteral("代码检索没有设置%1的检索列").arg(QString::fromUtf8(captions[field])));
    return checkedName(column);
}

// Empty text does not count as digits, so an empty search never adds the code column through this
// test.
bool digitsOnly(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

QString SearchPattern(const QString& typedText, TPPFX mode) {
    const QString text = typedText.toUpper();
    // Example with "ab": pvXHPP gives "AB%", pvQHPP gives "%AB%", and pvWQPP gives "%A%B%".
    switch (mode) {
        case pvXHPP: return text + QLatin1Char('%');
        case pvQHPP: return QLatin1Char('%') + text + QLatin1Char('%');
        case pvWQPP: break;
    }
    QString pattern = QStringLiteral("%");
    // toUcs4 walks code points, so a character outside the BMP is one step, not two surrogate
    // halves.
    for (const char32_t c : text.toUcs4()) pattern += QString::fromUcs4(&c, 1) + QLatin1Char('%');
    return pattern;
}

QStringList SearchColumns(const TQueryOption& option) {
    // This order must match layoutOf in the pop-up, which finds the memo and colour columns by
    // counting past FieldList under the same conditions.
    QStringList columns = option.FieldList;
    if (option.DisplayMemo && !option.MemoFieldName.trimmed().isEmpty()) columns << option.MemoFieldName;
    if (!option.ColorFieldName.trimmed().isEmpty()) columns << option.ColorFieldName;
    if (!option.BackColorFieldName.trimmed().isEmpty()) columns << option.BackColorFieldName;
    return columns;
}

SearchStatement BuildSearchStatement(const TQueryOption& option, const SearchRequest& request,
                                     const QString& typedText) {
    SearchStatement result;
    for (const QString& column : SearchColumns(option)) result.columns << checkedName(column);
    if (result.columns.isEmpty()) refuse(QStringLiteral("代码检索没有设置返回列"));
    const QString table = checkedName(option.TableName);
    const QString text = typedText.toUpper();
    const QString searched = requiredColumn(option, request.InputFieldIndex);
    // Names may mix cases ("CT检查"); codes are kept upper-case and keep their index.
    const QString compared = request.InputFieldIndex == svMC ? QStringLiteral("upper(%1)").arg(searched) : searched;
    // The code column is only trimmed here; it is checked by checkedName before it is added to the
    // where clause, and it goes into the sort only when it was added.
    const QString code = option.InputFieldBM.trimmed();
    result.pattern = SearchPattern(text, request.PPFX);
    result.filterParams = option.FilterParams;

    // Only dvSQL puts "Top n" after select; dvOracle wraps the whole statement at the end, and
    // dvOther has no row limit at all.
    QString sql = request.DataBaseType == dvSQL
                      ? QStringLiteral("select Top %1 ").arg(option.RecordNumber)
                      : QStringLiteral("select ");
    sql += result.columns.join(QLatin1Char(',')) + QStringLiteral(" from ") + table;

    bool codeAdded = false;
    if (request.InputFieldIndex == svALL) {
        // In svALL the name column is not searched and the code column is never added; the code
        // and wubi columns must both be set, or requiredColumn throws.
        sql += QStringLiteral(" where (%1 like :PATTERN or %2 like :PATTERN or %3 like :PATTERN)")
                   .arg(requiredColumn(option, svBM), searched, requiredColumn(option, svWBM));
    } else {
        sql += QStringLiteral(" where (") + compared + QStringLiteral(" Like :PATTERN");
        // Both sides are trimmed, and case is ignored, so "bm" and "BM " count as the same column.
        const bool searchedIsCode = searched.compare(code, Qt::CaseInsensitive) == 0;
        const bool searchedIsPinyin = searched.compare(option.InputFieldPYM.trimmed(), Qt::CaseInsensitive) == 0;
        // Example: typing "123" while searching pinyin adds "or CODE Like :PATTERN" so codes are
        // found too; typing "123" while searching the code column adds nothing, because that
        // column is already searched.
        codeAdded = !code.isEmpty() &&
                    ((digitsOnly(text) && !searchedIsCode) || (request.IsSRMPYMContainBM && searchedIsPinyin));
        if (codeAdded) sql += QStringLiteral(" or ") + checkedName(code) + QStringLiteral(" Like :PATTERN");
        sql += QLatin1Char(')');
    }
    // FilterStr is appended as written; its :NAMEs bind from filterParams together with :PATTERN.
    if (!option.FilterStr.trimmed().isEmpty()) sql += QStringLiteral(" and( ") + option.FilterStr + QStringLiteral(" ) ");

    sql += QStringLiteral(" Order By ");
    // The request's order columns sort first, then the code column when it was searched too, and
    // the searched column last.
    if (!request.OrderField.trimmed().isEmpty()) sql += checkedOrderField(request.OrderField) + QLatin1Char(',');
    if (codeAdded) sql += code + QLatin1Char(',');
    sql += searched;

    // Rownum is applied outside the ordered subquery, so the limit keeps the first rows after
    // sorting.
    if (request.DataBaseType == dvOracle)
        sql = QStringLiteral("Select * from (") + sql + QStringLiteral(") where Rownum<=") +
              QString::number(option.RecordNumber);
    result.sql = sql;
    return result;
}
