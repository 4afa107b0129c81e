// The theatre day board at 20 theatres and 200 surgeries: laying the day out
// (rows, lanes, the clash check over every pair that may overlap) and
// painting the whole board once, as a refresh does. The board is to redraw
// in under 50 ms.

#include "module/surgery/Sskb/DayBoardLayout.h"
#include "module/surgery/Sskb/DayBoardView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

const QDate kDay(2026, 12, 13);
constexpr int kTheatres = 20;
constexpr int kPerTheatre = 10;

QStringList theatres() {
    QStringList names;
    for (int t = 1; t <= kTheatres; ++t) names << QStringLiteral("手术间%1").arg(t, 2, 10, QLatin1Char('0'));
    return names;
}

// Ten surgeries per theatre from 07:30, every 80 minutes for 60 to 120
// minutes: some overlap their neighbour (a second lane, a clash), and
// surgeons and patients repeat across theatres.
std::vector<BoardSurgery> surgeries() {
    std::vector<BoardSurgery> day;
    const QStringList names = theatres();
    for (int t = 0; t < kTheatres; ++t) {
        for (int i = 0; i < kPerTheatre; ++i) {
            BoardSurgery s;
            s.slot.surgeryNumber = t * 100 + i + 1;
            s.slot.patientId = 5000 + (t * kPerTheatre + i) % 180;
            s.slot.patientName = QStringLiteral("患者%1").arg(s.slot.patientId);
            s.slot.start = QDateTime(kDay, QTime(7, 30)).addSecs(qint64(i) * 80 * 60);
            s.slot.minutes = 60 + (i * 37 + t * 11) % 61;
            s.slot.theatre = names[t];
            s.slot.table = names[t] + QStringLiteral("-1");
            s.slot.tableOrder = i + 1;
            const QString surgeon = QString::number(2000 + (t * 3 + i) % 40);
            s.slot.staff = {CodeNameList::FromColumns(surgeon, QStringLiteral("医生") + surgeon), {}, {}, {}, {}, {}};
            s.state = i < 4 ? QStringLiteral("4") : QStringLiteral("2");
            s.progressCode = QString::number(1 + i % 7);
            s.surgeryName = QStringLiteral("腹腔镜下胆囊切除术");
            s.surgeons = QStringLiteral("医生") + surgeon;
            s.emergency = i % 9 == 0;
            day.push_back(s);
        }
    }
    return day;
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_surgery";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

void BM_DayBoardLayout(benchmark::State& state) {
    const QStringList rows = theatres();
    const std::vector<BoardSurgery> day = surgeries();
    DayBoardLayout layout;
    for (auto _ : state) {
        layout = LayOutDay(kDay, rows, day);
        benchmark::DoNotOptimize(layout.blocks.data());
    }
    int clashing = 0;
    for (const BoardBlock& block : layout.blocks) clashing += block.clashing ? 1 : 0;
    state.counters["blocks"] = double(layout.blocks.size());
    state.counters["clashing"] = clashing;
}
BENCHMARK(BM_DayBoardLayout)->Unit(benchmark::kMillisecond);

// Laying out, handing the board to the view and painting all of it.
void BM_DayBoardLayoutAndPaint(benchmark::State& state) {
    application();
    const QStringList rows = theatres();
    const std::vector<BoardSurgery> day = surgeries();
    const QStringList progress = {"1", "2", "3", "4", "5", "6", "7"};
    DayBoardView view;
    view.setNow(QDateTime(kDay, QTime(10, 0)));
    view.setBoard(LayOutDay(kDay, rows, day), day, progress);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.setBoard(LayOutDay(kDay, rows, day), day, progress);
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["width"] = view.width();
    state.counters["height"] = view.height();
}
BENCHMARK(BM_DayBoardLayoutAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
