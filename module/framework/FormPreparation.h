#pragma once

#include <QColor>
#include <QString>

class QObject;
class QWidget;

// The class name a widget is known by to the host (namespace dropped).
QString ClassNameOf(const QObject& object);

// The background of the module's forms and frames: the personal colour
// XT_BACKCOLOR when XT_USEBACKCOLOR is "Y" and it is a number, else the
// session's form colour.
QColor FormBackColor();

void ApplyWindowColor(QWidget& widget, const QColor& color);

// Styles the controls of a form or frame by kind, with the session's colours
// and the module's skin:
// - tree views: XT_TREEVIEWCOLOR, never edited in place;
// - table views: alternating rows (row 0 cxDouble, row 1 cxSingle), or one
//   colour when the view's "gridKind" property is "DBGridEh"
//   (XT_DBGRIDEHCOLOR) or "DBGrid" (XT_DBGRIDORIGCOLOR);
// - line edits: read-only XT_READONLYEDITCOLOR; "tag" property 999
//   XT_INPUTEDITCOLOR;
// - tab widgets: slanted (triangular) tabs;
// - tool buttons named "TBtnHelp" or captioned with "帮助(": hidden;
// - buttons, group boxes, item views: the module's skin.
void PrepareFormControls(QWidget& form);

// Further steps every form and frame runs after PrepareFormControls. Controls
// above the framework register theirs when their first control is made (so
// it is in place before the form holding it is prepared); adding a step twice
// keeps one.
using FormPreparationStep = void (*)(QWidget& form);
void AddFormPreparationStep(FormPreparationStep step);
void RunFormPreparationSteps(QWidget& form);

// Gives the controls of one widget the skin by its Qt style name (empty: the
// application's style). An unknown name changes nothing and answers false.
bool ApplySkin(QWidget& form, const QString& styleName);
