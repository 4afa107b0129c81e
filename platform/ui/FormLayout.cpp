#include "platform/ui/FormLayout.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace platform::ui {

QLineEdit* newLineEdit(QWidget* parent, const QString& componentName, bool readOnly) {
    auto* edit = named(new QLineEdit(parent), componentName);
    edit->setReadOnly(readOnly);
    return edit;
}

QLabel* newCaption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QWidget* addCaptioned(QGridLayout& grid, int row, int column, const QString& caption, QWidget* field, int span) {
    grid.addWidget(newCaption(grid.parentWidget(), caption), row, column);
    grid.addWidget(field, row, column + 1, 1, span);
    return field;
}

void addCaptioned(QGridLayout& grid, int row, int column, const QString& caption, QLayout* fields, int span) {
    grid.addWidget(newCaption(grid.parentWidget(), caption), row, column);
    grid.addLayout(fields, row, column + 1, 1, span);
}

QAction* addToolAction(QToolBar& bar, const QString& componentName, const QString& caption) {
    QAction* action = bar.addAction(caption);
    action->setObjectName(componentName);
    return action;
}

}  // namespace platform::ui
