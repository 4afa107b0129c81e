/*
 * Gives module tests a host. RecordingMainForm keeps every host message event posted to the main
 * form. ModuleFixture creates a database on the backend under test, a main form, a panel and a
 * host record. show() first makes sure the session objects exist, then passes texts in host
 * encoding to ShowDLLNormalForm. The destructor closes every form through operate(0, 2) and clears
 * the module's hostRecord before the widgets go.
 */
#include "ModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "platform/db/DatabaseError.h"
#include "platform/host/HostText.h"
#include "platform/host/ModuleAbi.h"

QStringList RecordingMainForm::texts() const {
    QStringList all;
    for (const Received& r : received) all << platform::host::fromHostText(r.text.constData());
    return all;
}

bool RecordingMainForm::event(QEvent* event) {
    // Events other than host messages keep QWidget's handling.
    if (event->type() != platform::host::HostMessageEvent::eventType()) return QWidget::event(event);
    const auto* message = static_cast<platform::host::HostMessageEvent*>(event);
    const platform::host::CopyDataRecord& record = message->copyData();
    // Also keeps the byte at offset cbData of the payload as byteAfterText.
    received.push_back({message->text(), message->wParam(), record.dwData, record.cbData,
                        record.lpData[record.cbData]});
    return true;
}

ModuleFixture::ModuleFixture() : ModuleFixture(std::make_unique<test_support::TestDatabase>()) {}

ModuleFixture::ModuleFixture(std::unique_ptr<test_support::TestDatabase> testDatabase)
    : database(std::move(testDatabase)), db(database->open()), mainForm(new RecordingMainForm), panel(new QWidget) {
    panel->resize(1000, 700);
    application.setMainForm(mainForm);
    host.setOperator(1001, QStringLiteral("ZS"), QStringLiteral("张三"))
        .setDepartment(301, QStringLiteral("手术室"))
        .setHospital(QStringLiteral("1"), QStringLiteral("H01"), QStringLiteral("第一医院"));
}

ModuleFixture::~ModuleFixture() {
    // Handle 0 with code 2 asks the module to close all its forms while panel and main form still
    // exist. hostRecord is then cleared, since the record it points at belongs to the fixture.
    operate(0, 2);
    Module().hostRecord = nullptr;
    delete panel;
    delete mainForm;
}

bool ModuleFixture::show(const QString& action, const QString& param) { return show(action, param, host); }

// On PostgreSQL a function the statements call must be the server's: a C++
// stand-in a test registered does not count.
bool ModuleFixture::serverHasSessionFunctions() {
    try {
        // Any DatabaseError from the probe counts as the function being absent.
        db->execute("select SF_XT_GETDJSFEXIST() from dual");
        return true;
    } catch (const platform::db::DatabaseError&) {
        return false;
    }
}

// What every hospital database offers the session start (department,
// hospital, dictionary and the three stored functions it reads), for the
// tests that bring no schema of their own; a test's own objects stay. The
// functions are C++ stand-ins on SQLite and server functions on PostgreSQL.
void ModuleFixture::provideSessionObjects() {
    // Runs once per fixture; later show() calls skip it.
    if (sessionObjectsProvided_) return;
    sessionObjectsProvided_ = true;
    const std::pair<const char*, const char*> tables[] = {
        {"BM_BMBM00", "CREATE TABLE BM_BMBM00 (BMBH00 NUMBER(10), BMMC00 VARCHAR2(40), BMXZ00 VARCHAR2(10),"
                      " YYID00 VARCHAR2(10), MZKSBZ VARCHAR2(1))"},
        {"XT_YYXX00", "CREATE TABLE XT_YYXX00 (YYID00 VARCHAR2(10), YYMC00 VARCHAR2(60), SFBZDJ VARCHAR2(10),"
                      " SSHTBZ VARCHAR2(1))"},
        {"BM_TYZD00", "CREATE TABLE BM_TYZD00 (ZDMC00 VARCHAR2(40), BH0000 VARCHAR2(20), MC0000 VARCHAR2(60))"},
    };
    for (const auto& [table, create] : tables) {
        try {
            // A query with WHERE 1 = 0 returns no rows, so only its failure matters: a missing
            // table is created, and one a test made earlier is kept as it is.
            db->execute(std::string("SELECT 1 FROM ") + table + " WHERE 1 = 0");
        } catch (const platform::db::DatabaseError&) {
            db->execute(create);
        }
    }
    using Args = std::vector<platform::db::Value>;
    const std::pair<const char*, platform::db::FunctionDef> functions[] = {
        {"SF_XT_GETDJSFEXIST", {0, [](platform::db::Database&, const Args&) { return platform::db::Value(0); }}},
        {"SF_XT_GETSFDJBYBMBH", {1, [](platform::db::Database&, const Args&) { return platform::db::Value(); }}},
        {"SF_SS_GETKSSSMZLB", {1, [](platform::db::Database&, const Args&) { return platform::db::Value("-1"); }}},
    };
    // On PostgreSQL the functions must live on the server, so they are created there unless the
    // probe finds them already.
    if (db->backendName() == "postgres" && !serverHasSessionFunctions())
        db->executeNative(
            "CREATE FUNCTION sf_xt_getdjsfexist() RETURNS numeric LANGUAGE sql AS 'SELECT 0';"
            "CREATE FUNCTION sf_xt_getsfdjbybmbh(numeric) RETURNS text LANGUAGE sql AS 'SELECT NULL::text';"
            "CREATE FUNCTION sf_ss_getksssmzlb(numeric) RETURNS text LANGUAGE sql AS 'SELECT ''-1''::text'");
    db->commit();
    for (const auto& [name, def] : functions)
        if (!db->hasFunction(name)) db->registerFunction(name, def);
}

bool ModuleFixture::show(const QString& action, const QString& param, platform::host::HostRecordBuilder& record) {
    provideSessionObjects();
    // The byte arrays are locals so their constData() pointers stay valid for the whole call.
    const QByteArray gbkAction = platform::host::toHostText(action);
    const QByteArray gbkParam = platform::host::toHostText(param);
    return ShowDLLNormalForm(&application, panel, db.get(), gbkAction.constData(), gbkParam.constData(),
                             record.record());
}

void ModuleFixture::operate(std::uintptr_t handle, std::int32_t code, const QByteArray& text) {
    OperateDllNormalForm(handle, code, text.constData());
}

QString ModuleFixture::F() { return ModuleFileName(); }
