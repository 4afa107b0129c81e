/*
 * Parses the arguments into Options and dispatches to one of three modes: running statements on an
 * existing database, creating a new one with demo data, or checking its schema. Bad arguments
 * raise UsageError, which runConsole turns into a message, the usage text and status 2; any other
 * exception gives status 1. Statements come from -e arguments or, when there are none, from
 * standard input. The run mode stops at the first failing statement without committing.
 */
#include "schema/hisdb/Console.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include <QDateTime>

#include <cctype>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

namespace hisdb {
namespace {

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;

// Printed after every usage error. It goes to out for --help or -h, and to err with status 2 when
// no argument is given.
constexpr const char* kUsage =
    "usage: hisdb DATABASE [--now \"YYYY-MM-DD HH24:MI:SS\"] [--translate] [-e SQL]...\n"
    "       hisdb --init DATABASE [--scale N] [--seed S]\n"
    "       hisdb --check DATABASE\n"
    "Runs Oracle-dialect statements on a hospital database: a file (or :memory:), or a PostgreSQL\n"
    "database as a postgresql:// URI or a conninfo (\"host=... dbname=...\").\n"
    "Without -e, statements are read from standard input, each ending with ';' at the end of a line.\n"
    "Nothing commits on its own: end with Commit to keep changes.\n";

struct Options {
    enum class Mode { Run, Init, Check } mode = Mode::Run;
    std::string file;
    std::vector<std::string> statements;
    // Cleared by the first -e, so any -e leaves standard input unread.
    bool fromStdin = true;
    bool translateOnly = false;
    std::optional<QDateTime> now;
    schema::demo::DemoOptions demo;
};

class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts only text that stoll consumes completely and whose value is not negative. "12" gives 12,
// while "12x" (2 of 3 characters used), "-1" and values beyond long long (stoll throws) all end in
// UsageError. Leading blanks pass, since stoll skips them.
long long parseWholeNumber(const std::string& text, const char* what) {
    try {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used == text.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    throw UsageError(std::string(what) + " takes a whole number, not \"" + text + "\"");
}

Options parseArgs(const std::vector<std::string>& args) {
    Options o;
    // Steps i past the option's value so the loop does not read that value again as an argument.
    // An option that comes last has no value and fails.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--init" || a == "--check") {
            o.mode = a == "--init" ? Options::Mode::Init : Options::Mode::Check;
            // The database named here fills the same field as a plain argument. A plain argument
            // after it therefore counts as a second database.
            o.file = value(i);
        } else if (a == "--scale") {
            o.demo.scale = static_cast<int>(parseWholeNumber(value(i), "--scale"));
            if (o.demo.scale < 1) throw UsageError("--scale must be at least 1");
        } else if (a == "--seed") {
            o.demo.seed = static_cast<std::uint64_t>(parseWholeNumber(value(i), "--seed"));
        } else if (a == "-e") {
            o.statements.push_back(value(i));
            o.fromStdin = false;
        } else if (a == "--now") {
            const std::string& text = value(i);
            QDateTime t = QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!t.isValid()) throw UsageError("--now takes \"YYYY-MM-DD HH24:MI:SS\", not \"" + text + "\"");
            o.now = t;
        } else if (a == "--translate") {
            o.translateOnly = true;
        } else if (!a.empty() && a[0] == '-' && a != ":memory:") {
            throw UsageError("unknown option " + a);
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            throw UsageError("more than one database given");
        }
    }
    if (o.file.empty()) throw UsageError("no database given");
    return o;
}

// Statements on standard input end with ';' at the end of a line, so that a
// statement may span lines.
std::vector<std::string> readStatements(std::istream& in) {
    std::vector<std::string> statements;
    std::string pending, line;
    while (std::getline(in, line)) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (pending.empty() && line.empty()) continue;
        if (!pending.empty()) pending += '\n';
        pending += line;
        // Only a final ';' ends a statement, and it is removed: "select 1" followed by "from
        // dual;" gives "select 1\nfrom dual". A ';' inside a line stays in the text.
        if (!line.empty() && line.back() == ';') {
            pending.pop_back();
            statements.push_back(pending);
            pending.clear();
        }
    }
    // Text left without a closing ';' still runs when it holds anything besides spaces, tabs and
    // newlines.
    if (pending.find_first_not_of(" \t\n") != std::string::npos) statements.push_back(pending);
    return statements;
}

