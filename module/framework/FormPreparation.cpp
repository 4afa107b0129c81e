/*
 * Styles a form's or frame's controls, picking colours, skin and visibility by widget kind from
 * the session and the data module. PrepareFormControls walks all child widgets once. ApplySkin
 * swaps the Qt style of buttons, group boxes and item views, using one cached QStyle per name. A
 * static list of extra preparation steps, filled by AddFormPreparationStep, is run in registration
 * order by RunFormPreparationSteps.
 */
#include "module/framework/FormPreparation.h"

#include <algorithm>
#include <vector>

#include "module/framework/HostParameters.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/ui/BgrColor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace {

// Colours are invalid before the first session: the style's own then stay.
void setRoleColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    // An invalid colour leaves the widget's palette untouched, so no role is set to an undefined
    // colour.
    if (!color.isValid()) return;
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

void prepareTable(QTableView& view, const SessionColors& colors) {
    const QString kind = view.property("gridKind").toString();
    // Only these two grid kinds get a single base colour; any other table gets alternating rows.
    if (kind == QStringLiteral("DBGridEh") || kind == QStringLiteral("DBGrid")) {
        setRoleColor(view, QPalette::Base, kind == QStringLiteral("DBGrid") ? colors.dbGridOrig : colors.dbGridEh);
        return;
    }
    const TDLLDM* dm = Module().dataModule.get();
    // While a data module exists, its RowColor for rows 0 and 1 wins over the session's cxGrid
    // colours.
    setRoleColor(view, QPalette::Base, dm != nullptr ? dm->RowColor(0) : colors.cxGridDouble);
    setRoleColor(view, QPalette::AlternateBase, dm != nullptr ? dm->RowColor(1) : colors.cxGridSingle);
    view.setAlternatingRowColors(true);
}

void prepareLineEdit(QLineEdit& edit, const SessionColors& colors) {
    if (edit.isReadOnly()) setRoleColor(edit, QPalette::Base, colors.readOnlyEdit);
    // This runs after the read-only rule, so a read-only edit tagged 999 ends up with the input
    // colour.
    if (edit.property("tag").toInt() == 999) setRoleColor(edit, QPalette::Base, colors.inputEdit);
}

bool isHelpButton(const QToolButton& button) {
    const QAction* action = button.defaultAction();
    const auto named = [](const QObject& o, const QString& text) {
        return o.objectName() == QStringLiteral("TBtnHelp") || text.contains(QStringLiteral("帮助("));
    };
    // The button matches either by its own name or caption or by those of its default action.
    return named(button, button.text()) || (action != nullptr && named(*action, action->text()));
}

void hideHelpButton(QToolButton& button) {
    // Hiding the default action hides every widget that shows that action, not only this button.
    if (QAction* action = button.defaultAction())
        action->setVisible(false);
    else
        button.hide();
}

QStyle* styleNamed(const QString& name) {
    // Styles are cached by lower-cased name, nulls included, so an unknown name is tried once and
    // then answers null from the cache.
    static QHash<QString, QStyle*> styles;
    const QString key = name.toLower();
    if (!styles.contains(key)) {
        QStyle* style = QStyleFactory::create(name);
        // Each created style is a child of the application, so it lives as long as the
        // application.
        if (style != nullptr) style->setParent(qApp);
        styles.insert(key, style);
    }
    return styles.value(key);
}

void setSkin(QWidget& form, QStyle* style) {
    // Only buttons, group boxes and item views get the style; a null style returns them to the
    // application's style.
    for (QWidget* w : form.findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractItemView*>(w))
            w->setStyle(style);
}

}  // namespace

QString ClassNameOf(const QObject& object) {
    // The part after the last colon: "ns::TFormA" gives "TFormA"; a name with no colon gives
    // lastIndexOf -1, hence mid(0), the whole name.
    const QString name = QString::fromLatin1(object.metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

QColor FormBackColor() {
    if (GetPersonalSetting(QStringLiteral("XT_USEBACKCOLOR"), QStringLiteral("N")) == QStringLiteral("Y")) {
        // A personal colour that parses is used; if it does not parse, the session colour below
        // applies.
        if (auto own = platform::ui::parseBgrColor(GetPersonalSetting(QStringLiteral("XT_BACKCOLOR"), QString())))
            return *own;
    }
    return Session().Colors.formBack;
}

void ApplyWindowColor(QWidget& widget, const QColor& color) {
    setRoleColor(widget, QPalette::Window, color);
    // The background is filled only for a valid colour, so with none the parent shows through.
    widget.setAutoFillBackground(color.isValid());
}

void PrepareFormControls(QWidget& form) {
    const SessionColors& colors = Session().Colors;
    // The else-if chain gives each widget only its first matching kind; tree views are tested
    // before table views.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (auto* tree = qobject_cast<QTreeView*>(w)) {
            setRoleColor(*tree, QPalette::Base, colors.treeView);
            tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            prepareTable(*table, colors);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            prepareLineEdit(*edit, colors);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->setTabShape(QTabWidget::Triangular);
        } else if (auto* tool = qobject_cast<QToolButton*>(w); tool != nullptr && isHelpButton(*tool)) {
            hideHelpButton(*tool);
        }
    }
    // An empty skin name leaves every control's style as it is.
    if (!Module().skinName.isEmpty()) ApplySkin(form, Module().skinName);
}

namespace {

std::vector<FormPreparationStep>& preparationSteps() {
    // Function-local static: the list exists from its first use and is shared by every form in the
    // module.
    static std::vector<FormPreparationStep> steps;
    return steps;
}

}  // namespace

void AddFormPreparationStep(FormPreparationStep step) {
    auto& steps = preparationSteps();
    // Duplicates are recognised by function pointer; each step keeps the place of its first
    // registration.
    if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
}

void RunFormPreparationSteps(QWidget& form) {
    for (FormPreparationStep step : preparationSteps()) step(form);
}

bool ApplySkin(QWidget& form, const QString& styleName) {
    if (styleName.isEmpty()) {
        setSkin(form, nullptr);
        return true;
    }
    QStyle* style = styleNamed(styleName);
    // An unknown style name changes nothing on the form.
    if (style == nullptr) return false;
    setSkin(form, style);
    return true;
}
