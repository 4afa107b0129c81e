#pragma once

// What the stand-ins share: declaring parameters, reading single values,
// parsing the texts callers send, and reporting a business refusal through
// the output flags the way the hospital's procedures do.

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::db { class Query; }

namespace schema::routines {

using platform::db::Database;
using platform::db::Params;
using platform::db::ProcedureArgs;
using platform::db::ProcedureDef;
using platform::db::Value;

// A business refusal: the procedure answers it through its flag and texts
// instead of raising an error. Thrown only before anything is written.
struct Refusal {
    QString prompt;
    QString detail;
};

// Names of the success flag and of the prompt and detail texts of one
// procedure. The flag is 1 on success and 0 on refusal.
struct OutcomeNames {
    std::string flag = "PZXCGBZ";
    std::string prompt = "PTSXX00";
    std::string detail = "PXXXX00";  // empty: the procedure has no detail text
};

// Runs `body`; a Refusal it throws becomes flag 0 with its texts, a normal
// return flag 1 with empty texts. Database errors pass through unchanged.
ProcedureDef flaggedProcedure(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                              OutcomeNames names, platform::db::ProcedureBody body,
                              std::initializer_list<std::string> inOut = {});

// A procedure without a success flag: all parameters as given.
ProcedureDef plainProcedure(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                            platform::db::ProcedureBody body, std::initializer_list<std::string> inOut = {});

// A procedure judged by "no exception": a Refusal of its body is raised as
// an error with the prompt as its text.
ProcedureDef raisingProcedure(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                              platform::db::ProcedureBody body);

// Opens `query` on an Oracle-dialect statement with its parameters.
void openQuery(platform::db::Query& query, std::string_view sql, const Params& params = {});

// First column of the first row; NULL when there is no row.
Value queryValue(Database& db, std::string_view sql, const Params& params = {});
bool rowExists(Database& db, std::string_view sql, const Params& params = {});

// The refusal of a write whose state condition no longer held: another
// workstation moved the surgery on after it was read.
QString stateChangedMeanwhile(std::int64_t surgery);

// A text argument, trimmed; NULL reads as empty.
QString textArg(const ProcedureArgs& args, const std::string& name);
// A whole-number argument; NULL or empty text reads as 0. Throws a Refusal
// naming `caption` when the text is not a number.
std::int64_t intArg(const ProcedureArgs& args, const std::string& name, const QString& caption);
// A number argument that may be left empty (NULL then).
Value optionalNumberArg(const ProcedureArgs& args, const std::string& name, const QString& caption);

// Checks a date "YYYYMMDD" / time "HH:NN:SS" text; empty passes.
void requireDateText(const QString& value, const QString& caption);
void requireTimeText(const QString& value, const QString& caption);

// The server clock as the record's text formats.
QString serverDate(Database& db);  // YYYYMMDD
QString serverTime(Database& db);  // HH24:MI:SS

// The content of the first <NAME>...</NAME> element of a flat XML text, its
// entities decoded.
QString xmlElement(const QString& xml, const QString& name);

// A text of the commit flag: "Y" (any case) asks the procedure to commit.
bool commitRequested(const ProcedureArgs& args, const std::string& name);

}  // namespace schema::routines
