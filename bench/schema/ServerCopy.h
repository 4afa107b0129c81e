#pragma once

#include <string>

namespace platform::db { class Database; }

namespace bench_demo {

// Copies every table of the reference schema, and the sequences' positions,
// from a filled embedded database to a PostgreSQL database whose schema was
// just created (empty tables): rows are read through the layer a page at a
// time and streamed with COPY, all in one transaction, with the tables' own
// triggers off (their work is already in the rows), then vacuumed and
// analysed. Building a million surgeries on the server one statement at a
// time would take half an hour at least; this gives the very same rows in
// far fewer round trips. Throws std::runtime_error, leaving the tables
// empty, when the server refuses a step or a table's rows do not all arrive.
void copyToServer(platform::db::Database& source, const std::string& serverConninfo);

}  // namespace bench_demo
