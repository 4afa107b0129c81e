#pragma once

// Expressions the views share, written once so that every list shows ages,
// date-times and staff entries alike.

#include <string>

namespace schema::ddl {

// Age at the server's date from a birth date text 'YYYYMMDD': "45岁" from one
// year on, "5月" under a year, "12天" under a month; NULL when the birth date
// is missing or not eight digits (a malformed value must not break a list).
inline std::string ageText(const std::string& birth) {
    const std::string valid = "LENGTH(" + birth + ") = 8 AND NVL(LENGTH(LTRIM(" + birth + ", '0123456789')), 0) = 0";
    const std::string years = "(TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) - TO_NUMBER(SUBSTR(" + birth + ", 1, 4))"
                              " - CASE WHEN TO_CHAR(SYSDATE, 'MMDD') < SUBSTR(" + birth + ", 5, 4) THEN 1 ELSE 0 END)";
    const std::string months = "((TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) - TO_NUMBER(SUBSTR(" + birth + ", 1, 4))) * 12"
                               " + TO_NUMBER(TO_CHAR(SYSDATE, 'MM')) - TO_NUMBER(SUBSTR(" + birth + ", 5, 2))"
                               " - CASE WHEN TO_CHAR(SYSDATE, 'DD') < SUBSTR(" + birth + ", 7, 2) THEN 1 ELSE 0 END)";
    const std::string days = "ROUND(TO_DATE(TO_CHAR(SYSDATE, 'YYYYMMDD'), 'YYYYMMDD') - TO_DATE(" + birth + ", 'YYYYMMDD'))";
    return "CASE WHEN " + valid + " THEN"
           " CASE WHEN " + years + " >= 1 THEN TO_CHAR(" + years + ") || '岁'"
           " WHEN " + months + " >= 1 THEN TO_CHAR(" + months + ") || '月'"
           " ELSE TO_CHAR(" + days + ") || '天' END END";
}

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
