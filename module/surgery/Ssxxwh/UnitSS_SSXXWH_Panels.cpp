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
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;

namespace {

QComboBox* newList(QWidget* parent, const QString& name, const QStringList& items = {}) {
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

TInputEditBDE* newPicker(QWidget* parent, const QString& name) {
    auto* edit = named(new TInputEditBDE(parent), name);
    edit->setMinimumWidth(110);
    return edit;
}

QTimeEdit* newTime(QWidget* parent, const QString& name) {
    auto* edit = named(new QTimeEdit(parent), name);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

// A date and its time side by side.
QLayout* pair(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(first, 1);
    row->addWidget(second);
    return row;
}

}  // namespace

QWidget* TFrmSS_SSXXWH::buildPatientHeader() {
    auto* header = pnlPatient = named(new QWidget(pnlBaseFormContainer), "pnlPatient");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 2, 4, 2);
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
    lblZYHGHH = named(new QLabel(QStringLiteral("住院号"), header), "lblZYHGHH");
    row->addWidget(lblZYHGHH);
    edtZYHGHH = field(nullptr, "edtZYHGHH", 80);
    edtZDMC00 = field("诊断", "edtZDMC00", 120);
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
    edtSSJSRQ = newLineEdit(gbSurgery, QStringLiteral("edtSSJSRQ"));
    edtSSJSRQ->setInputMask(QStringLiteral("9999-99-99;_"));
    edtSSJSRQ->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    platform::ui::fitWidthTo(*edtSSJSRQ, QStringLiteral("2026-12-31_"));
    tmeSSJSSJ = newTime(gbSurgery, QStringLiteral("tmeSSJSSJ"));
    cmbSSJH00 = newList(gbSurgery, QStringLiteral("cmbSSJH00"));
    edtSSTC00 = newLineEdit(gbSurgery, QStringLiteral("edtSSTC00"));
    cmbSSTCZF = newList(gbSurgery, QStringLiteral("cmbSSTCZF"));
    cmbMZKS00 = newList(gbSurgery, QStringLiteral("cmbMZKS00"));
    cmbJZBZMC = newList(gbSurgery, QStringLiteral("cmbJZBZMC"),
                        {QString(), QStringLiteral("急诊"), QStringLiteral("择期"), QStringLiteral("日间")});
    cmbSSLXMC = newList(gbSurgery, QStringLiteral("cmbSSLXMC"));
    edtSQBQSM = newLineEdit(gbSurgery, QStringLiteral("edtSQBQSM"));
    edtSQZDMC = newLineEdit(gbSurgery, QStringLiteral("edtSQZDMC"), true);
    edtSHZD00 = newLineEdit(gbSurgery, QStringLiteral("edtSHZD00"));
    edtSSYSX1 = newPicker(gbSurgery, QStringLiteral("edtSSYSX1"));
    edtSXYSX1 = newPicker(gbSurgery, QStringLiteral("edtSXYSX1"));
    for (int i = 0; i < 4; ++i) edtSSZSX[i] = newPicker(gbSurgery, QStringLiteral("edtSSZSX%1").arg(i + 1));
    for (int i = 0; i < 2; ++i) {
        edtXHHSX[i] = newPicker(gbSurgery, QStringLiteral("edtXHHSX%1").arg(i + 1));
        edtTSHSX[i] = newPicker(gbSurgery, QStringLiteral("edtTSHSX%1").arg(i + 1));
        edtXSHSX[i] = newPicker(gbSurgery, QStringLiteral("edtXSHSX%1").arg(i + 1));
    }
    for (int i = 0; i < 4; ++i) edtFSSMC[i] = newPicker(gbSurgery, QStringLiteral("edtFSSMC%1").arg(i + 1));
    edtSSSSMC = newLineEdit(gbSurgery, QStringLiteral("edtSSSSMC"), true);
    btnPerformed = named(new QPushButton(QStringLiteral("修改"), gbSurgery), "btnPerformed");
    cmbSSDJMC = newList(gbSurgery, QStringLiteral("cmbSSDJMC"));
    cmbGLDJMC = newList(gbSurgery, QStringLiteral("cmbGLDJMC"),
                        {QString(), QStringLiteral("正常"), QStringLiteral("隔离"), QStringLiteral("放射")});
    cmbQKDJ00 = newList(gbSurgery, QStringLiteral("cmbQKDJ00"));
    cmbNNIS00 = newList(gbSurgery, QStringLiteral("cmbNNIS00"),
                        {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cmbSSSLMC = newList(gbSurgery, QStringLiteral("cmbSSSLMC"),
                        {QString(), QStringLiteral("顺利"), QStringLiteral("不顺利")});
    edtZCL000 = newLineEdit(gbSurgery, QStringLiteral("edtZCL000"));
    edtZRL000 = newLineEdit(gbSurgery, QStringLiteral("edtZRL000"));
    edtCXL000 = newLineEdit(gbSurgery, QStringLiteral("edtCXL000"));
    edtSXL000 = newLineEdit(gbSurgery, QStringLiteral("edtSXL000"));
    cmbSSJXMC = newList(gbSurgery, QStringLiteral("cmbSSJXMC"));
    btnSaveProgress = named(new QPushButton(QStringLiteral("->状态直接保存"), gbSurgery), "btnSaveProgress");
    memBZ0000 = named(new QPlainTextEdit(gbSurgery), "memBZ0000");
    memBZ0000->setMaximumHeight(48);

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
    auto* tableOrder = new QHBoxLayout;
    tableOrder->setSpacing(1);
    tableOrder->addWidget(edtSSTC00, 1);
    tableOrder->addWidget(cmbSSTCZF, 1);
    tableOrder->addWidget(lblRequired[1]);

    int r = 0;
    addCaptioned(*grid, r, 0, QStringLiteral("手术预约时间"), pair(dtpYYSSRQ, tmeYYSSSJ));
    addCaptioned(*grid, r, 2, QStringLiteral("手术开始时间"), pair(dtpSSQSRQ, tmeSSQSSJ));
    addCaptioned(*grid, r, 4, QStringLiteral(" 手术结束时间"), pair(edtSSJSRQ, tmeSSJSSJ));
    addCaptioned(*grid, r, 6, QStringLiteral("手术间"), marked(cmbSSJH00, lblRequired[0]));
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("手术台次"), tableOrder);
    addCaptioned(*grid, r, 2, QStringLiteral("麻醉科室"), cmbMZKS00);
    addCaptioned(*grid, r, 4, QStringLiteral("手术类型"), marked(cmbJZBZMC, lblRequired[2]));
    addCaptioned(*grid, r, 6, QStringLiteral(" 手术分类"), cmbSSLXMC);
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("术前病情"), edtSQBQSM);
    addCaptioned(*grid, r, 2, QStringLiteral("术前诊断"), edtSQZDMC);
    addCaptioned(*grid, r, 4, QStringLiteral("术后诊断"), edtSHZD00, 3);
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("手术医生"), marked(edtSSYSX1, lblRequired[5]));
    addCaptioned(*grid, r, 2, QStringLiteral("输血医生"), edtSXYSX1);
    addCaptioned(*grid, r, 4, QStringLiteral("手术等级"), marked(cmbSSDJMC, lblRequired[3]));
    addCaptioned(*grid, r, 6, QStringLiteral("切口等级"), marked(cmbQKDJ00, lblRequired[4]));
    ++r;
    for (int i = 0; i < 4; ++i) addCaptioned(*grid, r, 2 * i, QStringLiteral("手术助手%1").arg(i + 1), edtSSZSX[i]);
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("巡回护士1"), edtXHHSX[0]);
    addCaptioned(*grid, r, 2, QStringLiteral("巡回护士2"), edtXHHSX[1]);
    addCaptioned(*grid, r, 4, QStringLiteral("台上护士1"), edtTSHSX[0]);
    addCaptioned(*grid, r, 6, QStringLiteral("台上护士2"), edtTSHSX[1]);
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("洗手护士1"), edtXSHSX[0]);
    addCaptioned(*grid, r, 2, QStringLiteral("洗手护士2"), edtXSHSX[1]);
    addCaptioned(*grid, r, 4, QStringLiteral("隔离标志"), cmbGLDJMC);
    addCaptioned(*grid, r, 6, QStringLiteral("风险等级"), cmbNNIS00);
    ++r;
    for (int i = 0; i < 4; ++i) addCaptioned(*grid, r, 2 * i, QStringLiteral("副手术名称%1").arg(i + 1), edtFSSMC[i]);
    ++r;
    auto* performed = new QHBoxLayout;
    performed->addWidget(edtSSSSMC, 1);
    performed->addWidget(btnPerformed);
    addCaptioned(*grid, r, 0, QStringLiteral("实施手术"), performed, 3);
    addCaptioned(*grid, r, 4, QStringLiteral("是否顺利"), cmbSSSLMC);
    auto* progress = new QHBoxLayout;
    progress->addWidget(cmbSSJXMC, 1);
    progress->addWidget(btnSaveProgress);
    addCaptioned(*grid, r, 6, QStringLiteral("进行状态"), progress);
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("总出量"), edtZCL000);
    addCaptioned(*grid, r, 2, QStringLiteral("总入量"), edtZRL000);
    addCaptioned(*grid, r, 4, QStringLiteral("出血量"), edtCXL000);
    addCaptioned(*grid, r, 6, QStringLiteral("输血量"), edtSXL000);
    ++r;
    addCaptioned(*grid, r, 0, QStringLiteral("备注"), memBZ0000, 7);
    for (int column : {1, 3, 5, 7}) grid->setColumnStretch(column, 1);

    pageLayout->addWidget(gbSurgery);
    gbAnaesthesia = named(new QGroupBox(QStringLiteral("麻醉信息"), page), "gbAnaesthesia");
    new QVBoxLayout(gbAnaesthesia);
    pageLayout->addWidget(gbAnaesthesia);
    pageLayout->addStretch(1);
    return page;
}

