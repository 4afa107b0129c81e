#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolBar;
class QWidget;

// Building a form's controls: every control carries its component name (its
// objectName), by which function rights, stored layouts and required-field
// settings find it, so it is given where the control is made.
namespace platform::ui {

class DataGrid;

template <class Widget>
Widget* named(Widget* widget, const QString& componentName) {
    widget->setObjectName(componentName);
    return widget;
}

QLineEdit* newLineEdit(QWidget* parent, const QString& componentName, bool readOnly = false);
// A form's tool bar: its buttons show their captions only.
QToolBar* newToolBar(QWidget* parent, const QString& componentName);
// A date field as the forms show dates, "yyyy-MM-dd", with a calendar to pick from.
QDateEdit* newDateEdit(QWidget* parent, const QString& componentName);
QLabel* newCaption(QWidget* parent, const QString& text);
QPushButton* newPushButton(QWidget* parent, const QString& componentName, const QString& caption);
// A grid of records: a click picks the whole row.
DataGrid* newRowGrid(QWidget* parent, const QString& componentName);
// A drop-down list holding items.
QComboBox* newComboBox(QWidget* parent, const QString& componentName, const QStringList& items = {});
// Keeps the field at least wide enough to show widestText whole in its own
// font, however narrow its layout would squeeze it (dates, numbers, names).
void fitWidthTo(QLineEdit& edit, const QString& widestText);

// The caption at (row, column) and the field beside it, spanning span
// columns; answers the field. The caption belongs to the layout's widget.
QWidget* addCaptioned(QGridLayout& grid, int row, int column, const QString& caption, QWidget* field, int span = 1);
// The same with a layout (a field and its unit, a field and a box) as the field.
void addCaptioned(QGridLayout& grid, int row, int column, const QString& caption, QLayout* fields, int span = 1);

// A tool bar button of the form, e.g. addToolAction(bar, "TBtnSave", "保存(&S)").
QAction* addToolAction(QToolBar& bar, const QString& componentName, const QString& caption);

}  // namespace platform::ui
