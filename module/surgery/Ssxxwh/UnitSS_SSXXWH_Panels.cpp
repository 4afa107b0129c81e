// The workbench's patient header and detail panels.

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;

namespace {

// Every TInputEditBDE on the panels is made here, so all staff and surgery pickers share one
// minimum width.
TInputEditBDE* newPicker(QWidget* parent, const QString& name) {
    auto* edit = named(new TInputEditBDE(parent), name);
    edit->setMinimumWidth(110);
    return edit;
}

QTimeEdit* newTime(QWidget* parent, const QString& name) {
    auto* edit = named(new QTimeEdit(parent), name);
    // Seconds are not shown. loadDetail's timeOf accepts stored times with or without seconds.
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

// A date and its time side by side.
QLayout* pair(QWidget* first, QWidget* second) {
    // The first widget takes stretch 1 and the second keeps its natural width, so the date widens
    // and the time does not.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(first, 1);
    row->addWidget(second);
    return row;
}

}  // namespace

QWidget* TFrmSS_SSXXWH::buildPatientHeader() {
    // pnlPatient is kept because clearDetail walks its line edits to empty them.
    auto* header = pnlPatient = named(new QWidget(pnlBaseFormContainer), "pnlPatient");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 2, 4, 2);
    // The caption is optional. The hospital number passes nullptr because its caption is
    // lblZYHGHH, whose text loadDetail replaces from the row's ZYGHBZ.
    const auto field = [&](const char* caption, const char* name, int width) {
        if (caption) row->addWidget(newCaption(header, QString::fromUtf8(caption)));
        QLineEdit* edit = newLineEdit(header, QString::fromLatin1(name), true);
        edit->setMinimumWidth(width);
        row->addWidget(edit);
        return edit;
    };
    edtXM0000 = field("姓名", "edtXM0000", 70);
    edtXB0000 = field("性别", "edtXB0000", 30);
    edtNL0000 = field("年龄", "edtNL0000", 40);
    edtFBMC00 = field("费别", "edtFBMC00", 60);
    edtKYYE00 = field("余额", "edtKYYE00", 60);
    // A separate label rather than a fixed caption, so its text can change for each row.
    lblZYHGHH = named(new QLabel(QStringLiteral("住院号"), header), "lblZYHGHH");
    row->addWidget(lblZYHGHH);
    edtZYHGHH = field(nullptr, "edtZYHGHH", 80);
    edtZDMC00 = field("诊断", "edtZDMC00", 120);
    // The allergy caption, text and button share one widget. It is added with stretch 2, so it
    // takes most of the header's spare width.
    pnlAllergy = named(new QWidget(header), "pnlAllergy");
    auto* allergy = new QHBoxLayout(pnlAllergy);
    allergy->setContentsMargins(0, 0, 0, 0);
    allergy->addWidget(newCaption(pnlAllergy, QStringLiteral("过敏史")));
    edtGMS000 = newLineEdit(pnlAllergy, QStringLiteral("edtGMS000"), true);
    allergy->addWidget(edtGMS000, 1);
    btnAllergy = named(new QPushButton(QStringLiteral("..."), pnlAllergy), "btnAllergy");
    btnAllergy->setMaximumWidth(28);
    allergy->addWidget(btnAllergy);
    row->addWidget(pnlAllergy, 2);
    return header;
}

