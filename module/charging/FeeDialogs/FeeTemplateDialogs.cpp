/*
 * Fee template dialogs and their entry points. SaveOrderAsFeeTemplate reads and checks an order's
 * fee lines before any widget appears, then runs TfrmFeeTemplateSave, whose save button hands a
 * draft to SaveFeeTemplate. PickFeeTemplate runs TfrmFeeTemplatePick, where a BoundList keyed on
 * MBID00 holds the department's templates and each change of current row reloads the lines grid.
 * use() rereads the current template's lines and keeps them as text for Result(). Both forms show
 * data only after Start, which is handed to ExecStartedForm as a callback.
 */
#include "module/charging/FeeDialogs/FeeTemplateDialogs.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/charging/FeeDialogs/FeeTemplates.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModalForm.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::db::Params;
using platform::db::Value;
using platform::ui::Column;
using platform::ui::named;

// Builds widgets only; the grid stays empty until Start runs.
TfrmFeeTemplateSave::TfrmFeeTemplateSave(qint64 department, qint64 operatorId, std::vector<ChargeCount> lines,
                                         QWidget* parent)
    : TBaseDLLForm(parent), department_(department), operatorId_(operatorId), lines_(std::move(lines)) {
    setWindowTitle(QStringLiteral("存为模板"));
    resize(480, 360);
    lblName = named(new QLabel(QStringLiteral("模板名称"), pnlBaseFormContainer), "lblName");
    edtName = named(new QLineEdit(pnlBaseFormContainer), "edtName");
    edtName->setMaxLength(20);  // SS_FYMB00.MBMC00 holds 60 bytes
    lblName->setBuddy(edtName);
    grdLines = named(new QTableWidget(0, 4, pnlBaseFormContainer), "grdLines");
    grdLines->setHorizontalHeaderLabels(
        {QStringLiteral("项目号"), QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("数量")});
    grdLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    btnSave = named(new QPushButton(QStringLiteral("保存(&S)"), pnlBaseFormContainer), "btnSave");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), pnlBaseFormContainer), "btnCancel");
    // With auto-default off, a focused button does not become the dialog's default button for
    // Enter.
    for (QPushButton* button : {btnSave, btnCancel}) button->setAutoDefault(false);

    auto* name = new QHBoxLayout;
    name->addWidget(lblName);
    name->addWidget(edtName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->addLayout(name);
    root->addWidget(grdLines, 1);
    root->addLayout(buttons);

    // Only a successful save closes the dialog, so a refusal leaves the typed name in place.
    connect(btnSave, &QPushButton::clicked, this, Guarded([this] { save(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFeeTemplateSave::Start() {
    // Clearing first lets Start run again without doubling rows.
    grdLines->setRowCount(0);
    for (const ChargeCount& line : lines_) {
        // One query per line; an item missing from BM_YYSFXM still gets a row with its number and
        // count and an empty name and unit.
        const auto item = OpenNewQuery(QStringLiteral("select XMMC00, DW0000 from BM_YYSFXM where SFXMID = :SFXMID"),
                                       {{"SFXMID", Value(line.item)}});
        const int row = grdLines->rowCount();
        grdLines->insertRow(row);
        const QString texts[] = {QString::number(line.item), item->eof() ? QString() : item->asString("XMMC00"),
                                 item->eof() ? QString() : item->asString("DW0000"), FormatChargeCount(line.count)};
        for (int column = 0; column < 4; ++column) grdLines->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    FocusControl(*this, edtName);
}

void TfrmFeeTemplateSave::save() {
    // The name goes in untrimmed; SaveFeeTemplate trims it and refuses a blank or already used
    // name.
    const writing::Outcome saved = SaveFeeTemplate({department_, operatorId_, edtName->text(), lines_});
    writing::Show(saved);
    if (saved.ok) accept();
}

TfrmFeeTemplatePick::TfrmFeeTemplatePick(qint64 department, QWidget* parent)
    : TBaseDLLForm(parent), department_(department) {
    setWindowTitle(QStringLiteral("模板引用"));
    resize(640, 420);
    grdTemplates = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdTemplates");
    grdLines = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdLines");
    for (platform::ui::DataGrid* grid : {grdTemplates, grdLines}) {
        grid->setReadOnly(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    grdTemplates->setColumns({Column("MBMC00", "模板名称", 150).asReadOnly(),
                              Column("CZYXM0", "创建人", 70).asReadOnly(),
                              Column("CZRQ00", "创建时间", 130).asReadOnly()});
    grdLines->setColumns({Column("SFXMMC", "收费项目", 180).asReadOnly(), Column("DW0000", "单位", 50).asReadOnly(),
                          Column("SFSL00", "数量", 60).asReadOnly()});
    btnUse = named(new QPushButton(QStringLiteral("引用(&O)"), pnlBaseFormContainer), "btnUse");
    btnDelete = named(new QPushButton(QStringLiteral("删除(&D)"), pnlBaseFormContainer), "btnDelete");
    btnCancel = named(new QPushButton(QStringLiteral("退出(&X)"), pnlBaseFormContainer), "btnCancel");
    for (QPushButton* button : {btnUse, btnDelete, btnCancel}) button->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(grdTemplates, 1);
    lists->addWidget(grdLines, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnUse);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->addLayout(lists, 1);
    root->addLayout(buttons);

    // templates_ is created before the signals below are connected because showLines and use read
    // its current row.
    templates_ = std::make_unique<BoundList>(*this, *grdTemplates, QStringLiteral("MBID00"));
    connect(grdTemplates, &platform::ui::DataGrid::currentRowChanged, this, Guarded([this] { showLines(); }));
    // Activating a row uses that template, the same as the use button.
    connect(grdTemplates, &platform::ui::DataGrid::rowActivated, this, Guarded([this] { use(); }));
    connect(btnUse, &QPushButton::clicked, this, Guarded([this] { use(); }));
    connect(btnDelete, &QPushButton::clicked, this, Guarded([this] { remove(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFeeTemplatePick::~TfrmFeeTemplatePick() = default;

void TfrmFeeTemplatePick::Start() {
    Params params;
    templates_->open(FeeTemplatesSql(department_, params), params);
    // Fills the lines grid for the template that is current once the list is open.
    showLines();
}

void TfrmFeeTemplatePick::showLines() {
    // The lines data set is made and bound to grdLines on the first call; later calls reopen it
    // for the new template.
    if (!lines_) {
        lines_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdLines->setDataSet(lines_.get());
    }
    Params params;
    OpenDataSet(*lines_, FeeTemplateLinesSql(templates_->current("MBID00").asInt(), params), params);
    grdLines->refresh();
}

void TfrmFeeTemplatePick::use() {
    // A current row below 0 means no template row is current, as in an empty list.
    if (templates_->currentRow() < 0) {
        ShowInfo(QStringLiteral("请选择一个模板！"));
        return;
    }
    // Lines are reread from the database, not taken from grdLines, so the result is what is stored
    // now.
    const std::vector<ChargeCount> lines = FeeTemplateLines(templates_->current("MBID00").asInt());
    // An empty template is refused and the dialog stays open, so result_ is never empty when use
    // accepts.
    if (lines.empty()) {
        ShowWarning(QStringLiteral("该模板没有收费项目！"));
        return;
    }
    // Example: lines (101, 2) and (205, 1.5) give "101=2,205=1.5".
    result_ = FormatChargeSheet(lines);
    accept();
}

void TfrmFeeTemplatePick::remove() {
    if (templates_->currentRow() < 0) return;
    const QString name = templates_->current("MBMC00").asQString();
    if (!AskYesNo(QStringLiteral("您确定要删除模板“%1”吗？").arg(name))) return;
    // Passing the department limits the delete to this department's template; one already gone is
    // refused.
    const writing::Outcome deleted = DeleteFeeTemplate(templates_->current("MBID00").asInt(), department_);
    writing::Show(deleted);
    // The list is refreshed after the outcome is shown whether or not the delete succeeded, and
    // the lines then follow the new current row.
    templates_->refresh();
    showLines();
}

bool SaveOrderAsFeeTemplate(qint64 order, QWidget* parent) {
    std::vector<ChargeCount> lines;
    // If the guarded read fails, no dialog opens and false is returned.
    if (!RunGuarded([&] { lines = OrderFeeLines(order); })) return false;
    // The check runs before the dialog, so an order without usable lines gets a message instead of
    // an empty form.
    const writing::Check usable = FeeTemplateLinesCheck(lines);
    if (!usable.ok()) {
        writing::Show(usable);
        return false;
    }
    // The session's department and operator become the template's KSBH00 and CZY000.
    TfrmFeeTemplateSave dialog(Session().DepartmentId, Session().OperatorId, std::move(lines), parent);
    return ExecStartedForm(dialog, [&] { dialog.Start(); });
}

QString PickFeeTemplate(QWidget* parent) {
    TfrmFeeTemplatePick dialog(Session().DepartmentId, parent);
    // Anything but an accepted dialog yields an empty string.
    return ExecStartedForm(dialog, [&] { dialog.Start(); }) ? dialog.Result() : QString();
}
