// The controls of the audit form and where they sit.

#include "module/surgery/Sssh/UnitSS_Sssh.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::addToolAction;
using platform::ui::Column;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;
using platform::ui::newToolBar;

// Creates the tool bar and its actions in the order they appear, each with an object name matching
// its member. connectHandlers wires their triggers afterwards.
void TfrmSS_Sssh::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    // The record navigator over the items.
    nvFirst = addToolAction(bar, "nvFirst", "|<");
    nvPrior = addToolAction(bar, "nvPrior", "<");
    nvNext = addToolAction(bar, "nvNext", ">");
    nvLast = addToolAction(bar, "nvLast", ">|");
    bar.addSeparator();
    // The & in a caption marks the next letter as the action's Alt mnemonic, so this one answers
    // Alt+E; Approve below has none.
    TBtnModify = addToolAction(bar, "TBtnModify", "修改(&E)");
    TBtnDelete = addToolAction(bar, "TBtnDelete", "删除(&D)");
    TBtnFilter = addToolAction(bar, "TBtnFilter", "过滤(&F)");
    TBtnRefresh = addToolAction(bar, "TBtnRefresh", "刷新(&R)");
    bar.addSeparator();
    TBtnSave = addToolAction(bar, "TBtnSave", "保存(&S)");
    TBtnCancel = addToolAction(bar, "TBtnCancel", "取消(&C)");
    TBtnApprove = addToolAction(bar, "TBtnApprove", "审核");
    bar.addSeparator();
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
    bar.addSeparator();
    // The caption and both date edits sit in one widget, so the tool bar treats them as a single
    // item, with 4-pixel side margins.
    auto* dates = new QWidget(&bar);
    auto* row = new QHBoxLayout(dates);
    row->setContentsMargins(4, 0, 4, 0);
    // refreshList reads both ends as whole days in yyyyMMdd form and warns when To lies before
    // From.
    dtpFrom = newDateEdit(dates, "dtpFrom");
    dtpTo = newDateEdit(dates, "dtpTo");
    row->addWidget(newCaption(dates, QStringLiteral("申请日期:")));
    for (QDateEdit* edit : {dtpFrom, dtpTo}) row->addWidget(edit);
    bar.addWidget(dates);
}

QWidget* TfrmSS_Sssh::buildPatientPanel() {
    // Holds the seven patient fields, which showPatient fills and clearFields empties. The panel
    // is returned for the constructor's layout.
    auto* panel = named(new QWidget(pnlBaseFormContainer), "pnlPatient");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    edtZYHGHH = newLineEdit(panel, "edtZYHGHH", true);
    edtBRID00 = newLineEdit(panel, "edtBRID00", true);
    edtXM0000 = newLineEdit(panel, "edtXM0000", true);
    edtXB0000 = newLineEdit(panel, "edtXB0000", true);
    edtNL0000 = newLineEdit(panel, "edtNL0000", true);
    edtKSMC00 = newLineEdit(panel, "edtKSMC00", true);
    edtCWH000 = newLineEdit(panel, "edtCWH000", true);
    // Fields start at every second column, so the caption and field pairs line up across the two
    // rows.
    addCaptioned(*grid, 0, 0, QStringLiteral("住 院 号"), edtZYHGHH);
    addCaptioned(*grid, 0, 2, QStringLiteral("病人ID"), edtBRID00);
    addCaptioned(*grid, 0, 4, QStringLiteral("姓名"), edtXM0000);
    addCaptioned(*grid, 0, 6, QStringLiteral("性别"), edtXB0000);
    addCaptioned(*grid, 1, 0, QStringLiteral("年龄"), edtNL0000);
    addCaptioned(*grid, 1, 2, QStringLiteral("科室"), edtKSMC00);
    addCaptioned(*grid, 1, 4, QStringLiteral("床号"), edtCWH000);
    return panel;
}