QWidget* TFrmSS_SSXXWH::buildSchedulePage() {
    // Every field is created before the put calls below place it, because the layout helpers take
    // the widgets themselves.
    auto* page = named(new QWidget(pgcDetail), "tsSchedule");
    auto* pageLayout = new QVBoxLayout(page);
    gbSurgery = named(new QGroupBox(QStringLiteral("手术信息"), page), "gbSurgery");
    auto* grid = new QGridLayout(gbSurgery);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    dtpYYSSRQ = newDateEdit(gbSurgery, QStringLiteral("dtpYYSSRQ"));
    tmeYYSSSJ = newTime(gbSurgery, QStringLiteral("tmeYYSSSJ"));
    dtpSSQSRQ = newDateEdit(gbSurgery, QStringLiteral("dtpSSQSRQ"));
    tmeSSQSSJ = newTime(gbSurgery, QStringLiteral("tmeSSQSSJ"));
    // The end date is a masked line edit, not a date edit, so it can stay empty. loadDetail writes
    // "" when the stored end is not a valid date, and clearDetail empties it with the other line
    // edits.
    edtSSJSRQ = newLineEdit(gbSurgery, QStringLiteral("edtSSJSRQ"));
    edtSSJSRQ->setInputMask(QStringLiteral("9999-99-99;_"));
    edtSSJSRQ->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    // The width is fitted to a full date plus one mask character.
    platform::ui::fitWidthTo(*edtSSJSRQ, QStringLiteral("2026-12-31_"));
    tmeSSJSSJ = newTime(gbSurgery, QStringLiteral("tmeSSJSSJ"));
    cmbSSJH00 = newComboBox(gbSurgery, QStringLiteral("cmbSSJH00"));
    edtSSTC00 = newLineEdit(gbSurgery, QStringLiteral("edtSSTC00"));
    cmbSSTCZF = newComboBox(gbSurgery, QStringLiteral("cmbSSTCZF"));
    cmbMZKS00 = newComboBox(gbSurgery, QStringLiteral("cmbMZKS00"));
    cmbJZBZMC = newComboBox(gbSurgery, QStringLiteral("cmbJZBZMC"),
                            {QString(), QStringLiteral("急诊"), QStringLiteral("择期"), QStringLiteral("日间")});
    cmbSSLXMC = newComboBox(gbSurgery, QStringLiteral("cmbSSLXMC"));
    edtSQBQSM = newLineEdit(gbSurgery, QStringLiteral("edtSQBQSM"));
    edtSQZDMC = newLineEdit(gbSurgery, QStringLiteral("edtSQZDMC"), true);
    edtSHZD00 = newLineEdit(gbSurgery, QStringLiteral("edtSHZD00"));
    edtSSYSX1 = newPicker(gbSurgery, QStringLiteral("edtSSYSX1"));
    edtSXYSX1 = newPicker(gbSurgery, QStringLiteral("edtSXYSX1"));
    // The surgeon-assistant names are numbered from 1 (edtSSZSX1 to edtSSZSX4).
    for (int i = 0; i < 4; ++i) edtSSZSX[i] = newPicker(gbSurgery, QStringLiteral("edtSSZSX%1").arg(i + 1));
    for (int i = 0; i < 2; ++i) {
        edtXHHSX[i] = newPicker(gbSurgery, QStringLiteral("edtXHHSX%1").arg(i + 1));
        edtTSHSX[i] = newPicker(gbSurgery, QStringLiteral("edtTSHSX%1").arg(i + 1));
        edtXSHSX[i] = newPicker(gbSurgery, QStringLiteral("edtXSHSX%1").arg(i + 1));
    }
    for (int i = 0; i < 4; ++i) edtFSSMC[i] = newPicker(gbSurgery, QStringLiteral("edtFSSMC%1").arg(i + 1));
    edtSSSSMC = newLineEdit(gbSurgery, QStringLiteral("edtSSSSMC"), true);
    btnPerformed = named(new QPushButton(QStringLiteral("修改"), gbSurgery), "btnPerformed");
    cmbSSDJMC = newComboBox(gbSurgery, QStringLiteral("cmbSSDJMC"));
    cmbGLDJMC = newComboBox(gbSurgery, QStringLiteral("cmbGLDJMC"),
                            {QString(), QStringLiteral("正常"), QStringLiteral("隔离"), QStringLiteral("放射")});
    cmbQKDJ00 = newComboBox(gbSurgery, QStringLiteral("cmbQKDJ00"));
    cmbNNIS00 =
        newComboBox(gbSurgery, QStringLiteral("cmbNNIS00"),
                    {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cmbSSSLMC = newComboBox(gbSurgery, QStringLiteral("cmbSSSLMC"),
                            {QString(), QStringLiteral("顺利"), QStringLiteral("不顺利")});
    edtZCL000 = newLineEdit(gbSurgery, QStringLiteral("edtZCL000"));
    edtZRL000 = newLineEdit(gbSurgery, QStringLiteral("edtZRL000"));
    edtCXL000 = newLineEdit(gbSurgery, QStringLiteral("edtCXL000"));
    edtSXL000 = newLineEdit(gbSurgery, QStringLiteral("edtSXL000"));
    cmbSSJXMC = newComboBox(gbSurgery, QStringLiteral("cmbSSJXMC"));
    btnSaveProgress = named(new QPushButton(QStringLiteral("->状态直接保存"), gbSurgery), "btnSaveProgress");
    // The button's minimum width is its text width, so the stretched status list beside it cannot
    // squeeze it.
    btnSaveProgress->setMinimumWidth(btnSaveProgress->sizeHint().width());
    memBZ0000 = named(new QPlainTextEdit(gbSurgery), "memBZ0000");
    memBZ0000->setMaximumHeight(36);

    // The red marks of the required fields, shown by the setting.
    for (int i = 0; i < 6; ++i) {
        lblRequired[i] = named(new QLabel(QStringLiteral("*"), gbSurgery), QStringLiteral("lblRequired%1").arg(i));
        lblRequired[i]->setStyleSheet(QStringLiteral("color: red"));
    }
    const auto marked = [](QWidget* field, QLabel* mark) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        row->addWidget(field, 1);
        row->addWidget(mark);
        return row;
    };
    // The numeric and text table orders share one cell. runQuery shows one of the two list
    // columns, SSTCZF or SSTC00, according to textTableOrder.
    auto* tableOrder = new QHBoxLayout;
    tableOrder->setSpacing(1);
    tableOrder->addWidget(edtSSTC00, 1);
    tableOrder->addWidget(cmbSSTCZF, 1);
    tableOrder->addWidget(lblRequired[1]);

    // Five captioned fields a row: the whole page fits above a list of a
    // dozen surgeries on an ordinary screen.
    const auto put = [&grid](int row, int pair, const char* caption, auto* field, int pairs = 1) {
        // Each pair uses two grid columns, the caption at 2*pair and the field after it. The last
        // argument, 2*pairs-1, lets a wide field cross later pairs: put(2, 2, ..., 3) puts the
        // caption in column 4 and passes 5 for the field from column 5.
        addCaptioned(*grid, row, 2 * pair, QString::fromUtf8(caption), field, 2 * pairs - 1);
    };
    put(0, 0, "手术预约时间", pair(dtpYYSSRQ, tmeYYSSSJ));
    put(0, 1, "手术开始时间", pair(dtpSSQSRQ, tmeSSQSSJ));
    put(0, 2, " 手术结束时间", pair(edtSSJSRQ, tmeSSJSSJ));
    put(0, 3, "手术间", marked(cmbSSJH00, lblRequired[0]));
    put(0, 4, "手术台次", tableOrder);
    put(1, 0, "麻醉科室", cmbMZKS00);
    put(1, 1, "手术类型", marked(cmbJZBZMC, lblRequired[2]));
    put(1, 2, " 手术分类", cmbSSLXMC);
    put(1, 3, "手术等级", marked(cmbSSDJMC, lblRequired[3]));
    put(1, 4, "切口等级", marked(cmbQKDJ00, lblRequired[4]));
    put(2, 0, "术前病情", edtSQBQSM);
    put(2, 1, "术前诊断", edtSQZDMC);
    put(2, 2, "术后诊断", edtSHZD00, 3);
    put(3, 0, "手术医生", marked(edtSSYSX1, lblRequired[5]));
    put(3, 1, "输血医生", edtSXYSX1);
    for (int i = 0; i < 3; ++i)
        put(3, 2 + i, QStringLiteral("手术助手%1").arg(i + 1).toUtf8().constData(), edtSSZSX[i]);
    put(4, 0, "手术助手4", edtSSZSX[3]);
    put(4, 1, "巡回护士1", edtXHHSX[0]);
    put(4, 2, "巡回护士2", edtXHHSX[1]);
    put(4, 3, "台上护士1", edtTSHSX[0]);
    put(4, 4, "台上护士2", edtTSHSX[1]);
    put(5, 0, "洗手护士1", edtXSHSX[0]);
    put(5, 1, "洗手护士2", edtXSHSX[1]);
    put(5, 2, "隔离标志", cmbGLDJMC);
    put(5, 3, "风险等级", cmbNNIS00);
    put(5, 4, "是否顺利", cmbSSSLMC);
    for (int i = 0; i < 4; ++i) put(6, i, QStringLiteral("副手术名称%1").arg(i + 1).toUtf8().constData(), edtFSSMC[i]);
    auto* progress = new QHBoxLayout;
    progress->addWidget(cmbSSJXMC, 1);
    progress->addWidget(btnSaveProgress);
    put(6, 4, "进行状态", progress);
    auto* performed = new QHBoxLayout;
    performed->addWidget(edtSSSSMC, 1);
    performed->addWidget(btnPerformed);
    put(7, 0, "实施手术", performed, 2);
    put(7, 2, "总出量", edtZCL000);
    put(7, 3, "总入量", edtZRL000);
    put(7, 4, "出血量", edtCXL000);
    put(8, 0, "输血量", edtSXL000);
    put(8, 1, "备注", memBZ0000, 4);
    // Only the odd columns, which hold the fields, stretch, so captions keep their natural width.
    for (int column : {1, 3, 5, 7, 9}) grid->setColumnStretch(column, 1);

    pageLayout->addWidget(gbSurgery);
    gbAnaesthesia = named(new QGroupBox(QStringLiteral("麻醉信息"), page), "gbAnaesthesia");
    // The box is left with only an empty vertical layout. enableButtons counts the anaesthesia
    // part as shown when this box is visible.
    new QVBoxLayout(gbAnaesthesia);
    pageLayout->addWidget(gbAnaesthesia);
    return page;
}

QWidget* TFrmSS_SSXXWH::buildAnaesthesiaFields() {
    // This panel has pnlBaseFormContainer as parent, not a tab page. clearDetail walks it apart
    // from tsSchedule.
    pnlAnaesthesiaFields = named(new QWidget(pnlBaseFormContainer), "pnlAnaesthesiaFields");
    auto* grid = new QGridLayout(pnlAnaesthesiaFields);
    grid->setContentsMargins(4, 4, 4, 4);
    // Index 0 is the main method. Indexes 1 to 4 carry the captions numbered 1 to 4.
    for (int i = 0; i < 5; ++i) cmbMZFF[i] = newComboBox(pnlAnaesthesiaFields, QStringLiteral("cmbMZFF%1").arg(i));
    // The anaesthetist pickers are named from 0, while the anaesthesia nurses are named from 1.
    for (int i = 0; i < 3; ++i) edtMZYSX[i] = newPicker(pnlAnaesthesiaFields, QStringLiteral("edtMZYSX%1").arg(i));
    for (int i = 0; i < 2; ++i) edtMZHSX[i] = newPicker(pnlAnaesthesiaFields, QStringLiteral("edtMZHSX%1").arg(i + 1));
    cmbSYZTB0 = newComboBox(pnlAnaesthesiaFields, QStringLiteral("cmbSYZTB0"),
                            {QString(), QStringLiteral("否"), QStringLiteral("是")});
    addCaptioned(*grid, 0, 0, QStringLiteral("麻醉方法"), cmbMZFF[0]);
    for (int i = 1; i < 5; ++i) addCaptioned(*grid, 0, 2 * i, QStringLiteral("附加麻醉方法%1").arg(i), cmbMZFF[i]);
    auto* doctors = new QHBoxLayout;
    for (TInputEditBDE* doctor : edtMZYSX) doctors->addWidget(doctor);
    // The three doctors share one field spanning three columns, so the first nurse's caption
    // starts at column 4.
    addCaptioned(*grid, 1, 0, QStringLiteral("麻醉医生"), doctors, 3);
    addCaptioned(*grid, 1, 4, QStringLiteral("麻醉护士1"), edtMZHSX[0]);
    addCaptioned(*grid, 1, 6, QStringLiteral("麻醉护士2"), edtMZHSX[1]);
    addCaptioned(*grid, 1, 8, QStringLiteral("是否使用止痛泵"), cmbSYZTB0);
    for (int column : {1, 3, 5, 7, 9}) grid->setColumnStretch(column, 1);
    return pnlAnaesthesiaFields;
}
