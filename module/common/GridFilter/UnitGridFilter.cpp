/*
 * Builds and runs the filter dialog of one grid: a table of line editors, with one combo or edit
 * widget per cell, and a list of the scope's templates. FormCreate fills the template list and
 * starts from the grid's present filter, else the default template, else one blank line. Lines and
 * SetLines convert between the table and FilterLines. Template writes go through writeTemplates,
 * which reports the outcome and reloads the list. The OK path chains the check, the optional
 * template and default saves, and ApplyGridFilter, stopping at the first step that fails or is
 * cancelled.
 */
#include "module/common/GridFilter/UnitGridFilter.h"

#include "module/common/GridFilter/FilterLineCheck.h"
#include "module/common/GridFilter/FilterTemplateStore.h"
#include "module/common/GridFilter/GridFilter.h"
#include "module/framework/MessageDialogs.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum LineColumn { FieldColumn, OpColumn, ValueColumn, RelationColumn };

// Auto-default is off for each button made here, so no button becomes the dialog's default and
// Enter in a value cell does not press one.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// When current is not among the items, the index is -1 and the combo shows nothing selected; Lines
// then reads an empty text for it.
QComboBox* makeCombo(const QStringList& items, const QString& current) {
    auto* combo = new QComboBox;
    combo->addItems(items);
    combo->setCurrentIndex(static_cast<int>(items.indexOf(current)));
    return combo;
}

}  // namespace

TfrmGridFilter::TfrmGridFilter(platform::ui::DataGrid& grid, FilterTemplateStore& store)
    : grid_(grid), store_(store) {
    setObjectName(QStringLiteral("frmGridFilter"));
    setWindowTitle(QStringLiteral("数据过滤设置"));

    // Four columns in LineColumn order; the cell widgets are added per row by addLine.
    grdLines_ = new QTableWidget(0, 4, pnlBaseFormContainer);
    grdLines_->setObjectName(QStringLiteral("grdLines"));
    grdLines_->setHorizontalHeaderLabels(
        {QStringLiteral("列名"), QStringLiteral("条件"), QStringLiteral("列值"), QStringLiteral("关系")});
    grdLines_->horizontalHeader()->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
    grdLines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLines_->setSelectionMode(QAbstractItemView::SingleSelection);
    btnAddLine_ = makeButton(pnlBaseFormContainer, "btnAddLine", QStringLiteral("增加"));
    btnDeleteLine_ = makeButton(pnlBaseFormContainer, "btnDeleteLine", QStringLiteral("删除"));
    chkSaveAsTemplate_ = new QCheckBox(QStringLiteral("同时存为模板"), pnlBaseFormContainer);
    chkSaveAsTemplate_->setObjectName(QStringLiteral("chkSaveAsTemplate"));
    chkSetDefault_ = new QCheckBox(QStringLiteral("同时设为默认过滤条件"), pnlBaseFormContainer);
    chkSetDefault_->setObjectName(QStringLiteral("chkSetDefault"));

    auto* templates = new QGroupBox(QStringLiteral("过滤模板"), pnlBaseFormContainer);
    templates->setObjectName(QStringLiteral("gbxTemplates"));
    lstTemplates_ = new QListWidget(templates);
    lstTemplates_->setObjectName(QStringLiteral("lstTemplates"));
    btnLoadTemplate_ = makeButton(templates, "btnLoadTemplate", QStringLiteral("调用模板"));
    btnSaveTemplate_ = makeButton(templates, "btnSaveTemplate", QStringLiteral("保存模板"));
    btnRenameTemplate_ = makeButton(templates, "btnRenameTemplate", QStringLiteral("重命名"));
    btnDeleteTemplate_ = makeButton(templates, "btnDeleteTemplate", QStringLiteral("删除模板"));
    auto* templateButtons = new QHBoxLayout;
    for (QPushButton* b : {btnLoadTemplate_, btnSaveTemplate_, btnRenameTemplate_, btnDeleteTemplate_})
        templateButtons->addWidget(b);
    auto* templateLayout = new QVBoxLayout(templates);
    templateLayout->addWidget(lstTemplates_, 1);
    templateLayout->addLayout(templateButtons);

    btnOK_ = makeButton(pnlBaseFormContainer, "btnOK", QStringLiteral("确定"));
    btnRestore_ = makeButton(pnlBaseFormContainer, "btnRestore", QStringLiteral("还原"));
    btnCancel_ = makeButton(pnlBaseFormContainer, "btnCancel", QStringLiteral("取消"));

    auto* lineButtons = new QVBoxLayout;
    lineButtons->addWidget(btnAddLine_);
    lineButtons->addWidget(btnDeleteLine_);
    lineButtons->addStretch();
    auto* linesRow = new QHBoxLayout;
    linesRow->addWidget(grdLines_, 1);
    linesRow->addLayout(lineButtons);
    auto* options = new QHBoxLayout;
    options->addWidget(chkSaveAsTemplate_);
    options->addWidget(chkSetDefault_);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnOK_, btnRestore_, btnCancel_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->addLayout(linesRow, 3);
    layout->addLayout(options);
    layout->addWidget(templates, 2);
    layout->addLayout(buttons);

    connect(btnAddLine_, &QPushButton::clicked, this, Guarded([this] { TBtnAddLineClick(); }));
    connect(btnDeleteLine_, &QPushButton::clicked, this, Guarded([this] { TBtnDeleteLineClick(); }));
    connect(btnOK_, &QPushButton::clicked, this, Guarded([this] { TBtnOKClick(); }));
    connect(btnRestore_, &QPushButton::clicked, this, Guarded([this] { TBtnRestoreClick(); }));
    // Cancel closes without touching the grid's filter or the templates.
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLoadTemplate_, &QPushButton::clicked, this, Guarded([this] { TBtnLoadTemplateClick(); }));
    connect(lstTemplates_, &QListWidget::itemDoubleClicked, this, Guarded([this] { TBtnLoadTemplateClick(); }));
    connect(btnSaveTemplate_, &QPushButton::clicked, this, Guarded([this] { TBtnSaveTemplateClick(); }));
    connect(btnRenameTemplate_, &QPushButton::clicked, this, Guarded([this] { TBtnRenameTemplateClick(); }));
    connect(btnDeleteTemplate_, &QPushButton::clicked, this, Guarded([this] { TBtnDeleteTemplateClick(); }));
    resize(640, 480);
}

