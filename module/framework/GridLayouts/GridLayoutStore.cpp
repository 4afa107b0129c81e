/*
 * Moves stored grid layouts between the database and TgtBGSZMasterItem values. Reading opens one
 * query for the layouts and reuses a second, parameterised query for each layout's columns.
 * Writing turns a layout's State into statements on XT_BGSZJY and XT_BGSZMX, then ends with an
 * explicit commit or a rollback. Column rows are never updated: each write of a new or changed
 * layout deletes all of them and inserts the present ones.
 */
#include "module/framework/GridLayouts/GridLayoutStore.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

using platform::db::Database;
using platform::db::Params;
using platform::db::Value;

// Copies the row at the query's present position into a layout. State stays at its default Loaded
// and Columns stays empty, so the caller fills the columns.
TgtBGSZMasterItem readMaster(const platform::db::Query& q) {
    TgtBGSZMasterItem layout;
    layout.BGSZID = q.asInt("BGSZID");
    layout.MKDLL0 = q.asString("MKDLL0");
    layout.CTNAME = q.asString("CTNAME");
    layout.GDNAME = q.asString("GDNAME");
    layout.GDTYPE = static_cast<int>(q.asInt("GDTYPE"));
    layout.YGBH00 = static_cast<int>(q.asInt("YGBH00"));
    layout.BMBH00 = static_cast<int>(q.asInt("BMBH00"));
    layout.CJRQSJ = q.asString("CJRQSJ");
    layout.SFYX00 = q.asString("SFYX00");
    layout.BGSZLB = q.asString("BGSZLB");
    layout.XGR000 = static_cast<int>(q.asInt("XGR000"));
    layout.XGRQSJ = q.asString("XGRQSJ");
    layout.XTDM00 = q.asString("XTDM00");
    layout.MKNBMC = q.asString("MKNBMC");
    layout.BZ0000 = q.asString("BZ0000");
    return layout;
}

TgtBGSZDetailItem readDetail(const platform::db::Query& q) {
    TgtBGSZDetailItem column;
    column.MXID00 = q.asInt("MXID00");
    column.BGSZID = q.asInt("BGSZID");
    column.CLFDNM = q.asString("CLFDNM");
    column.SFXS00 = q.asString("SFXS00");
    column.CLINDX = static_cast<int>(q.asInt("CLINDX"));
    column.CLCPNM = q.asString("CLCPNM");
    column.CLWDTH = static_cast<int>(q.asInt("CLWDTH"));
    column.BDINDX = static_cast<int>(q.asInt("BDINDX"));
    column.BDCLDX = static_cast<int>(q.asInt("BDCLDX"));
    return column;
}

void writeColumns(Database& db, const TgtBGSZMasterItem& layout) {
    const Value id(layout.BGSZID);
    db.execute("delete from XT_BGSZMX where BGSZID = :BGSZID", {{"BGSZID", id}});
    for (const TgtBGSZDetailItem& c : layout.Columns) {
        db.execute("insert into XT_BGSZMX(MXID00,BGSZID,CLFDNM,SFXS00,CLINDX,CLCPNM,CLWDTH,BDINDX,BDCLDX)"
                   " values(:MXID00,:BGSZID,:CLFDNM,:SFXS00,:CLINDX,:CLCPNM,:CLWDTH,:BDINDX,:BDCLDX)",
                   {{"MXID00", Value(c.MXID00)}, {"BGSZID", id}, {"CLFDNM", Value(c.CLFDNM)},
                    {"SFXS00", Value(c.SFXS00)}, {"CLINDX", c.CLINDX}, {"CLCPNM", Value(c.CLCPNM)},
                    {"CLWDTH", c.CLWDTH}, {"BDINDX", c.BDINDX}, {"BDCLDX", c.BDCLDX}});
    }
}

