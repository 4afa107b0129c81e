#pragma once

#include "../SchemaModuleFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QTest>

#include <string>

// A surgical department (101) with its ward (102), the theatre (301) the
// operator logs into, two doctors, one inpatient in bed 12 (stay 8001,
// number Z001) and two surgeries of the dictionary.
class SssqEditForm : public SchemaModuleFixture {
protected:
    SssqEditForm() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, YYID00) values (101, '普外科', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, YYID00) values (102, '普外一病区', '9', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, YYID00) values (301, '手术室', '0', '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (2001, '张医生', 'ZYS', 101, '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (2002, '李医生', 'LYS', 101, '1')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, PYSM00, ZYH000, DQKS00, DQBQ00, RYCWH0, BRZT00)"
             " values (8001, 5001, '王小明', 'WXM', 'Z001', 101, 102, '12', '2')");
        exec("insert into BM_FBXX00 (FBBH00, FBMC00) values (1, '自费')");
        exec("insert into BM_SFBZDJ (SFBZDJ, DJMC00) values ('0', '标准')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (1, '一级')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (2, '二级')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBH00, LBBZ00, PYSM00, SSDJBH)"
             " values (9001, '阑尾切除术', '5', '1', 'LWQCS', 2)");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBH00, LBBZ00, PYSM00, SSDJBH)"
             " values (9002, '肠粘连松解术', '5', '1', 'CNLSJS', 1)");
        db->commit();
    }

    // The page starts when it is first shown, as in the host's visible panel.
    TfrmSS_Sssq_Edit* openForm() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSSQ")));
        auto* form = panel->findChild<TfrmSS_Sssq_Edit*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    static void choose(TInputEditBDE* edit, const QString& text) {
        edit->OpenSearch(text);
        ASSERT_NE(edit->Popup(), nullptr);
        ASSERT_GT(edit->Popup()->RowCount(), 0) << text.toStdString();
        edit->Popup()->ChooseCurrent();
    }

    // Types key into the name cell of row, picks the match of search and
    // marks the row main or secondary.
    static void addItem(TfrmSS_Sssq_Edit& form, int row, char key, const QString& search, const QString& mainFlag) {
        platform::ui::DataGrid* grid = form.grdItems;
        grid->setCurrentRow(row);
        grid->setCurrentIndex(grid->model()->index(row, grid->columnOfField(QStringLiteral("SSMC00"))));
        QTest::keyClick(grid, key);
        ASSERT_TRUE(form.edtSSMCSearch->isVisible());
        ASSERT_NE(form.edtSSMCSearch->Popup(), nullptr);
        form.edtSSMCSearch->Popup()->edtInput->setText(search);
        form.edtSSMCSearch->Popup()->ChooseCurrent();
        grid->setValue(row, QStringLiteral("SFZSMC"), platform::db::Value(mainFlag));
    }

    std::string surgeryColumns(const std::string& columns) {
        return text("select " + columns + " from SS_YW0000");
    }

    // An application of patient Z001 by the first doctor with one main item
    // (阑尾切除术), as the ward writes it.
    static SurgeryApplication wardApplication(const QString& remark = QStringLiteral("备皮")) {
        SurgeryApplication app;
        app.category = QStringLiteral("1");
        app.typedNumber = QStringLiteral("Z001");
        app.admissionId = app.orderAdmissionId = 8001;
        app.orderCategory = QStringLiteral("1");
        app.patientId = 5001;
        app.applyingDepartment = 101;
        app.applyingDoctor = 2001;
        app.remark = remark;
        app.items = {{0, 0, QStringLiteral("0"), 9001, QStringLiteral("二级"), QStringLiteral("阑尾切除术"), 1}};
        return app;
    }
};
