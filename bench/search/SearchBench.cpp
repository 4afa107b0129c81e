// One keystroke of a code search on a 50,000-item dictionary: the search
// statement built for the typed text and run through the database layer
// (translation and preparation cached, pattern bound), against the same
// LIKE query prepared once on raw SQLite. Counters give the median and the
// worst keystroke in milliseconds.

#include "module/common/InputEdit/RunSearch.h"
#include "module/common/InputEdit/SearchStatement.h"
#include "platform/db/Database.h"
#include "platform/db/oracle/SqliteDialect.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 50000;
constexpr int kRowLimit = 100;  // the session's default row limit

// A dictionary like the surgery and drug dictionaries: code, name, pinyin
// initials, wubi code; indexed on the pinyin initials it is searched by.
struct Dictionary {
    QTemporaryDir folder;
    std::string path;
    std::unique_ptr<platform::db::Database> db;
    std::vector<QString> keystrokes;  // the texts after each keystroke, typing several codes

    Dictionary() {
        path = QDir(folder.path()).filePath(QStringLiteral("search.db")).toStdString();
        db = platform::db::Database::openSqlite(path);
        db->execute("create table ZD_BENCH (BM0000 varchar2(10), MC0000 varchar2(60), PYM000 varchar2(20),"
                    " WBM000 varchar2(20))");
        db->execute("create index IX_ZD_BENCH_PYM000 on ZD_BENCH (PYM000)");
        std::mt19937 random(20261213);
        const auto letters = [&](int count) {
            std::string text;
            for (int i = 0; i < count; ++i) text += static_cast<char>('A' + random() % 26);  // codes are kept upper-case
            return text;
        };
        std::vector<std::string> codes;
        for (int i = 0; i < kItems; ++i) {
            const int length = 2 + static_cast<int>(random() % 7);
            const std::string pinyin = letters(length);
            QString name;
            for (int c = 0; c < length; ++c) name += QChar(char16_t(0x4E00 + random() % 20000));
            db->execute("insert into ZD_BENCH values (:BM, :MC, :PY, :WB)",
                        {{"BM", QString::number(100000 + i)}, {"MC", name}, {"PY", pinyin}, {"WB", letters(4)}});
            if (i % 5000 == 0) codes.push_back(pinyin);
        }
        db->commit();
        for (const std::string& code : codes)
            for (std::size_t n = 1; n <= std::min<std::size_t>(code.size(), 4); ++n)
                keystrokes.push_back(QString::fromStdString(code.substr(0, n)).toLower());  // typed in lower case
    }
};

Dictionary& dictionary() {
    static Dictionary instance;
    return instance;
}

TQueryOption benchOption() {
    TQueryOption option;
    option.RecordNumber = kRowLimit;
    option.TableName = QStringLiteral("ZD_BENCH");
    option.FieldList = {QStringLiteral("BM0000"), QStringLiteral("MC0000"), QStringLiteral("PYM000"),
                        QStringLiteral("WBM000")};
    option.InputFieldBM = QStringLiteral("BM0000");
    option.InputFieldMC = QStringLiteral("MC0000");
    option.InputFieldPYM = QStringLiteral("PYM000");
    option.InputFieldWBM = QStringLiteral("WBM000");
    return option;
}

void reportKeystrokes(benchmark::State& state, std::vector<double>& milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["worst_ms"] = milliseconds.back();
}

template <class Search>
void timeKeystrokes(benchmark::State& state, Search search) {
    const std::vector<QString>& keystrokes = dictionary().keystrokes;
    std::vector<double> milliseconds;
    std::size_t next = 0;
    for (auto _ : state) {
        const QString& typed = keystrokes[next++ % keystrokes.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(search(typed));
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportKeystrokes(state, milliseconds);
}

// Pinyin initials, matched at the start (0) or anywhere (1), as the session
// settings choose.
void BM_SearchKeystroke_Layer(benchmark::State& state) {
    Dictionary& d = dictionary();
    const TQueryOption option = benchOption();
    SearchRequest request;
    request.PPFX = state.range(0) == 0 ? pvXHPP : pvQHPP;
    timeKeystrokes(state, [&](const QString& typed) {
        return RunSearch(*d.db, BuildSearchStatement(option, request, typed)).rows.size();
    });
}

void BM_SearchKeystroke_RawSqlite(benchmark::State& state) {
    Dictionary& d = dictionary();
    sqlite3* connection = nullptr;
    sqlite3_open_v2(d.path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    // The same collation (GBK order of the text columns) and case-sensitive LIKE as the layer's connection.
    static platform::db::oracle::SqlFunctionEnvironment environment;
    platform::db::oracle::configureForOracle(connection, &environment);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(connection,
                       "SELECT BM0000,MC0000,PYM000,WBM000 FROM ZD_BENCH WHERE (PYM000 LIKE ?1) ORDER BY PYM000"
                       " LIMIT 100",
                       -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    const bool atStart = state.range(0) == 0;
    timeKeystrokes(state, [&](const QString& typed) {
        const std::string pattern = (atStart ? "" : "%") + typed.toUpper().toStdString() + "%";
        sqlite3_bind_text(statement, 1, pattern.c_str(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < 4; ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                row.emplace_back(text != nullptr ? text : "");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(statement);
        return rows.size();
    });
    sqlite3_finalize(statement);
    sqlite3_close(connection);
}

}  // namespace

BENCHMARK(BM_SearchKeystroke_Layer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_RawSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
