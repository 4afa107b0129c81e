/*
 * Lists the captions of the form's empty required line edits and combo boxes, as configured per
 * form in an INI file beside the host program, and focuses the first of them.
 */
#include "module/common/RequiredInputs.h"

#include "module/framework/HostProgramFolder.h"
#include "platform/ini/IniFile.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QWidget>

namespace {

// The text a required control holds; std::nullopt for a control the check
// does not look at.
std::optional<QString> controlText(const QWidget& widget) {
    // A QLineEdit subclass also matches this first cast.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->currentText();
    return std::nullopt;
}

}  // namespace

QString CheckRequiredInputs(QWidget& form) {
    const auto ini =
        platform::ini::IniFile::load(QDir(HostProgramFolder()).filePath(QStringLiteral("ssmzsetfocus.INI")));
    // Without the file nothing is required: the result is empty and the focus is left as it is.
    if (!ini) return {};
    const QString captionSection = form.objectName() + QStringLiteral("OBJECT-CAPTION");
    const QString emptySection = form.objectName() + QStringLiteral("EMPTY");

    QString missing;
    QWidget* firstMissing = nullptr;
    // findChildren searches recursively, so controls inside panels count too, in child order.
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // Unnamed widgets are parts of other controls (the edit inside a combo box).
        if (widget->objectName().isEmpty()) continue;
        const std::optional<QString> text = controlText(*widget);
        if (!text || !text->trimmed().isEmpty()) continue;
        // Keys are upper-case control names; a control without a caption is never required.
        const QString caption = ini->value(captionSection, widget->objectName().toUpper(), {});
        if (caption.isEmpty() || ini->value(emptySection, caption, QStringLiteral("Y")) != QLatin1String("N")) continue;
        missing += QLatin1Char(' ') + caption + QLatin1Char(',');
        if (firstMissing == nullptr) firstMissing = widget;
    }
    if (firstMissing != nullptr && firstMissing->isEnabled()) firstMissing->setFocus();
    // Drops the trailing comma, so captions A and B give " A, B".
    missing.chop(missing.isEmpty() ? 0 : 1);
    return missing;
}
