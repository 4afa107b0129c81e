// The controls of the performed-surgery dialog and where they sit.

#include "module/surgery/PerformedSurgery/UnitSS_SSSSWH.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/GuardedConnect.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newLineEdit;

namespace {

QString rowCaption(int index) {
    return index == 0 ? QStringLiteral("主实施手术") : QStringLiteral("副实施手术%1").arg(index);
}

}  // namespace

void TfrmSS_SSSSWH::buildRows() {
    auto* grid = new QGridLayout;
    const QStringList headings = {QString(),
                                  QStringLiteral("手术名称"),
                                  QStringLiteral("手术编码"),
                                  QStringLiteral("手术等级"),
                                  QStringLiteral("切口等级"),
                                  QStringLiteral("手术部位"),
                                  QStringLiteral("手术方位")};
    for (int column = 0; column < headings.size(); ++column)
        grid->addWidget(newCaption(pnlBaseFormContainer, headings[column]), 0, column);
    for (int i = 0; i < PerformedSurgeries::kFields; ++i) {
        const QString n = QString::number(i);
        Row& row = rows[i];
        row.edtSSSSMC = named(new TInputEditBDE(pnlBaseFormContainer), "edtSSSSMC" + n);
        row.edtSSSSBH = newLineEdit(pnlBaseFormContainer, "edtSSSSBH" + n, true);
        row.cmbSSDJMC = named(new QComboBox(pnlBaseFormContainer), "cmbSSDJMC" + n);
        row.cmbQKDJMC = named(new QComboBox(pnlBaseFormContainer), "cmbQKDJMC" + n);
        row.cmbBWMC00 = named(new QComboBox(pnlBaseFormContainer), "cmbBWMC00" + n);
        row.cmbFWMC00 = named(new QComboBox(pnlBaseFormContainer), "cmbFWMC00" + n);
        UseSurgeryCodeSearch(*row.edtSSSSMC);
        row.edtSSSSMC->setMinimumWidth(260);
        // The code belongs to the picked name; a cleared name has none.
        connect(row.edtSSSSMC, &TInputEditBDE::rowChosen, this,
                [&row] { row.edtSSSSBH->setText(row.edtSSSSMC->ChosenValue(QStringLiteral("CM3000"))); });
        connect(row.edtSSSSMC, &QLineEdit::textChanged, this, [&row](const QString& text) {
            if (text.trimmed().isEmpty()) row.edtSSSSBH->clear();
        });
        const int line = i + 1;
        grid->addWidget(newCaption(pnlBaseFormContainer, rowCaption(i)), line, 0);
        grid->addWidget(row.edtSSSSMC, line, 1);
        grid->addWidget(row.edtSSSSBH, line, 2);
        grid->addWidget(row.cmbSSDJMC, line, 3);
        grid->addWidget(row.cmbQKDJMC, line, 4);
        grid->addWidget(row.cmbBWMC00, line, 5);
        grid->addWidget(row.cmbFWMC00, line, 6);
    }
    grid->setColumnStretch(1, 1);

    btnOK = named(new QPushButton(QStringLiteral("确定"), pnlBaseFormContainer), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消"), pnlBaseFormContainer), "btnCancel");
    ConnectGuarded(btnOK, &QPushButton::clicked, this, &TfrmSS_SSSSWH::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* column = new QVBoxLayout(pnlBaseFormContainer);
    column->addLayout(grid);
    column->addStretch(1);
    column->addLayout(buttons);
}

TfrmSS_SSSSWH::TfrmSS_SSSSWH(qint64 surgeryNumber, QWidget* parent) : TBaseDLLForm(parent) {
    setWindowTitle(QStringLiteral("实施手术维护"));
    loaded_.surgeryNumber = surgeryNumber;
    buildRows();
    resize(900, 260);
}
