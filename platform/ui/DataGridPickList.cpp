/*
 * Gives a grid cell a combo box of fixed texts for editing. createEditor builds the combo,
 * setEditorData loads the cell's text into it, setModelData writes the chosen text back, and
 * eventFilter turns a typed character into a pick through itemForKey. pickOnly decides whether the
 * combo also takes free text. That in turn decides how a stored value missing from the list is
 * shown and whether an empty choice writes anything.
 */
#include "platform/ui/DataGridPickList.h"

#include <QComboBox>
#include <QKeyEvent>

namespace platform::ui {

DataGridPickList::DataGridPickList(QStringList items, bool pickOnly, QStringList keys, QObject* parent)
    : QStyledItemDelegate(parent), items_(std::move(items)), pickOnly_(pickOnly), keys_(std::move(keys)) {}

QString DataGridPickList::itemForKey(const QString& typed) const {
    // Only a single character picks. Longer text, or a key with no text, picks nothing. The first
    // key string containing the character wins, checked without case: with keys {"z1", "f2"},
    // typing "F" picks items[1]. Keys beyond the items are never read.
    if (typed.size() != 1) return {};
    for (int i = 0; i < keys_.size() && i < items_.size(); ++i)
        if (keys_.at(i).contains(typed, Qt::CaseInsensitive)) return items_.at(i);
    return {};
}

QWidget* DataGridPickList::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(!pickOnly_);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items_);
    return combo;
}

void DataGridPickList::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // A text missing from the list is kept as edit text in an editable combo; a pick-only combo
    // shows no choice, which setModelData then leaves unwritten.
    const int at = combo->findText(text);
    if (at >= 0)
        combo->setCurrentIndex(at);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

void DataGridPickList::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const auto* combo = static_cast<QComboBox*>(editor);
    // A fixed list without a choice leaves the cell as it was.
    if (!combo->isEditable() && combo->currentIndex() < 0) return;
    model->setData(index, combo->currentText(), Qt::EditRole);
}

// The view makes the delegate its editors' event filter.
bool DataGridPickList::eventFilter(QObject* watched, QEvent* event) {
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo != nullptr && event->type() == QEvent::KeyPress) {
        const QString item = itemForKey(static_cast<QKeyEvent*>(event)->text());
        if (!item.isEmpty()) {
            // Returning true swallows the key, so the combo's own type-ahead search does not also
            // move the choice.
            combo->setCurrentIndex(combo->findText(item));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace platform::ui