// Lines are sought in this order: the grid's applied filter, then the default template's lines,
// then one blank equal/and line, so the table is never empty at the start.
void TfrmGridFilter::FormCreate() {
    reloadTemplates();
    FilterLines lines = GridFilterLines(grid_);
    if (lines.isEmpty())
        if (const std::optional<FilterTemplate> preset = store_.defaultTemplate()) lines = store_.lines(preset->id);
    if (lines.isEmpty()) lines.append({{}, {}, kOpEqual, {}, kRelationAnd});
    SetLines(lines);
}

FilterLines TfrmGridFilter::Lines() const {
    FilterLines lines;
    for (int row = 0; row < grdLines_->rowCount(); ++row) {
        // The casts rely on addLine having put these widget types in every cell of every row.
        const auto* field = static_cast<QComboBox*>(grdLines_->cellWidget(row, FieldColumn));
        const auto* op = static_cast<QComboBox*>(grdLines_->cellWidget(row, OpColumn));
        const auto* value = static_cast<QLineEdit*>(grdLines_->cellWidget(row, ValueColumn));
        const auto* relation = static_cast<QComboBox*>(grdLines_->cellWidget(row, RelationColumn));
        // The field name comes from the item data and the caption from the shown text; with no
        // field chosen, both are empty.
        lines.append({field->currentData().toString(), field->currentIndex() >= 0 ? field->currentText() : QString(),
                      op->currentText(), value->text(), relation->currentText()});
    }
    return lines;
}

void TfrmGridFilter::SetLines(const FilterLines& lines) {
    grdLines_->setRowCount(0);
    for (const FilterLine& line : lines) addLine(line);
}

void TfrmGridFilter::addLine(const FilterLine& line) {
    const int row = grdLines_->rowCount();
    grdLines_->insertRow(row);

    // Offers only the grid's visible columns, in screen order, each carrying its field name as
    // item data.
    auto* field = new QComboBox;
    for (const int column : grid_.columnsInScreenOrder())
        if (grid_.isColumnVisible(column))
            field->addItem(grid_.columnCaption(column), grid_.columnDef(column).field);
    // MatchFixedString compares the field name ignoring case.
    int current = field->findData(line.field, Qt::UserRole, Qt::MatchFixedString);
    // A template may name a column that is hidden now; its line stays as stored.
    if (current < 0 && !line.field.isEmpty()) {
        // Shown by its stored caption, or by the field name when the template has none.
        field->addItem(line.fieldCaption.isEmpty() ? line.field : line.fieldCaption, line.field);
        current = field->count() - 1;
    }
    // Stays -1 for a blank field, leaving the combo empty.
    field->setCurrentIndex(current);

    auto* value = new QLineEdit(line.value);
    grdLines_->setCellWidget(row, FieldColumn, field);
    grdLines_->setCellWidget(row, OpColumn, makeCombo(FilterOperators(), line.op));
    grdLines_->setCellWidget(row, ValueColumn, value);
    grdLines_->setCellWidget(row, RelationColumn,
                             makeCombo({kRelationAnd, kRelationOr}, line.relation == kRelationOr ? kRelationOr
                                                                                                 : kRelationAnd));
}

