#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace platform::ui {

// Edits a cell with a combo of fixed texts. The combo also takes typed text,
// so a stored value missing from the list is kept, not replaced.
class DataGridPickList : public QStyledItemDelegate {
    Q_OBJECT
public:
    DataGridPickList(QStringList items, QObject* parent);

    const QStringList& items() const { return items_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList items_;
};

}  // namespace platform::ui
