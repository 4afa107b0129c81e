#include "module/common/SelectInpatient/SelectInpatient.h"

#include "module/common/BranchRestriction.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/UnitDLLDM.h"
#include "module/interfaces/ICK/TgtICKParam.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ModalSeam.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::db::Params;
using platform::db::Value;
using platform::ui::Column;

TfrmCommonZYBRCX::TfrmCommonZYBRCX(const QString& surgeryContractFlag)
    : surgeryContractFlag_(surgeryContractFlag) {
    setWindowTitle(QStringLiteral("住院病人选择"));
    resize(640, 460);
    edtFilter = new QLineEdit(pnlBaseFormContainer);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(QStringLiteral("姓名/拼音/住院号/床位"));
    grdPatients = new platform::ui::DataGrid(pnlBaseFormContainer);
    grdPatients->setObjectName(QStringLiteral("grdPatients"));
    grdPatients->setReadOnly(true);
    grdPatients->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatients->setColumns({Column("ZYH000", "住院号", 90).asReadOnly(), Column("XM0000", "姓名", 80).asReadOnly(),
                             Column("XB0000", "性别", 40).asReadOnly(), Column("BRNL00", "年龄", 50).asReadOnly(),
                             Column("DQBQMC", "病区", 110).asReadOnly(), Column("RYCWH0", "床位", 50).asReadOnly(),
                             Column("DQKSMC", "科室", 110).asReadOnly()});
    btnOK = new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("退出(&X)"), pnlBaseFormContainer);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {btnOK, btnCancel}) button->setAutoDefault(false);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("查找"), pnlBaseFormContainer));
    filter->addWidget(edtFilter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->addLayout(filter);
    root->addWidget(grdPatients, 1);
    root->addLayout(buttons);

    connect(edtFilter, &QLineEdit::textChanged, this, Guarded([this] { Requery(); }));
    connect(edtFilter, &QLineEdit::returnPressed, this, [this] { confirm(); });
    connect(grdPatients, &platform::ui::DataGrid::rowActivated, this, [this] { confirm(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCommonZYBRCX::~TfrmCommonZYBRCX() = default;

void TfrmCommonZYBRCX::Requery() {
    if (!patients_) {
        patients_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdPatients->setDataSet(patients_.get());
    }
    QString sql = QStringLiteral(" select * from VW_ZY_BRXXB0_PUB a where 1=1 and a.BRZT00 like '2%' ");
    Params params;
    const QString filter = edtFilter->text().trimmed();
    if (!filter.isEmpty()) {
        // Pinyin codes and inpatient numbers are kept upper-case; however typed, they match.
        sql += QStringLiteral(" and (XM0000 like :FILTER or PYSM00 like :CODE_FILTER or ZYH000 like :CODE_FILTER"
                              " or RYCWH0 like :FILTER)");
        params.emplace_back("FILTER", Value(QLatin1Char('%') + filter + QLatin1Char('%')));
        params.emplace_back("CODE_FILTER", Value(QLatin1Char('%') + filter.toUpper() + QLatin1Char('%')));
    }
    // Hospitals that keep their branches apart see only their own wards.
    sql += HospitalBranchCondition(QStringLiteral("a.DQBQ00"), params, surgeryContractFlag_);
    sql += QStringLiteral(" and Rownum <=:ROWLIMIT  order by DQBQ00,PXCWH0,ZYH000");
    params.emplace_back("ROWLIMIT", Value(GetPersonalSetting(QStringLiteral("RTNRUM"), QStringLiteral("100")).toInt()));

    OpenDataSet(*patients_, sql, params);
    grdPatients->refresh();
    if (patients_->rowCount() > 0) grdPatients->setCurrentRow(0);
}

double TfrmCommonZYBRCX::SelectedStay() const {
    const int row = grdPatients->currentRow();
    if (!patients_ || row < 0) return -1;
    return patients_->value(row, "ZYID00").asDouble();
}

void TfrmCommonZYBRCX::confirm() {
    if (SelectedStay() >= 0) accept();
}

double SelectInpatient(const QString& surgeryContractFlag) {
    // A card read before belongs to another patient than the one chosen here.
    CardReader().ClearCardData();
    TfrmCommonZYBRCX dialog(surgeryContractFlag);
    dialog.InitializeForm();
    if (!RunGuarded([&] { dialog.Requery(); })) return -1;
    return platform::ui::execModal(dialog) == QDialog::Accepted ? dialog.SelectedStay() : -1;
}
