/*
 * Scans a form's editable text widgets for the session's forbidden words before a query opens, and
 * stops the caller with SilentAbort on the first hit. Only QLineEdit, QPlainTextEdit and QTextEdit
 * count, and only when they are not read-only; every other widget is skipped.
 */
#include "module/framework/EditGuard.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace {

// The editable text of a line or text edit; null for anything else.
std::optional<QString> editableText(QWidget& widget) {
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        if (!line->isReadOnly()) return line->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
        if (!plain->isReadOnly()) return plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(&widget)) {
        if (!rich->isReadOnly()) return rich->toPlainText();
    }
    return std::nullopt;
}

}  // namespace

void CheckEditGuard(TBaseDLLForm& form) {
    const SessionContext& session = Session();
    // Only the exact text "1" turns the guard on; any other value, blank included, returns at
    // once.
    if (session.EditGuardLevel != QStringLiteral("1")) return;
    const QList<QWidget*> widgets = form.findChildren<QWidget*>();
    // Words form the outer loop, so each word in list order is tried against every widget in turn;
    // the widget reported is the first one that holds the earliest listed word that occurs
    // anywhere.
    for (const QString& word : session.ForbiddenWords) {
        for (QWidget* widget : widgets) {
            const std::optional<QString> text = editableText(*widget);
            if (!text) continue;
            const QString trimmed = text->trimmed();
            if (trimmed.isEmpty() || !trimmed.contains(word, Qt::CaseInsensitive)) continue;
            ShowInfo(QStringLiteral("编辑框中含有非法字符"));
            // Focus is moved only to a widget that can take it; a hidden or disabled one still
            // triggers the abort.
            if (widget->isEnabled() && widget->isVisible()) widget->setFocus();
            throw SilentAbort();
        }
    }
}
