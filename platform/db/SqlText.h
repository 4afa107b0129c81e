#pragma once

// Small readings of statement texts that the layer makes before translating.

#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

bool equalsIgnoreCase(std::string_view a, std::string_view b);  // ASCII letters only

enum class TransactionControl { None, Commit, Rollback };

// "Commit" or "Rollback" as a whole statement: any letter case, optionally
// followed by WORK and ';', with blanks and comments anywhere around the
// words. Anything more ("commit comment 'x'", "rollback to ...") is no
// transaction control of this kind.
TransactionControl transactionControlOf(std::string_view sql);

// The :NAME parameters of an Oracle-dialect statement, upper-case, without
// the colon, each once, in order of first use.
std::vector<std::string> parameterNamesOf(std::string_view sql);

}  // namespace platform::db
