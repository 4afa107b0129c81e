#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace platform::ui {

// Edits a cell with a combo of fixed texts. By default the combo also takes
// typed text, so a stored value missing from the list is kept, not
// replaced; with pickOnly it offers the texts alone, and a character of
// keys[i] pressed in it picks items[i].
class DataGridPickList : public QStyledItemDelegate {
    Q_OBJECT
public:
    DataGridPickList(QStringList items, bool pickOnly, QStringList keys, QObject* parent);

    const QStringList& items() const { return items_; }
    bool pickOnly() const { return pickOnly_; }
    const QStringList& keys() const { return keys_; }

    // The item a typed character picks; empty when none does.
    QString itemForKey(const QString& typed) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList items_;
    bool pickOnly_;
    QStringList keys_;
};

}  // namespace platform::ui