void TfrmGridFilter::TBtnAddLineClick() {
    addLine({{}, {}, kOpEqual, {}, kRelationAnd});
    // Selecting the new row makes it the target of a following delete.
    grdLines_->selectRow(grdLines_->rowCount() - 1);
}

void TfrmGridFilter::TBtnDeleteLineClick() {
    const int row = grdLines_->currentRow();
    // With no current row, nothing is removed.
    if (row >= 0) grdLines_->removeRow(row);
}

void TfrmGridFilter::TBtnOKClick() {
    const FilterLines lines = Lines();
    if (!CheckFilterLines(lines)) return;
    // A template saved here stays saved even if the default save then stops the path; the dialog
    // stays open on any false answer.
    if (chkSaveAsTemplate_->isChecked() && !saveTemplate(lines)) return;
    if (chkSetDefault_->isChecked() && !saveDefault(lines)) return;
    ApplyGridFilter(grid_, lines);
    accept();
}

void TfrmGridFilter::TBtnRestoreClick() {
    // Closes after clearing, so the grid shows every record and the next dialog starts from the
    // default template or a blank line.
    ClearGridFilter(grid_);
    accept();
}

void TfrmGridFilter::TBtnLoadTemplateClick() {
    // Replaces every line in the table with the template's lines; nothing happens without a
    // selected template.
    if (const qint64 id = selectedTemplate()) SetLines(store_.lines(id));
}

void TfrmGridFilter::TBtnSaveTemplateClick() {
    const FilterLines lines = Lines();
    if (CheckFilterLines(lines)) saveTemplate(lines);
}

void TfrmGridFilter::TBtnRenameTemplateClick() {
    const qint64 id = selectedTemplate();
    if (id == 0) return;
    // currentItem is non-null here because selectedTemplate answered a non-zero id; the current
    // name is offered for editing.
    const QString name = askTemplateName(lstTemplates_->currentItem()->text());
    // An empty name means cancelled or too long, and nothing is written.
    if (!name.isEmpty()) writeTemplates(QStringLiteral("模板保存成功"), [&] { store_.rename(id, name); });
}

void TfrmGridFilter::TBtnDeleteTemplateClick() {
    const qint64 id = selectedTemplate();
    if (id == 0 || !AskYesNo(QStringLiteral("确定要删除该过滤模板吗？"))) return;
    writeTemplates(QStringLiteral("模板删除成功"), [&] { store_.remove(id); });
}

QString TfrmGridFilter::askTemplateName(const QString& defaultName) {
    const QString name = InputText(QStringLiteral("请输入模板名称"), {}, defaultName);
    // A name that is too long is refused after a warning rather than cut short.
    if (IsTemplateNameTooLong(name)) {
        ShowWarning(QStringLiteral("模板名称不能大于20个字符长度！"));
        return {};
    }
    return name;
}

bool TfrmGridFilter::saveTemplate(const FilterLines& lines) {
    const QString name = askTemplateName({});
    // Cancelling the name prompt answers false, which keeps the OK path from going on.
    return !name.isEmpty() && writeTemplates(QStringLiteral("模板保存成功"), [&] { store_.save(name, lines); });
}

bool TfrmGridFilter::saveDefault(const FilterLines& lines) {
    // Keeping the earlier default is the operator's choice, not a failure.
    if (store_.defaultTemplate() && !AskYesNo(QStringLiteral("之前已设置了默认过滤条件，确定要重新设置吗？")))
        return true;
    return writeTemplates(QStringLiteral("模板保存成功"), [&] { store_.saveDefault(lines); });
}

bool TfrmGridFilter::writeTemplates(const QString& doneMessage, const std::function<void()>& write) {
    try {
        // Only DatabaseError is caught here; any other exception leaves before the list is
        // reloaded.
        write();
    } catch (const platform::db::DatabaseError& error) {
        ShowErrorDetail(QStringLiteral("保存模板出错"), QStringLiteral("错误信息") + QString::fromUtf8(error.what()));
        // Reloaded after a failure too, so the list shows what the database holds after the failed
        // write.
        reloadTemplates();
        return false;
    }
    reloadTemplates();
    ShowInfo(doneMessage);
    return true;
}

void TfrmGridFilter::reloadTemplates() {
    lstTemplates_->clear();
    // Each item keeps the template's id in its UserRole data, which selectedTemplate reads back.
    for (const FilterTemplate& t : store_.templates()) {
        auto* item = new QListWidgetItem(t.name, lstTemplates_);
        item->setData(Qt::UserRole, t.id);
    }
}

qint64 TfrmGridFilter::selectedTemplate() const {
    const QListWidgetItem* item = lstTemplates_->currentItem();
    return item != nullptr ? item->data(Qt::UserRole).toLongLong() : 0;
}
