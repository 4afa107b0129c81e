/*
 * Factory functions that make each form control with its parent and component name already set, so
 * no control exists without its objectName. They are joined by helpers that size line edits and
 * that place a caption with its field in a grid layout. The caption goes in column `column` and
 * the field starts at column + 1, one row high.
 */
#include "platform/ui/FormLayout.h"

#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QToolBar>

namespace platform::ui {

QLineEdit* newLineEdit(QWidget* parent, const QString& componentName, bool readOnly) {
    auto* edit = named(new QLineEdit(parent), componentName);
    edit->setReadOnly(readOnly);
    return edit;
}

QToolBar* newToolBar(QWidget* parent, const QString& componentName) {
    auto* bar = named(new QToolBar(parent), componentName);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QDateEdit* newDateEdit(QWidget* parent, const QString& componentName) {
    auto* edit = named(new QDateEdit(parent), componentName);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    // The whole date stays readable however a crowded row squeezes it.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 36);
    return edit;
}

QLabel* newCaption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QPushButton* newPushButton(QWidget* parent, const QString& componentName, const QString& caption) {
    return named(new QPushButton(caption, parent), componentName);
}

DataGrid* newRowGrid(QWidget* parent, const QString& componentName) {
    auto* grid = named(new DataGrid(parent), componentName);
    // Selecting whole rows makes a click pick the record rather than one cell.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

QComboBox* newComboBox(QWidget* parent, const QString& componentName, const QStringList& items) {
    auto* box = named(new QComboBox(parent), componentName);
    box->addItems(items);
    return box;
}

// The minimum width is the text's advance plus any text margins the caller set plus the fixed 12:
// text 80 pixels wide with margins 2 and 2 gives 96.
void fitWidthTo(QLineEdit& edit, const QString& widestText) {
    const QMargins margins = edit.textMargins();
    // The frame and the line edit's own inner margin, as QLineEdit's size hint counts them.
    constexpr int kFrameAndPadding = 12;
    edit.setMinimumWidth(edit.fontMetrics().horizontalAdvance(widestText) + margins.left() + margins.right() +
                         kFrameAndPadding);
}

QWidget* addCaptioned(QGridLayout& grid, int row, int column, const QString& caption, QWidget* field, int span) {
    // The caption is made with the widget the layout manages as its parent, then placed one column
    // before the field.
    grid.addWidget(newCaption(grid.parentWidget(), caption), row, column);
    grid.addWidget(field, row, column + 1, 1, span);
    return field;
}

void addCaptioned(QGridLayout& grid, int row, int column, const QString& caption, QLayout* fields, int span) {
    grid.addWidget(newCaption(grid.parentWidget(), caption), row, column);
    grid.addLayout(fields, row, column + 1, 1, span);
}

QAction* addToolAction(QToolBar& bar, const QString& componentName, const QString& caption) {
    // QToolBar::addAction creates the action, so its component name can only be set afterwards.
    QAction* action = bar.addAction(caption);
    action->setObjectName(componentName);
    return action;
}

}  // namespace platform::ui
