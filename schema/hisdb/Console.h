#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace hisdb {

// The administrators' console: runs Oracle-dialect statements on a hospital
// database through the same layer the module uses. Answers the process exit
// status; results go to `out`, errors to `err`.
int runConsole(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace hisdb
