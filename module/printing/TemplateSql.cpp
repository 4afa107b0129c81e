/*
 * Rewrites a template statement so that typed values reach it only as bound parameters.
 * BindTemplateSql walks the tokenizer's tokens and copies the text between them unchanged. It
 * hands each :name token and each quoted literal to one Binder, which returns the replacement text
 * and collects the parameters in params. Binder reserves every name already in the statement or
 * the values, so the TPL_n names it invents never clash.
 */
#include "module/printing/TemplateSql.h"

#include "platform/db/SqlText.h"
#include "platform/db/oracle/SqlTokenizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using platform::db::Value;
using platform::db::oracle::Token;
using platform::db::oracle::TokenKind;

// Whole numbers are tried first, so "12" binds as an integer and "1.5" as a double. "abc" and
// infinities give nothing.
std::optional<Value> numberValue(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong whole = trimmed.toLongLong(&ok);
    if (ok) return Value(static_cast<std::int64_t>(whole));
    const double real = trimmed.toDouble(&ok);
    if (ok && std::isfinite(real)) return Value(real);
    return std::nullopt;
}

class Binder {
public:
    // taken_ gathers the statement's own parameter names and the uppercased value names that fresh
    // must avoid.
    Binder(const std::string& sql, const std::vector<TemplateBindValue>& values) : values_(values) {
        taken_ = platform::db::parameterNamesOf(sql);
        for (const auto& v : values) taken_.push_back(platform::db::oracle::upper(v.name.trimmed().toStdString()));
        // Longest names first, so that :KSMC is not read as :KS followed by "MC".
        for (const auto& v : values) byLength_.push_back(&v);
        std::stable_sort(byLength_.begin(), byLength_.end(),
                         [](const auto* a, const auto* b) { return a->name.size() > b->name.size(); });
    }

    // The text that replaces a :name token.
    std::string parameter(std::string_view token) {
        // The colon is dropped and the name compared without case. A name with no value keeps its
        // token for the caller to bind.
        const std::string name = platform::db::oracle::upper(token.substr(1));
        const TemplateBindValue* value = find(name);
        if (value == nullptr) return std::string(token);
        // Text types bind their text. A numeric value that is blank binds NULL.
        if (!value->numeric || value->text.trimmed().isEmpty()) {
            bindOnce(name, value->numeric ? Value() : Value(value->text));
            return std::string(token);
        }
        if (std::optional<Value> number = numberValue(value->text)) {
            bindOnce(name, *number);
            return std::string(token);
        }
        // A numeric value such as "1,2,3" becomes ":TPL_1, :TPL_2, :TPL_3", one bound number each,
        // so "in (:ids)" receives three parameters.
        if (const std::optional<std::vector<Value>> list = numberList(value->text)) {
            std::string expanded;
            for (const Value& item : *list) expanded += (expanded.empty() ? ":" : ", :") + fresh(item);
            return expanded;
        }
        // Numeric text that is neither a number nor a number list is bound as text.
        bindOnce(name, Value(value->text));
        return std::string(token);
    }

    // The text that replaces a quoted literal: the literal itself, or its
    // parts joined with the values of the :names written inside it.
    std::string literal(std::string_view token) {
        // For '%:name%' with a value named "name", the pieces are '%', :TPL_1 and '%', joined as
        // ('%' || :TPL_1 || '%').
        const std::string_view content = token.substr(1, token.size() - 2);
        std::vector<std::string> pieces;
        std::string pending;
        std::size_t i = 0;
        bool replaced = false;
        while (i < content.size()) {
            const TemplateBindValue* value = content[i] == ':' ? matchAt(content.substr(i + 1)) : nullptr;
            if (value == nullptr) {
                pending += content[i++];
                continue;
            }
            if (!pending.empty()) pieces.push_back("'" + pending + "'");
            pending.clear();
            pieces.push_back(":" + fresh(Value(value->text)));
            // Skips the colon and the name's UTF-8 bytes, since content is UTF-8 text.
            i += 1 + value->name.trimmed().toUtf8().size();
            replaced = true;
        }
        // A literal with no matching name comes back unchanged.
        if (!replaced) return std::string(token);
        if (!pending.empty()) pieces.push_back("'" + pending + "'");
        std::string joined = "(";
        for (std::size_t p = 0; p < pieces.size(); ++p) joined += (p ? " || " : "") + pieces[p];
        return joined + ")";
    }

    platform::db::Params params;

private:
    const TemplateBindValue* find(const std::string& upperName) const {
        for (const auto& v : values_)
            if (platform::db::equalsIgnoreCase(v.name.trimmed().toStdString(), upperName)) return &v;
        return nullptr;
    }

    const TemplateBindValue* matchAt(std::string_view rest) const {
        for (const TemplateBindValue* v : byLength_) {
            const std::string name = v->name.trimmed().toStdString();
            // Blank names never match. Because of the longest-first order, the first hit is the
            // longest name that fits.
            if (!name.empty() && rest.size() >= name.size() &&
                platform::db::equalsIgnoreCase(rest.substr(0, name.size()), name))
                return v;
        }
        return nullptr;
    }

    static std::optional<std::vector<Value>> numberList(const QString& text) {
        // Needs a comma. A single part that is not a number, as in "1,,2", rejects the whole list.
        if (!text.contains(QLatin1Char(','))) return std::nullopt;
        std::vector<Value> items;
        for (const QString& part : text.split(QLatin1Char(','))) {
            std::optional<Value> number = numberValue(part);
            if (!number) return std::nullopt;
            items.push_back(*number);
        }
        return items;
    }

    void bindOnce(const std::string& name, Value value) {
        // A name used several times in the statement is bound once, by its first use.
        for (const auto& [bound, v] : params)
            if (bound == name) return;
        params.emplace_back(name, std::move(value));
    }

    // A new parameter name, unused by the statement and the values.
    std::string fresh(Value value) {
        std::string name;
        // The counter runs on across calls and skips any name in taken_.
        do name = "TPL_" + std::to_string(++counter_);
        while (std::find(taken_.begin(), taken_.end(), name) != taken_.end());
        params.emplace_back(name, std::move(value));
        return name;
    }

    const std::vector<TemplateBindValue>& values_;
    std::vector<const TemplateBindValue*> byLength_;
    std::vector<std::string> taken_;
    int counter_ = 0;
};

}  // namespace

BoundStatement BindTemplateSql(const QString& sql, const std::vector<TemplateBindValue>& values) {
    const std::string text = sql.toStdString();
    Binder binder(text, values);
    std::string out;
    std::size_t copied = 0;
    for (const Token& token : platform::db::oracle::tokenize(text)) {
        if (token.kind != TokenKind::Parameter && token.kind != TokenKind::String) continue;
        // Token text is a view into text, so its offset is the pointer difference. Tokens come in
        // order, so copied only moves forward.
        const std::size_t at = static_cast<std::size_t>(token.text.data() - text.data());
        out.append(text, copied, at - copied);
        out += token.kind == TokenKind::Parameter ? binder.parameter(token.text) : binder.literal(token.text);
        copied = at + token.text.size();
    }
    // Copies whatever follows the last replaced token.
    out.append(text, copied, std::string::npos);
    return {QString::fromStdString(out), std::move(binder.params)};
}
