// Time from starting ss_host to its first docked form, session start
// included: the process opens the demo database, logs in, builds the host
// record, loads the module, docks ACT_SS_SSSQ and exits.
#include "host/DatabaseOpening.h"
#include "host/HostIni.h"
#include "host/Login.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Prepared once for all iterations: the demo database, the ini file, and the operator whose badge
// and department log in.
struct DemoSetup {
    QTemporaryDir folder;
    QString database;
    QString ini;
    QString badge;
    int department = 0;
};

// The lambda runs on the first call only; the setup stays allocated for the rest of the process.
const DemoSetup& demoSetup()
{
    static DemoSetup* setup = [] {
        auto* s = new DemoSetup;
        s->database = s->folder.filePath(QStringLiteral("demo.db"));
        s->ini = s->folder.filePath(QStringLiteral("ss_host.ini"));
        host::createDemoDatabase(s->database);
        host::ensureDefaultIniFile(s->ini);
        // The new database is opened only to pick the first theatre operator.
        const auto db = host::openHospitalDatabase(s->database, false);
        const std::optional<host::LoginOperator> op = host::firstTheatreOperator(*db);
        // With no operator, badge stays empty and the benchmark skips itself.
        if (op) {
            s->badge = op->badge;
            s->department = op->departmentId;
        }
        return s;
    }();
    return *setup;
}

void StartToFirstDockedForm(benchmark::State& state)
{
    const DemoSetup& setup = demoSetup();
    if (setup.badge.isEmpty()) {
        state.SkipWithError("the demo database has no theatre operator");
        return;
    }
    // The child inherits this environment, so it runs without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The theatre operator chosen has the demo password.
    environment.insert(QStringLiteral("SS_HOST_PASSWORD"), QStringLiteral("demo"));
    // The host opens the demo database with its ini, logs in as the operator, docks ACT_SS_SSSQ
    // and exits, so each iteration times one full launch.
    const QStringList arguments = {QStringLiteral("--db"), setup.database, QStringLiteral("--ini"), setup.ini,
                                   QStringLiteral("--user"), setup.badge, QStringLiteral("--dept"),
                                   QString::number(setup.department), QStringLiteral("--open"),
                                   QStringLiteral("ACT_SS_SSSQ"), QStringLiteral("--exit-after-open")};
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        // SS_HOST_EXECUTABLE is supplied at build time as the path of the host binary.
        program.start(QStringLiteral(SS_HOST_EXECUTABLE), arguments);
        // Each launch gets at most 30 seconds; a timeout ends the benchmark with an error.
        if (!program.waitForFinished(30000)) {
            state.SkipWithError("ss_host did not finish");
            return;
        }
        // A refused action still docks nothing: a non-zero exit is a failure.
        if (program.exitCode() != 0) {
            state.SkipWithError(program.readAllStandardError().constData());
            return;
        }
    }
}
// Ten launches, measured by the wall clock, since the work happens in the child process.
BENCHMARK(StartToFirstDockedForm)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The application object exists before any benchmark runs and lasts for the whole run.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