QWidget* TfrmSS_Sssh::buildApplicationPanel() {
    // Kept as a member because setEditMode enables it only in Modify. That takes every field
    // inside it along, the theatre and infection panels included.
    pnlApplication = named(new QWidget(pnlBaseFormContainer), "pnlApplication");
    auto* grid = new QGridLayout(pnlApplication);
    grid->setContentsMargins(2, 2, 2, 2);
    edtSQYS00 = named(new TInputEditBDE(pnlApplication), "edtSQYS00");
    edtYYSSRQ = newLineEdit(pnlApplication, "edtYYSSRQ");
    // The mask has digit slots in the form yyyy-MM-dd HH:mm, with '_' marking an empty slot.
    // loadSurgery builds requestedDateTime in the same form; e.g. a YYSSSJ of 08:30:00 fills the
    // last slots with 08:30.
    edtYYSSRQ->setInputMask(QStringLiteral("0000-00-00 00:00;_"));
    edtSQZD00 = named(new TInputEditBDE(pnlApplication), "edtSQZD00");
    // The Space handling in eventFilter is what opens this field's search.
    edtSQZD00->ActAsEdit = true;
    edtBZ0000 = newLineEdit(pnlApplication, "edtBZ0000");
    edtSSYS00 = named(new TInputEditBDE(pnlApplication), "edtSSYS00");
    edtSSZSXM = newLineEdit(pnlApplication, "edtSSZSXM");
    edtSSZSSearch = named(new TInputEditBDE(pnlApplication), "edtSSZSSearch");
    // Gets no items here, so showValues falls back to the first item when the stored isolation is
    // not among them.
    cmbGLDJMC = named(new QComboBox(pnlApplication), "cmbGLDJMC");
    edtMZMC00 = newLineEdit(pnlApplication, "edtMZMC00");
    edtMZSearch = named(new TInputEditBDE(pnlApplication), "edtMZSearch");
    cmbJZBZ00 = named(new QComboBox(pnlApplication), "cmbJZBZ00");
    // Index 0 is emergency and 1 is elective: showValues picks 0 for an emergency, and clearFields
    // resets to 1.
    cmbJZBZ00->addItems({QStringLiteral("急诊"), QStringLiteral("择期")});
    // The two search edits start hidden and are not placed in the grid; only the name edits beside
    // them show.
    for (TInputEditBDE* search : {edtSSZSSearch, edtMZSearch}) search->hide();

    addCaptioned(*grid, 0, 0, QStringLiteral("申请医生"), edtSQYS00);
    addCaptioned(*grid, 0, 2, QStringLiteral("手术时间"), edtYYSSRQ);
    addCaptioned(*grid, 0, 4, QStringLiteral("急诊："), cmbJZBZ00);
    // The last argument spans the field over several columns: three for the diagnosis and five for
    // the remark, which reaches the grid's right side.
    addCaptioned(*grid, 1, 0, QStringLiteral("术前诊断"), edtSQZD00, 3);
    addCaptioned(*grid, 1, 4, QStringLiteral("手术隔离"), cmbGLDJMC);
    addCaptioned(*grid, 2, 0, QStringLiteral("备注或特殊用品"), edtBZ0000, 5);
    addCaptioned(*grid, 3, 0, QStringLiteral("手术医生"), edtSSYS00);
    addCaptioned(*grid, 3, 2, QStringLiteral("手术助手"), edtSSZSXM, 3);
    addCaptioned(*grid, 4, 0, QStringLiteral("麻醉方法"), edtMZMC00, 3);

    // A child of pnlApplication, so it is disabled along with it in browse mode; FormShow shows or
    // hides it from the infection setting.
    pnlTheatre = named(new QWidget(pnlApplication), "pnlTheatre");
    auto* theatre = new QHBoxLayout(pnlTheatre);
    theatre->setContentsMargins(0, 0, 0, 0);
    edtSSJH00 = newLineEdit(pnlTheatre, "edtSSJH00");
    // At most 10 characters can be typed for the theatre.
    edtSSJH00->setMaxLength(10);
    theatre->addWidget(newCaption(pnlTheatre, QStringLiteral("手术间")));
    theatre->addWidget(edtSSJH00);
    grid->addWidget(pnlTheatre, 4, 4, 1, 2);

    pnlInfection = named(new QWidget(pnlApplication), "pnlInfection");
    auto* infection = new QHBoxLayout(pnlInfection);
    infection->setContentsMargins(0, 0, 0, 0);
    cmbGRQK00 = named(new QComboBox(pnlInfection), "cmbGRQK00");
    // The first item is empty, so clearFields' index 0 means no infection recorded. showValues
    // appends any stored value that none of these items match.
    cmbGRQK00->addItems({QString(), QStringLiteral("阴性"), QStringLiteral("阳性"), QStringLiteral("未报")});
    edtSSJCSJ = newLineEdit(pnlInfection, "edtSSJCSJ");
    // Duration in minutes, from 0 to 999999. QIntValidator still lets an empty or partly typed
    // value stand while editing.
    edtSSJCSJ->setValidator(new QIntValidator(0, 999999, edtSSJCSJ));
    edtSSTC00 = newLineEdit(pnlInfection, "edtSSTC00");
    edtSSTC00->setValidator(new QIntValidator(0, 9999, edtSSTC00));
    infection->addWidget(newCaption(pnlInfection, QStringLiteral("感染情况")));
    infection->addWidget(cmbGRQK00);
    infection->addWidget(newCaption(pnlInfection, QStringLiteral("手术时长")));
    infection->addWidget(edtSSJCSJ);
    infection->addWidget(newCaption(pnlInfection, QStringLiteral("分钟")));
    infection->addWidget(newCaption(pnlInfection, QStringLiteral("台次")));
    infection->addWidget(edtSSTC00);
    grid->addWidget(pnlInfection, 5, 0, 1, 6);
    return pnlApplication;
}

