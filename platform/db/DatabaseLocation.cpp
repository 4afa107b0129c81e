/*
 * Decides whether a location string names a PostgreSQL server or a local file, opens the matching
 * backend, and turns server locations into display text. Both opening and display rest on the same
 * test in isServerLocation. For display, libpq parses the string and only dbname, user, host and
 * port are kept, so the password never reaches the text.
 */
#include "platform/db/DatabaseLocation.h"

#include <libpq-fe.h>

#include <map>

namespace platform::db {

// Any '=' anywhere makes the location a server conninfo, so a file path that contains '=' would
// also be treated as a server.
bool isServerLocation(std::string_view location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0
           || location.find('=') != std::string_view::npos;
}

std::unique_ptr<Database> openDatabase(const std::string& location, const OpenOptions& options) {
    return isServerLocation(location) ? Database::openPostgres(location, options)
                                      : Database::openSqlite(location, options);
}

std::string displayLocation(const std::string& location) {
    if (!isServerLocation(location)) return location;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.c_str(), &error);
    // On a parse failure libpq returns null and hands back an error message it allocated, which is
    // freed here.
    if (!options) {
        PQfreemem(error);
        return "a PostgreSQL database (unreadable connection string)";
    }
    std::map<std::string, std::string> values;
    // libpq's option array ends at the entry with a null keyword; unset or empty values are
    // skipped. For example, "host=db1 dbname=his user=ward port=5433" gives "PostgreSQL database
    // his as ward on db1:5433".
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val) values[o->keyword] = o->val;
    PQconninfoFree(options);
    std::string text = "PostgreSQL database " + (values.count("dbname") ? values["dbname"] : std::string("(default)"));
    if (values.count("user")) text += " as " + values["user"];
    if (values.count("host")) text += " on " + values["host"];
    if (values.count("port")) text += ":" + values["port"];
    return text;
}

}  // namespace platform::db