// Decides by the first word after any blanks and opening parentheses, in any case. " ( select"
// counts, as does "with". A statement starting with a comment or any other word is executed
// without printing rows.
bool returnsRows(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
    std::string word;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    return word == "SELECT" || word == "WITH";
}

void printResult(Query& q, std::ostream& out) {
    for (int c = 0; c < q.fieldCount(); ++c) out << (c ? "\t" : "") << q.fieldName(c);
    out << '\n';
    for (; !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c) out << (c ? "\t" : "") << q.field(c).asString();
        out << '\n';
    }
}

std::unique_ptr<Database> openExisting(const std::string& file) {
    platform::db::OpenOptions options;
    // Opening must not create a database. For a file path, the existence check runs first so the
    // error can suggest --init.
    options.createIfMissing = false;
    if (!platform::db::isServerLocation(file) && file != ":memory:" && !std::filesystem::exists(file))
        throw UsageError("no database file " + file + " (create one with hisdb --init " + file + ")");
    auto db = platform::db::openDatabase(file, options);
    schema::attach(*db);
    return db;
}

int runStatements(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    auto db = openExisting(o.file);
    if (o.now) db->setServerClock(o.now);
    const std::vector<std::string> statements = o.fromStdin ? readStatements(in) : o.statements;
    for (std::size_t n = 0; n < statements.size(); ++n) {
        const std::string& sql = statements[n];
        try {
            // Translate mode prints each statement's translation and executes none.
            if (o.translateOnly) {
                out << db->translate(sql) << '\n';
            } else if (returnsRows(sql)) {
                Query q(*db);
                q.setSql(sql);
                q.open();
                printResult(q, out);
            } else {
                db->execute(sql);
            }
        } catch (const DatabaseError& e) {
            // Statements are counted from 1, and later statements are not attempted. Exceptions
            // other than DatabaseError pass on to runConsole, which reports them with status 1.
            err << "hisdb: statement " << (n + 1) << " failed: " << e.what() << '\n';
            return 1;  // the connection closes without a commit: only committed work stays
        }
    }
    return 0;
}

// A server database must exist and be empty (createdb makes one); a file
// must not exist yet.
int initDatabase(const Options& o, std::ostream& out) {
    const bool server = platform::db::isServerLocation(o.file);
    if (!server && o.file != ":memory:" && std::filesystem::exists(o.file))
        throw UsageError(o.file + " already exists; hisdb --init creates a new database");
    // Opened with default options. The schema is then created, attached and filled with demo data,
    // in that order.
    auto db = platform::db::openDatabase(o.file);
    schema::createSchema(*db);
    schema::attach(*db);
    schema::demo::generate(*db, o.demo);
    out << "created " << platform::db::displayLocation(o.file) << '\n';
    return 0;
}

int checkDatabase(const Options& o, std::ostream& out, std::ostream& err) {
    auto db = openExisting(o.file);
    // Each problem goes to err on its own line, followed by a count and status 1. No problems
    // gives status 0.
    const std::vector<std::string> problems = schema::checkSchema(*db);
    for (const std::string& p : problems) err << p << '\n';
    if (!problems.empty()) {
        err << "hisdb: " << problems.size() << " problem(s) in " << platform::db::displayLocation(o.file) << '\n';
        return 1;
    }
    out << platform::db::displayLocation(o.file) << ": every object the module relies on is present\n";
    return 0;
}

}  // namespace

int runConsole(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    try {
        const Options o = parseArgs(args);
        switch (o.mode) {
        case Options::Mode::Init: return initDatabase(o, out);
        case Options::Mode::Check: return checkDatabase(o, out, err);
        case Options::Mode::Run: return runStatements(o, in, out, err);
        }
    } catch (const UsageError& e) {
        err << "hisdb: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        err << "hisdb: " << e.what() << '\n';
        return 1;
    }
    return 1;
}

}  // namespace hisdb
