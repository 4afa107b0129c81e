/*
 * Loads the configured input rules for one form and operation from the database, then tests them
 * one by one against the form's controls in the order they were read. readRules turns each row
 * into an InputRule, and refusedValues parses that row's comma list. passes walks the form's
 * children of the rule's name, reads their text through shownText, and calls goOn when the text
 * matches a refused value. The first answer not to go on stops everything, and a failure while
 * reading stops before any control is looked at.
 */
#include "module/common/InputChecks/ConfiguredInputChecks.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <optional>
#include <vector>

namespace {

using platform::db::Value;

// One configured rule: control is an object name looked up among the form's children, promptKind
// picks the dialog in goOn, and prompt is kept untrimmed.
struct InputRule {
    QString control;
    QStringList refusedValues;  // trimmed; "" for the empty value
    QString promptKind;
    QString prompt;
};

// Splits on ',' and trims each part; "null" in any case becomes the empty string, so "A, null"
// gives {"A", ""} and a blank control is refused too. Duplicates are kept.
QStringList refusedValues(const QString& list) {
    QStringList values;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString value = part.trimmed();
        values << (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ? QString() : value);
    }
    // An empty list refuses the empty value alone; split gives it as {""}.
    return values;
}

std::vector<InputRule> readRules(const QString& systemCode, const QString& formClass, const QString& operation) {
    // The three keys are bound as parameters, so their text never becomes part of the statement.
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select * from XT_MKKJJC where XTDM00=:XTDM00 and RQLMC0=:RQLMC0 and YWCZMC=:YWCZMC and SFYX00='1'"
                 " order by JCSXH0,KJJCID");
    query.setParam("XTDM00", Value(systemCode));
    query.setParam("RQLMC0", Value(formClass));
    query.setParam("YWCZMC", Value(operation));
    std::vector<InputRule> rules;
    // KJNAME and TSCZLB are trimmed so stray spaces in the table still match an object name and a
    // kind; the prompt text is taken as stored.
    for (query.open(); !query.eof(); query.next())
        rules.push_back({query.asString("KJNAME").trimmed(), refusedValues(query.asString("JZQZLB")),
                         query.asString("TSCZLB").trimmed(), query.asString("JZTSXX")});
    return rules;
}

// The text a control shows, for the kinds of control a rule may name.
std::optional<QString> shownText(const QWidget& control) {
    // Each cast is tried in turn. Date-only and time-only edits derive from QDateTimeEdit and are
    // covered by the last cast, which reads the displayed text rather than a date value.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control)) return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&control)) return rich->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText();
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(&control)) return date->text();
    // Any other widget gives no text, and its rule is skipped for that widget.
    return std::nullopt;
}

// Whether the user lets the operation go on past this rule's prompt.
bool goOn(const InputRule& rule) {
    const QString question = rule.prompt + QStringLiteral("，要继续操作吗？");
    // Kinds are compared as exact strings after the trim in readRules; an empty or unknown kind
    // falls through to the warning and always refuses.
    if (rule.promptKind == QLatin1String("2")) return AskYesNo(question);
    if (rule.promptKind == QLatin1String("1")) return ConfirmOkCancel(question);
    ShowWarning(rule.prompt);
    return false;
}

// Each control of the rule's name holding a refused value is prompted once.
bool passes(QWidget& form, const InputRule& rule) {
    // findChildren with an empty name returns every child widget, so a rule without a control name
    // is skipped here instead of testing the whole form.
    if (rule.control.isEmpty()) return true;
    for (QWidget* control : form.findChildren<QWidget*>(rule.control)) {
        // A disabled control is never prompted, even when it holds a refused value.
        if (!control->isEnabled()) continue;
        const std::optional<QString> text = shownText(*control);
        if (!text) continue;
        for (const QString& refused : rule.refusedValues) {
            // The control's text is trimmed and compared ignoring case, so a text of only spaces
            // equals the "" entry and is refused.
            if (text->trimmed().compare(refused, Qt::CaseInsensitive) != 0) continue;
            control->setFocus();
            if (!goOn(rule)) return false;
            // After one match the other refused values are not tried, so a control is prompted at
            // most once per rule even when the list repeats a value; the next control of the same
            // name is still checked.
            break;
        }
    }
    return true;
}

}  // namespace

bool PassesConfiguredInputChecks(QWidget& form, const QString& systemCode, const QString& formClass,
                                 const QString& operation) {
    std::vector<InputRule> rules;
    // Only reading the rules is caught here; the checks below run outside this try.
    try {
        rules = readRules(systemCode, formClass, operation);
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("进行'") + operation + QStringLiteral("'的动态校验输入时出错，错误信息：")
                  + QString::fromUtf8(error.what()));
        return false;
    }
    // Rules run in database order and the loop stops at the first false, so later rules are never
    // prompted.
    for (const InputRule& rule : rules)
        if (!passes(form, rule)) return false;
    return true;
}
