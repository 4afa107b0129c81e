#pragma once

// Expressions the views share, written once so that every list shows ages,
// date-times and staff entries alike.

#include <string>

namespace schema::ddl {

// Age at the server's date from a birth date text 'YYYYMMDD' (see
// schema/AgeText.h); one native call per row keeps long lists fast.
inline std::string ageText(const std::string& birth) { return "SS_AGE_TEXT(" + birth + ")"; }

// 'YYYYMMDD' and 'HH:NN:SS' as 'YYYY-MM-DD HH:NN:SS' (19); NULL without a date.
inline std::string dateTimeText(const std::string& date, const std::string& time) {
    return "CASE WHEN " + date + " IS NULL THEN NULL ELSE SUBSTR(" + date + ", 1, 4) || '-' || SUBSTR(" + date +
           ", 5, 2) || '-' || SUBSTR(" + date + ", 7, 2) || ' ' || NVL(" + time + ", '00:00:00') END";
}

// The n-th (1-based) entry of a ';'-joined staff list as "name/badge", the
// form the workbench's staff pickers hold; NULL when the list is shorter.
inline std::string staffEntry(const std::string& names, const std::string& codes, int n) {
    const std::string name = "SS_LIST_ITEM(" + names + ", " + std::to_string(n) + ")";
    const std::string code = "SS_LIST_ITEM(" + codes + ", " + std::to_string(n) + ")";
    return "CASE WHEN " + name + " IS NULL THEN NULL ELSE " + name +
           " || '/' || (SELECT MAX(g.XKH000) FROM BM_YGBM00 g WHERE g.YGBH00 = " + code + ") END";
}

}  // namespace schema::ddl
