/*
 * Declares TfrmLayoutTest, a form with three grids over one data set, and GridLayoutFixture, which
 * sets up the host record and data module, starts a session and provides helpers. The helpers
 * insert layout rows straight into the tables and read grids back. Tests open forms through
 * openForm so that InitializeForm runs. Layouts loaded before that call are applied to the new
 * form's grids.
 */
#pragma once

#include "../SchemaModuleFixture.h"

#include "module/framework/GridLayouts/TgtBGSZManager.h"
#include "module/framework/ModuleState.h"
#include "module/framework/SessionContext.h"
#include "module/framework/UnitBaseDLLForm.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumns.h"

#include <QPlainTextEdit>

#include <memory>

// A form with one grid of each kind whose layouts are kept, over the same
// four-field data set: a table view, a banded view (bands 基本, 费用 and 明细
// under 基本) and an older data grid.
class TfrmLayoutTest : public TBaseDLLForm {
public:
    // The grids keep a pointer to data, so data must outlive the form.
    explicit TfrmLayoutTest(platform::db::CachedDataSet& data) {
        setObjectName(QStringLiteral("frmLayoutTest"));
        ActionName = QStringLiteral("ACT_SS_TEST");
        grdList = makeGrid("grdList", "cxTable", data);
        grdBands = makeGrid("grdBands", "cxBanded", data);
        grdBands->setBands({{QStringLiteral("基本"), -1, true},
                            {QStringLiteral("费用"), -1, true},
                            {QStringLiteral("明细"), 0, true}});
        // CODE and NAME go to band 0, and QTY and PRICE to band 1. Band 2 (明细, child of band 0)
        // starts empty.
        for (int c = 0; c < grdBands->columnCount(); ++c) grdBands->setColumnBand(c, c < 2 ? 0 : 1);
        grdEh = makeGrid("grdEh", "DBGridEh", data);
    }

    platform::ui::DataGrid* grdList;
    platform::ui::DataGrid* grdBands;
    platform::ui::DataGrid* grdEh;

private:
    platform::ui::DataGrid* makeGrid(const char* name, const char* kind, platform::db::CachedDataSet& data) {
        // The container panel owns each grid, so the three member pointers do not own them.
        auto* grid = new platform::ui::DataGrid(pnlBaseFormContainer);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setGridKind(QString::fromLatin1(kind));
        using platform::ui::Column;
        // Every grid has the same design order, CODE, NAME, QTY, PRICE, with widths 60, 120, 50
        // and 70. Unchanged columns show these widths in stored rows.
        grid->setColumns({Column("CODE", "编码", 60).withName("colCode"), Column("NAME", "名称", 120).withName("colName"),
                          Column("QTY", "数量", 50).withName("colQty"), Column("PRICE", "单价", 70).withName("colPrice")});
        grid->setDataSet(&data);
        return grid;
    }
};

// A started session (operator 1001, department 301, system "E") without any
// form open, and a data set for the test form.
class GridLayoutFixture : public SchemaModuleFixture {
protected:
    GridLayoutFixture() : data(*db) {
        // The system code "E" is what stored layout rows carry as XTDM00. The login name matches
        // the kSystem used by the EhColumns tests.
        host.setSystemCode(QStringLiteral("E")).setLoginSystemName(QStringLiteral("手麻系统"));
        Module().hostRecord = host.record();
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Runs after the host record and data module are set, so the session starts with them in
        // place.
        StartSession();
        data.setSelectSql("select 'A' CODE, '甲' NAME, 1 QTY, 2.5 PRICE from dual");
        data.open();
    }

    // Dereferences the manager without a null check. This relies on StartSession having run in the
    // constructor.
    TgtBGSZManager& layouts() { return *GridLayoutManager(); }

    std::unique_ptr<TfrmLayoutTest> openForm() {
        auto form = std::make_unique<TfrmLayoutTest>(data);
        form->InitializeForm();
        return form;
    }

    // A layout of the test form's grid for the session's operator.
    void storeLayout(int id, const char* grid, int kind, int operatorId = 1001) {
        // CTNAME is stored in upper case, unlike the form's object name, and the department is
        // stored as -1. Apply tests rely on this row being matched to the form.
        exec("insert into XT_BGSZJY(BGSZID,MKDLL0,CTNAME,GDNAME,GDTYPE,YGBH00,BMBH00,BGSZLB,XTDM00)"
             " values(:ID,:MK,'FRMLAYOUTTEST',:GRID,:KIND,:YG,-1,'0','E')",
             {{"ID", id}, {"MK", Value(ModuleFileName())}, {"GRID", grid}, {"KIND", Value(std::to_string(kind))},
              {"YG", operatorId}});
    }
    void storeColumn(int layout, const char* field, const char* visible, int index, int width, int band = 0,
                     int bandIndex = 0) {
        // MXID00 comes from lastDetail, so detail IDs are 1, 2, 3 and so on within each test. The
        // band and band position default to 0.
        exec("insert into XT_BGSZMX(MXID00,BGSZID,CLFDNM,SFXS00,CLINDX,CLWDTH,BDINDX,BDCLDX)"
             " values(:MX,:ID,:FIELD,:VISIBLE,:INDX,:WIDTH,:BAND,:BANDINDX)",
             {{"MX", ++lastDetail}, {"ID", layout}, {"FIELD", field}, {"VISIBLE", visible}, {"INDX", index},
              {"WIDTH", width}, {"BAND", band}, {"BANDINDX", bandIndex}});
    }

    static QStringList fields(const platform::ui::DataGrid& grid) {
        QStringList order;
        // Reads each column's field in screen order, so the list reflects moves rather than design
        // order.
        for (int column : grid.columnsInScreenOrder()) order << grid.columnDef(column).field;
        return order;
    }
    static QString detailOf(QDialog& dialog) {
        // Returns empty text when the dialog has no memDetail child.
        const auto* detail = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memDetail"));
        return detail != nullptr ? detail->toPlainText() : QString();
    }

    platform::db::CachedDataSet data;
    int lastDetail = 0;
};