// New inserts the master row and then its columns. Changed updates only the remark, the operator
// and the change time, taken from the server clock as yyyymmddhh24:mi:ss, and then rewrites the
// columns. ToDelete removes the columns before the master row. Loaded writes nothing.
void writeLayout(Database& db, const TgtBGSZMasterItem& layout, int operatorId) {
    const Value id(layout.BGSZID);
    switch (layout.State) {
    case LayoutState::New:
        // GDTYPE is bound as its decimal text, so BandedTableView (3) is stored as "3".
        db.execute("insert into XT_BGSZJY(BGSZID,MKDLL0,CTNAME,GDNAME,GDTYPE,YGBH00,BMBH00,BGSZLB,XTDM00,MKNBMC,BZ0000)"
                   " values(:BGSZID,:MKDLL0,:CTNAME,:GDNAME,:GDTYPE,:YGBH00,:BMBH00,:BGSZLB,:XTDM00,:MKNBMC,:BZ0000)",
                   {{"BGSZID", id}, {"MKDLL0", Value(layout.MKDLL0)}, {"CTNAME", Value(layout.CTNAME)},
                    {"GDNAME", Value(layout.GDNAME)}, {"GDTYPE", Value(QString::number(layout.GDTYPE))},
                    {"YGBH00", layout.YGBH00}, {"BMBH00", layout.BMBH00}, {"BGSZLB", Value(layout.BGSZLB)},
                    {"XTDM00", Value(layout.XTDM00)}, {"MKNBMC", Value(layout.MKNBMC)},
                    {"BZ0000", Value(layout.BZ0000)}});
        writeColumns(db, layout);
        break;
    case LayoutState::Changed:
        db.execute("update XT_BGSZJY set BZ0000 = :BZ0000, XGR000 = :XGR000,"
                   " XGRQSJ = to_char(sysdate,'yyyymmddhh24:mi:ss') where BGSZID = :BGSZID",
                   {{"BZ0000", Value(layout.BZ0000)}, {"XGR000", operatorId}, {"BGSZID", id}});
        writeColumns(db, layout);
        break;
    case LayoutState::ToDelete:
        db.execute("delete from XT_BGSZMX where BGSZID = :BGSZID", {{"BGSZID", id}});
        db.execute("delete from XT_BGSZJY where BGSZID = :BGSZID", {{"BGSZID", id}});
        break;
    case LayoutState::Loaded: break;
    }
}

}  // namespace

std::vector<TgtBGSZMasterItem> ReadStoredLayouts(Database& db, const QString& moduleFile, int operatorId,
                                                 const QString& systemCode) {
    std::vector<TgtBGSZMasterItem> layouts;
    platform::db::Query masters(db);
    masters.setSql("select * from VW_XT_BGSZJY where MKDLL0 = :MKDLL0 and YGBH00 = :YGBH00 and XTDM00 = :XTDM00");
    masters.setParam("MKDLL0", Value(moduleFile));
    masters.setParam("YGBH00", operatorId);
    masters.setParam("XTDM00", Value(systemCode));
    masters.open();
    platform::db::Query details(db);
    // Prepared once; for each layout it is bound to that layout's BGSZID, opened, read and closed
    // before the next layout is read.
    details.setSql("select * from XT_BGSZMX where BGSZID = :BGSZID order by BDINDX,BDCLDX,CLINDX,MXID00");
    for (; !masters.eof(); masters.next()) {
        TgtBGSZMasterItem layout = readMaster(masters);
        details.setParam("BGSZID", Value(layout.BGSZID));
        details.open();
        for (; !details.eof(); details.next()) layout.Columns.push_back(readDetail(details));
        details.close();
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

// The commit runs only after every statement of writeLayout has succeeded, and it runs even for a
// Loaded layout that wrote nothing. Any exception, standard or not, brings a rollback and is
// rethrown unchanged.
void WriteStoredLayout(Database& db, const TgtBGSZMasterItem& layout, int operatorId) {
    try {
        writeLayout(db, layout, operatorId);
        db.execute("Commit");
    } catch (...) {
        // A rollback that fails is swallowed so that the caller still gets the original error.
        try {
            db.execute("RollBack");
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}