QWidget* TFrmSS_SSXXWH::buildAnaesthesiaFields() {
    pnlAnaesthesiaFields = named(new QWidget(pnlBaseFormContainer), "pnlAnaesthesiaFields");
    auto* grid = new QGridLayout(pnlAnaesthesiaFields);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < 5; ++i) cmbMZFF[i] = newList(pnlAnaesthesiaFields, QStringLiteral("cmbMZFF%1").arg(i));
    for (int i = 0; i < 3; ++i) edtMZYSX[i] = newPicker(pnlAnaesthesiaFields, QStringLiteral("edtMZYSX%1").arg(i));
    for (int i = 0; i < 2; ++i) edtMZHSX[i] = newPicker(pnlAnaesthesiaFields, QStringLiteral("edtMZHSX%1").arg(i + 1));
    cmbSYZTB0 = newList(pnlAnaesthesiaFields, QStringLiteral("cmbSYZTB0"),
                        {QString(), QStringLiteral("否"), QStringLiteral("是")});
    addCaptioned(*grid, 0, 0, QStringLiteral("麻醉方法"), cmbMZFF[0]);
    for (int i = 1; i < 5; ++i)
        addCaptioned(*grid, (i + 1) / 4, 2 * ((i + 1) % 4), QStringLiteral("附加麻醉方法%1").arg(i), cmbMZFF[i]);
    auto* doctors = new QHBoxLayout;
    for (TInputEditBDE* doctor : edtMZYSX) doctors->addWidget(doctor);
    addCaptioned(*grid, 2, 0, QStringLiteral("麻醉医生"), doctors, 3);
    addCaptioned(*grid, 2, 4, QStringLiteral("麻醉护士1"), edtMZHSX[0]);
    addCaptioned(*grid, 2, 6, QStringLiteral("麻醉护士2"), edtMZHSX[1]);
    addCaptioned(*grid, 3, 0, QStringLiteral("是否使用止痛泵"), cmbSYZTB0);
    for (int column : {1, 3, 5, 7}) grid->setColumnStretch(column, 1);
    return pnlAnaesthesiaFields;
}
