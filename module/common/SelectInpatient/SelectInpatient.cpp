/*
 * The inpatient selection dialog shows a ward tree on the left and, on the right, a patient grid
 * filtered by category, search text, insurance number and dates. SelectInpatient builds the scope
 * from the caller's texts and runs Setup, which fills the tree, fixes the category and queries
 * once; it then answers the chosen stay's ZYID00. Each criterion change calls Requery. Requery
 * turns currentFilter, the scope and the session parameters into one bound statement for the
 * cached data set behind the grid.
 */
#include "module/common/SelectInpatient/SelectInpatient.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/interfaces/ICK/TgtICKParam.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ModalSeam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

// Lets a WardNode be stored in a QVariant on each tree item.
Q_DECLARE_METATYPE(WardNode)

using platform::ui::Column;
using platform::ui::named;

namespace {

// The item data role under which each tree item keeps its WardNode; currentFilter reads it back.
constexpr int kNodeRole = Qt::UserRole;

// Declared ahead because newNode and addNodes call each other to build nested levels.
void addNodes(QTreeWidgetItem& parent, const std::vector<WardTreeItem>& items);

// Builds the item with all its descendants; the item has no parent until the caller adds it to a
// parent item or to the tree.
QTreeWidgetItem* newNode(const WardTreeItem& item) {
    auto* node = new QTreeWidgetItem(QStringList{item.node.name});
    node->setData(0, kNodeRole, QVariant::fromValue(item.node));
    // Wards and departments look apart.
    node->setIcon(0,
                  QApplication::style()->standardIcon(item.node.isWard() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    addNodes(*node, item.children);
    return node;
}

void addNodes(QTreeWidgetItem& parent, const std::vector<WardTreeItem>& items) {
    for (const WardTreeItem& item : items) parent.addChild(newNode(item));
}

// Maps one row of the ward tree query; parentId stays empty when PRBMBH is null.
WardNode wardNodeOf(const platform::db::Query& row) {
    WardNode node;
    node.id = row.asInt("BMBH00");
    node.code = row.asString("BH0000");
    node.name = row.asString("BMMC00");
    node.kind = row.asString("BMXZ00");
    node.pinyin = row.asString("PYSM00");
    node.wubi = row.asString("WBSM00");
    if (!row.isNull("PRBMBH")) node.parentId = row.asInt("PRBMBH");
    return node;
}

// Rebuilt from the system parameters and the login session at each call.
InpatientQuerySession querySession() {
    InpatientQuerySession session;
    session.branchesKeptApart =
        GetSystemParameter(QStringLiteral("XT_SFQYBRAFYFKCZMS"), QStringLiteral("0")) == QLatin1String("1");
    session.dispensingKeepsCancelled =
        GetSystemParameter(QStringLiteral("YF_BYDCZSFXSTYD"), QStringLiteral("0")) == QLatin1String("1");
    session.loginHospital = Session().HospitalId;
    session.loginDepartment = Session().DepartmentId;
    return session;
}

}  // namespace

TfrmCommonZYBRCX::TfrmCommonZYBRCX() {
    setWindowTitle(QStringLiteral("住院病人选择"));
    resize(980, 560);
    QWidget* panel = pnlBaseFormContainer;

    tvWard = named(new QTreeWidget(panel), QStringLiteral("tvWard"));
    tvWard->setHeaderHidden(true);
    cmbCategory = platform::ui::newComboBox(panel, QStringLiteral("cmbCategory"), InpatientCategoryCaptions());
    rbName = named(new QRadioButton(QStringLiteral("姓名"), panel), QStringLiteral("rbName"));
    rbInpatientNumber = named(new QRadioButton(QStringLiteral("住院号"), panel), QStringLiteral("rbInpatientNumber"));
    rbBed = named(new QRadioButton(QStringLiteral("床位号"), panel), QStringLiteral("rbBed"));
    rbCertificate = named(new QRadioButton(QStringLiteral("社保号"), panel), QStringLiteral("rbCertificate"));
    searchKinds_ = new QButtonGroup(this);
    // Button ids are the InpatientSearchKind values, so checkedId casts straight back in
    // currentFilter.
    searchKinds_->addButton(rbName, static_cast<int>(InpatientSearchKind::Name));
    searchKinds_->addButton(rbInpatientNumber, static_cast<int>(InpatientSearchKind::InpatientNumber));
    searchKinds_->addButton(rbBed, static_cast<int>(InpatientSearchKind::Bed));
    searchKinds_->addButton(rbCertificate, static_cast<int>(InpatientSearchKind::Certificate));
    // Matches InpatientFilter's default search kind.
    rbInpatientNumber->setChecked(true);
    edtSearch = platform::ui::newLineEdit(panel, QStringLiteral("edtSearch"));
    edtYBZYH0 = platform::ui::newLineEdit(panel, QStringLiteral("edtYBZYH0"));

    pnlDischarge = named(new QWidget(panel), QStringLiteral("pnlDischarge"));
    dtpDischargeFrom = platform::ui::newDateEdit(pnlDischarge, QStringLiteral("dtpDischargeFrom"));
    dtpDischargeTo = platform::ui::newDateEdit(pnlDischarge, QStringLiteral("dtpDischargeTo"));
    pnlDispensed = named(new QWidget(panel), QStringLiteral("pnlDispensed"));
    dtpDispensedFrom = platform::ui::newDateEdit(pnlDispensed, QStringLiteral("dtpDispensedFrom"));
    dtpDispensedTo = platform::ui::newDateEdit(pnlDispensed, QStringLiteral("dtpDispensedTo"));
    // Lays out a caption, the from date, 至 and the to date in one row on owner.
    const auto datePanel = [](QWidget* owner, const QString& caption, QDateEdit* from, QDateEdit* to) {
        auto* row = new QHBoxLayout(owner);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(platform::ui::newCaption(owner, caption));
        row->addWidget(from);
        row->addWidget(platform::ui::newCaption(owner, QStringLiteral("至")));
        row->addWidget(to);
    };
    datePanel(pnlDischarge, QStringLiteral("出院日期"), dtpDischargeFrom, dtpDischargeTo);
    datePanel(pnlDispensed, QStringLiteral("摆药日期"), dtpDispensedFrom, dtpDispensedTo);

    btnQuery = named(new QPushButton(QStringLiteral("查询(&Q)"), panel), QStringLiteral("btnQuery"));
    grdPatients = named(new platform::ui::DataGrid(panel), QStringLiteral("grdPatients"));
    grdPatients->setReadOnly(true);
    grdPatients->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatients->setColumns(
        {Column("ZYH000", "住院号", 80).asReadOnly(), Column("XM0000", "姓名", 70).asReadOnly(),
         Column("XB0000", "性别", 40).asReadOnly(), Column("BRNL00", "年龄", 50).asReadOnly(),
         Column("DQBQMC", "病区", 110).asReadOnly(), Column("RYCWH0", "床位", 50).asReadOnly(),
         Column("DQKSMC", "科室", 110).asReadOnly(), Column("RYRQ00", "入院日期", 80).asReadOnly(),
         Column("BQCYRQ", "出科日期", 80).asReadOnly(), Column("BQCYSJ", "出科时间", 70).asReadOnly(),
         Column("CYRQ00", "出院日期", 80).asReadOnly(), Column("CYSJ00", "出院时间", 70).asReadOnly(),
         Column("BRZTMC", "住院状态", 80).asReadOnly(), Column("YBZYH0", "医保住院号", 100).asReadOnly()});
    lblTotal = named(new QLabel(QStringLiteral("合计"), panel), QStringLiteral("lblTotal"));
    btnOK = named(new QPushButton(QStringLiteral("确定(&Q)"), panel), QStringLiteral("btnOK"));
    btnCancel = named(new QPushButton(QStringLiteral("退出(&X)"), panel), QStringLiteral("btnCancel"));
    // With no auto-default button, Enter in a field does not press a focused button; returnPressed
    // and the event filter handle it instead.
    for (QPushButton* button : {btnQuery, btnOK, btnCancel}) button->setAutoDefault(false);

    auto* criteria = new QHBoxLayout;
    criteria->addWidget(platform::ui::newCaption(panel, QStringLiteral("病人类别")));
    criteria->addWidget(cmbCategory);
    for (QRadioButton* kind : {rbName, rbInpatientNumber, rbBed, rbCertificate}) criteria->addWidget(kind);
    criteria->addWidget(edtSearch, 1);
    criteria->addWidget(btnQuery);
    // The ward names and the typed search stay readable at the dialog's size.
    edtSearch->setMinimumWidth(140);
    tvWard->setMinimumWidth(170);
    auto* dates = new QHBoxLayout;
    dates->addWidget(platform::ui::newCaption(panel, QStringLiteral("医保住院号")));
    dates->addWidget(edtYBZYH0);
    dates->addWidget(pnlDischarge);
    dates->addWidget(pnlDispensed);
    dates->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTotal);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* list = new QWidget(panel);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(criteria);
    listLayout->addLayout(dates);
    listLayout->addWidget(grdPatients, 1);
    auto* splitter = new QSplitter(panel);
    splitter->addWidget(tvWard);
    splitter->addWidget(list);
    splitter->setStretchFactor(1, 1);
    // Initial widths of the tree and the list; only the list grows with the dialog.
    splitter->setSizes({200, 700});
    auto* root = new QVBoxLayout(panel);
    root->addWidget(splitter, 1);
    root->addLayout(buttons);

    // Sets the date panels and grid columns for the initial category before any signal is
    // connected.
    categoryChanged();
    // One guarded requery serves the tree, the search text, the query button and the insurance
    // number.
    const auto requery = Guarded([this] { Requery(); });
    connect(tvWard, &QTreeWidget::currentItemChanged, this, requery);
    connect(cmbCategory, &QComboBox::currentIndexChanged, this, Guarded([this] {
                categoryChanged();
                Requery();
            }));
    connect(edtSearch, &QLineEdit::textChanged, this, requery);
    // Switching the search kind changes nothing while the text is empty, since searchCondition is
    // only used when there is text.
    connect(searchKinds_, &QButtonGroup::idClicked, this, Guarded([this] {
                if (!edtSearch->text().trimmed().isEmpty()) Requery();
            }));
    connect(btnQuery, &QPushButton::clicked, this, requery);
    connect(edtYBZYH0, &QLineEdit::returnPressed, this, requery);
    // Enter in the search field, an activated row and OK all confirm the current row.
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { confirm(); });
    connect(grdPatients, &platform::ui::DataGrid::rowActivated, this, [this] { confirm(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Key presses in these fields pass through eventFilter.
    for (QWidget* field : {static_cast<QWidget*>(edtSearch), static_cast<QWidget*>(edtYBZYH0),
                           static_cast<QWidget*>(cmbCategory), static_cast<QWidget*>(dtpDischargeFrom),
                           static_cast<QWidget*>(dtpDischargeTo), static_cast<QWidget*>(dtpDispensedFrom),
                           static_cast<QWidget*>(dtpDispensedTo), static_cast<QWidget*>(tvWard)})
        field->installEventFilter(this);
}

TfrmCommonZYBRCX::~TfrmCommonZYBRCX() = default;

// The tree and the category are set with their signals blocked, so neither starts a query before
// both are in place; categoryChanged and Requery then run once.
void TfrmCommonZYBRCX::Setup(int category, int feeCategory, const InpatientScope& scope) {
    feeCategory_ = feeCategory;
    scope_ = scope;
    const QDate today = ServerNow().date();
    // All four dates start at the server's today.
    for (QDateEdit* date : {dtpDischargeFrom, dtpDischargeTo, dtpDispensedFrom, dtpDispensedTo}) date->setDate(today);
    {
        const QSignalBlocker quiet(tvWard);
        fillTree();
    }
    {
        const QSignalBlocker quiet(cmbCategory);
        // An out-of-range category keeps the box's current index; any category but 0 locks the
        // box.
        if (category >= 0 && category < cmbCategory->count()) cmbCategory->setCurrentIndex(category);
        cmbCategory->setEnabled(category == 0);
    }
    categoryChanged();
    Requery();
}

// The first top-level item is expanded and selected; with no rows the tree stays empty and the
// filter gets no node.
void TfrmCommonZYBRCX::fillTree() {
    tvWard->clear();
    const InpatientQuerySession session = querySession();
    const WardTreeQuery query = BuildWardTreeQuery(scope_, session);
    auto rows = OpenNewQuery(query.statement.sql, query.statement.params);
    std::vector<WardNode> nodes;
    for (; !rows->eof(); rows->next()) nodes.push_back(wardNodeOf(*rows));
    for (const WardTreeItem& item : BuildWardTree(nodes, query.startIds)) tvWard->addTopLevelItem(newNode(item));
    if (QTreeWidgetItem* top = tvWard->topLevelItem(0)) {
        top->setExpanded(true);
        tvWard->setCurrentItem(top);
    }
}

// Shows the discharge dates for categories 5 to 7 and the dispensing dates for 12. Ward exit
// columns go with 3 and 8, discharge columns with 5 to 7 and 全部, and the status column with 全部 and
// the mixed categories 4, 7 and 13.
void TfrmCommonZYBRCX::categoryChanged() {
    const int category = cmbCategory->currentIndex();
    const bool discharged = CategoryHasDischargeDates(category);
    pnlDischarge->setVisible(discharged);
    pnlDispensed->setVisible(CategoryHasDispensingDates(category));
    const auto show = [this](const char* field, bool visible) {
        grdPatients->setColumnVisible(grdPatients->columnOfField(QLatin1String(field)), visible);
    };
    const bool leftWard = category == 3 || category == 8;
    show("BQCYRQ", leftWard);
    show("BQCYSJ", leftWard);
    show("CYRQ00", discharged || category == 0);
    show("CYSJ00", discharged || category == 0);
    show("BRZTMC", category == 0 || category == 4 || category == 7 || category == 13);
}

InpatientFilter TfrmCommonZYBRCX::currentFilter() const {
    InpatientFilter filter;
    // With no current tree item the node stays empty, so no ward or department condition is added.
    if (const QTreeWidgetItem* node = tvWard->currentItem()) filter.node = node->data(0, kNodeRole).value<WardNode>();
    filter.category = cmbCategory->currentIndex();
    filter.feeCategory = feeCategory_;
    filter.dischargeFrom = dtpDischargeFrom->date();
    filter.dischargeTo = dtpDischargeTo->date();
    filter.dispensedFrom = dtpDispensedFrom->date();
    filter.dispensedTo = dtpDispensedTo->date();
    filter.searchText = edtSearch->text();
    filter.searchKind = static_cast<InpatientSearchKind>(searchKinds_->checkedId());
    filter.insuranceNumber = edtYBZYH0->text();
    filter.rowLimit = Session().Search.rowLimit;
    return filter;
}

void TfrmCommonZYBRCX::Requery() {
    // The cached data set is created on the first query and stays bound to the grid for the
    // dialog's life.
    if (!patients_) {
        patients_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdPatients->setDataSet(patients_.get());
    }
    const InpatientStatement statement = BuildInpatientQuery(currentFilter(), scope_, querySession());
    OpenDataSet(*patients_, statement.sql, statement.params);
    grdPatients->refresh();
    // Selects the first row so that Enter or OK can confirm it at once.
    if (patients_->rowCount() > 0) grdPatients->setCurrentRow(0);
    // The total counts the rows the grid shows.
    lblTotal->setText(QStringLiteral("合计: %1").arg(grdPatients->shownRowCount()));
}

double TfrmCommonZYBRCX::SelectedStay() const {
    const int row = grdPatients->currentRow();
    // Returns -1 when nothing has been queried yet or no row is current.
    if (!patients_ || row < 0) return -1;
    return patients_->value(row, "ZYID00").asDouble();
}

void TfrmCommonZYBRCX::confirm() {
    // Closes only for a row whose ZYID00 is not negative; otherwise the dialog stays open.
    if (SelectedStay() >= 0) accept();
}

bool TfrmCommonZYBRCX::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Down from either text field moves into the grid when it shows rows, and the key is consumed.
    if (key == Qt::Key_Down && (watched == edtSearch || watched == edtYBZYH0) && grdPatients->shownRowCount() > 0) {
        grdPatients->setFocus();
        return true;
    }
    // Enter confirms in the search field and queries in the insurance number
    // field; elsewhere it moves on, as Tab does.
    if (enter && watched != edtSearch && watched != edtYBZYH0) {
        focusNextChild();
        return true;
    }
    // Other keys, and Enter in the two text fields, go on to the base filter and then to the
    // widget itself.
    return TBaseDLLForm::eventFilter(watched, event);
}

// Answers the chosen ZYID00, or -1 when Setup fails or the dialog is cancelled.
double SelectInpatient(int category, qint64 rootDepartment, int feeCategory, const QString& hospitalList,
                       const QString& surgeryContractFlag, const QString& medtechContractFlag,
                       const QString& wardList) {
    // A card read before belongs to another patient than the one chosen here.
    CardReader().ClearCardData();
    TfrmCommonZYBRCX dialog;
    // InitializeForm runs before Setup fills the tree and queries.
    dialog.InitializeForm();
    const InpatientScope scope =
        InpatientScope::fromTexts(rootDepartment, hospitalList, surgeryContractFlag, medtechContractFlag, wardList);
    // When RunGuarded reports that Setup failed, the dialog is never shown.
    if (!RunGuarded([&] { dialog.Setup(category, feeCategory, scope); })) return -1;
    return platform::ui::execModal(dialog) == QDialog::Accepted ? dialog.SelectedStay() : -1;
}
