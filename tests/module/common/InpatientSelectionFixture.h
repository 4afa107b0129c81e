#pragma once

#include "CommonSessionFixture.h"

#include <string>

// Three hospitals and their wards, and ten stays, one or more of every stay
// state. Hospitals "1" and "2" share the surgery contract "A"; "2" and "3"
// the medical technology contract "Y". Each department 10n has its ward 20n;
// department 111 hangs under ward 201; ward 204 names a parent that does
// not exist. The login department is the pharmacy 301 of hospital "1".
//
//  stay  state ward dept  notes
//  Z01   1     201  101
//  Z02   21    201  101   王小明 WXM, bed 03, certificate S123, insurance YB01, fee category 3
//  Z03   2     201  111
//  Z04   3     202  102
//  Z05   4     202  102   discharged 2026-12-01
//  Z06   5     203  103   discharged 2026-12-10
//  Z07   4     203  103   discharged 2026-11-01
//  Z08   2     202  102   annual settlement
//  Z09   2     203  103   drugs dispensed to the ward on 2026-12-13
//  Z10   2     204  101   dispensed on 2026-12-13, the request since cancelled ("-")
class InpatientSelectionFixture : public CommonSessionFixture {
protected:
    InpatientSelectionFixture() {
        for (const char* row : {"('1', 'A', 'X')", "('2', 'A', 'Y')", "('3', 'B', 'Y')"})
            exec(std::string("insert into XT_YYXX00 (YYID00, SSHTBZ, YJHTBZ) values ") + row);
        for (const char* row : {"(101, '普外科', '0', null, '101', '1')", "(201, '普外病区', '9', 101, '201', '1')",
                                "(111, '普外专科', '0', 201, '111', '1')", "(102, '骨科', '0', null, '102', '2')",
                                "(202, '骨科病区', '9', 102, '202', '2')", "(103, '眼科', '0', null, '103', '3')",
                                "(203, '眼科病区', '9', 103, '203', '3')", "(204, '外借病区', '9', 999, '204', '1')",
                                "(301, '住院药房', '2', null, '301', '1')"})
            exec(std::string("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, PRBMBH, BH0000, YYID00) values ") + row);
        const char* stays[] = {
            "(1, 1, 'Z01', '1', 201, 101, null, null, null, null, null)",
            "(2, 2, 'Z02', '21', 201, 101, '03', 'S123', 'YB01', 3, null)",
            "(3, 3, 'Z03', '2', 201, 111, null, null, null, null, null)",
            "(4, 4, 'Z04', '3', 202, 102, null, null, null, null, null)",
            "(5, 5, 'Z05', '4', 202, 102, null, null, null, null, '20261201')",
            "(6, 6, 'Z06', '5', 203, 103, null, null, null, null, '20261210')",
            "(7, 7, 'Z07', '4', 203, 103, null, null, null, null, '20261101')",
            "(8, 8, 'Z08', '2', 202, 102, null, null, null, null, null)",
            "(9, 9, 'Z09', '2', 203, 103, null, null, null, null, null)",
            "(10, 10, 'Z10', '2', 204, 101, null, null, null, null, null)",
        };
        for (const char* row : stays)
            exec(std::string("insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, BRZT00, DQBQ00, DQKS00, RYCWH0, SHBZH0,"
                             " YBZYH0, FBBH00, CYRQ00) values ")
                 + row);
        exec("update ZY_BRXXB0 set XM0000 = '病人' || ZYH000, PYSM00 = 'BR', FBBH00 = NVL(FBBH00, 1)");
        exec("update ZY_BRXXB0 set XM0000 = '王小明', PYSM00 = 'WXM' where ZYID00 = 2");
        exec("insert into ZY_JZB000 (JZID00, ZYID00, JSLX00, JZZT00, HJJE00) values (1, 8, '3', '0', 10)");
        exec("insert into ZY_JZB000 (JZID00, ZYID00, JSLX00, JZZT00, HJJE00) values (2, 9, '3', '0', 0)");
        exec("insert into YF_YPCKD0 (CKDH00, YFBMBH, CKLXBH, QRRQ00) values (71, 301, '03', '20261213')");
        exec("insert into YF_YZYPSQ (YPQLPC, TQDJH0, QLZT00, ZYID00, THBZ00, CXBZ00, CKDH00)"
             " values (81, 1, '4', 9, '0', 'Z', 71)");
        exec("insert into YF_YZYPSQ (YPQLPC, TQDJH0, QLZT00, ZYID00, THBZ00, CXBZ00, CKDH00)"
             " values (82, 2, '4', 10, '0', '-', 71)");
        db->commit();
    }
};
