#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace host {

class MainWindow;

// One line per named control of a form and of its actions, in the order of
// the object tree: "objectName<TAB>class<TAB>caption". Function rights and
// required-field settings name controls by these objectNames.
QStringList describeControls(QWidget& form);

// Opens the action, and describes the form the module docked into its page.
// Answers false, with the texts of the dialogs shown instead in lines, when
// no form was docked.
bool listActionControls(MainWindow& window, const QString& action, QStringList& lines);

}  // namespace host