void TfrmSS_Sssh::buildItemGrid() {
    grdItems = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdItems");
    // Typing z or 1 picks 主, f or 2 picks 副 (the initials of their pinyin).
    grdItems->setColumns({Column("SFZSMC", "主副手术", 70).withFixedPickList({"主", "副"}, {"z1", "f2"}),
                          Column("SSMC00", "手术名称", 260), Column("SSDJMC", "手术等级", 90)});
    // Enter moves between cells inside the item grid; the form's own key filter is not installed
    // on this grid.
    grdItems->setEnterMovesToNextCell(true);
    // The search is bound to the SSMC00 column and holds an edit named edtSSMCSearch. The member
    // edtSSMCSearch points at that edit, so it lives as long as itemSearch does.
    itemSearch = new GridCellSearch(*grdItems, QStringLiteral("SSMC00"), QStringLiteral("edtSSMCSearch"));
    edtSSMCSearch = &itemSearch->search();
    memSQBQSM = named(new QPlainTextEdit(pnlBaseFormContainer), "memSQBQSM");
    // Held to 60 pixels so the item grid above it gets the spare height.
    memSQBQSM->setMaximumHeight(60);
}

void TfrmSS_Sssh::buildList() {
    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    // Every list column is made read-only through this helper.
    const auto shown = [](const char* field, const char* caption, int width) {
        return Column(field, caption, width).asReadOnly();
    };
    // Only the two anaesthesia columns get names of their own, through withName.
    grdList->setColumns({shown("ZYHGHH", "住院号", 80),
                         shown("XM0000", "姓名", 70),
                         shown("XB0000", "性别", 40),
                         shown("NL0000", "年龄", 50),
                         shown("SSDH00", "手术编号", 70),
                         shown("SSMC00", "手术名称", 180),
                         shown("SSZTMC", "状态", 60),
                         shown("SQYSXM", "申请医生", 70),
                         shown("SQRQSJ", "申请时间", 130),
                         shown("YYRQSJ", "预计手术日期", 130),
                         shown("SSDJMC", "手术等级", 70),
                         shown("SSYSXM", "主刀医生", 70),
                         shown("MZYSXM", "麻醉医生", 70).withName("colMZYSXM"),
                         shown("SSZSXM", "手术助手", 100),
                         shown("SXYSXM", "输血医生", 70),
                         shown("TSHSXM", "台上护士", 70),
                         shown("GYHSXM", "供应护士", 70),
                         shown("SSKSMC", "手术科室", 80),
                         shown("MZKSMC", "麻醉科室", 80),
                         shown("SSTBH0", "手术台", 60),
                         shown("SSJH00", "手术间", 60),
                         shown("SSTC00", "台次", 40),
                         shown("SSXH00", "手术序号", 60),
                         shown("YYBZ00", "预约", 40),
                         shown("YZMXID", "医嘱号", 70),
                         shown("XX0000", "血型", 40),
                         shown("SSRQSJ", "手术起始时间", 130),
                         shown("JSRQSJ", "手术结束时间", 130),
                         shown("MZMC00", "麻醉医生", 100).withName("colMZMC00"),
                         shown("SQKSMC", "申请科室", 80)});
    // Single-row selection keeps one current row, and that row is the surgery loadSelected loads;
    // clicking a title sorts by that column.
    grdList->setReadOnly(true);
    grdList->setSortableByTitles(true);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
}

// connectHandlers runs last because it reaches fields that only exist once buildApplicationPanel
// has run inside the layout code below. Nothing is read from the database here; that waits for the
// first show.
TfrmSS_Sssh::TfrmSS_Sssh() {
    setWindowTitle(QStringLiteral("手术审核"));
    buildToolBar();
    buildItemGrid();
    buildList();

    // The item grid takes stretch 1, and the condition caption and memo below it keep their own
    // height.
    auto* itemsAndCondition = new QVBoxLayout;
    itemsAndCondition->addWidget(grdItems, 1);
    itemsAndCondition->addWidget(newCaption(pnlBaseFormContainer, QStringLiteral("术前病情")));
    itemsAndCondition->addWidget(memSQBQSM);
    auto* upper = new QWidget(pnlBaseFormContainer);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(buildPatientPanel());
    auto* middle = new QHBoxLayout;
    // The item side and the application panel share the width in a 1 to 2 ratio.
    middle->addLayout(itemsAndCondition, 1);
    middle->addWidget(buildApplicationPanel(), 2);
    upperLayout->addLayout(middle, 1);

    auto* splitter = new QSplitter(Qt::Vertical, pnlBaseFormContainer);
    splitter->addWidget(upper);
    splitter->addWidget(grdList);
    // Extra height goes to the list, which is the splitter's second widget.
    splitter->setStretchFactor(1, 1);

    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    // The status bar has no size grip; setEditMode writes the mode's name into it.
    StatusBar1->setSizeGripEnabled(false);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addWidget(splitter, 1);
    root->addWidget(StatusBar1);
    connectHandlers();
}
