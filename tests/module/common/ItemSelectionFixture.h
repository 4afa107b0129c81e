/*
 * Fills the test database with price levels, treatment categories and items, the charge-item price
 * list, and item-to-charge links, then commits once at the end. listed() runs a statement with its
 * parameters and flattens the first column into one comma-joined string, so a test can compare
 * both membership and order with a single string.
 */
#pragma once

#include "CommonSessionFixture.h"

#include "platform/db/Query.h"

#include <string>

// Two price levels; treatment categories 1 (治疗), 5 (手术) with 51 under
// it, a stopped 6 and a disabled 7; treatment items 1001, 1002 (surgeries,
// billed by charge items 5001, 5002), 1003 (billed by nothing), 1004 (a
// material) and 50 (below the item numbers). The price list's tree: 9 with
// 92 and 95 under it; charge item 5003 is a material that may be charged
// besides 5001.
class ItemSelectionFixture : public CommonSessionFixture {
protected:
    ItemSelectionFixture() {
        for (const char* level : {"1", "2"})
            exec(std::string("insert into BM_SFBZDJ (SFBZDJ, DJMC00) values ('") + level + "', '等级')");
        for (const char* row : {"('1', '治疗')", "('2', '材料')", "('5', '手术')"})
            exec(std::string("insert into BM_ZLXMLB (LBBH00, LBMC00) values ") + row);
        // Each row is left open so the loop can close it with LBBZ00 '0', the value the item rows
        // below do not use. Row 906 (code 8) has no start date, and the category tree tests leave
        // it out.
        const char* categories[] = {"(901, '5', '手术项目', 'Y', '20200101', null",
                                    "(902, '51', '普外手术', 'Y', '20200101', null",
                                    "(903, '1', '治疗项目', 'Y', '20200101', null",
                                    "(904, '6', '停用项目', 'Y', '20200101', '20261201'",
                                    "(905, '7', '不可申请', 'N', '20200101', null",
                                    "(906, '8', '未启用', 'Y', null, null"};
        for (const char* row : categories)
            exec(std::string("insert into BM_ZLZD00 (ZLXMID, ZLXMBH, ZLXMJC, SFYXSQ, QYRQ00, TZRQ00, LBBZ00)"
                             " values ")
                 + row + ", '0')");
        // Items are closed with LBBZ00 '1' and one start date. 1003 and 1004 carry no site or
        // purpose, so only 1001 and 1002 can fill those tags.
        const char* items[] = {"(1001, '51001', '阑尾切除术', '5', 'LWQCS', 'BWIR', '腹部', '治疗'",
                               "(1002, '51002', '胆囊切除术', '5', 'DNQCS', 'EPIR', '右上腹', '诊断'",
                               "(1003, '1001', '导尿', '1', 'DN', 'NK', null, null",
                               "(1004, '2001', '缝合线', '2', 'FHX', 'RWX', null, null",
                               "(50, '5999', '旧项目', '5', 'JXM', 'HAW', null, null"};
        for (const char* row : items)
            exec(std::string("insert into BM_ZLZD00 (ZLXMID, ZLXMBH, ZLXMJC, LBBH00, PYSM00, WBSM00, BWMC00, BQZY00,"
                             " LBBZ00, QYRQ00) values ")
                 + row + ", '1', '20200101')");
        // The three rows with FLAG00 '0' are the tree nodes 9, 95 and 92. Each charge item's
        // TREEBH begins with its node's code, so prefix 95 finds 5001 and 5002 and prefix 9 finds
        // all three.
        const char* charges[] = {"(49001, '9', '收费项目', '0', null, null, null, null, null",
                                 "(49002, '95', '手术费', '0', null, null, null, null, null",
                                 "(49003, '92', '材料费', '0', null, null, null, null, null",
                                 "(5001, '95.5001', '阑尾切除术费', '1', 'LWQCSF', 'G9,G1', null, '5', '甲厂'",
                                 "(5002, '95.5002', '胆囊切除术费', '1', 'DNQCSF', null, null, '5', null",
                                 "(5003, '92.5003', '可吸收缝合线', '1', 'KXSFHX', null, 'G1', '2', '乙厂'"};
        for (const char* row : charges)
            exec(std::string("insert into BM_YYSFXM (SFXMID, TREEBH, XMMC00, FLAG00, PYSM00, LSCL00, GJBM00, JSXM00,"
                             " SCCJ00, QYRQ00, SFJE00) values ")
                 + row + ", '20200101', 100)");
        // 1003 gets no link, which is why it answers empty in the materials dialog.
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (1001, 5001, 1)");
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (1002, 5002, 1)");
        db->commit();
    }

    // The first column of a statement's rows, joined by ",".
    std::string listed(const QString& sql, const Params& params) {
        // Uses a fresh query per call, bound with every given parameter; no rows give an empty
        // string.
        platform::db::Query query(*db);
        query.setSql(sql.toStdString());
        for (const auto& [name, value] : params) query.setParam(name, value);
        std::string rows;
        // The separator goes before every row but the first, so rows 1001 and 1002 give
        // "1001,1002".
        for (query.open(); !query.eof(); query.next()) rows += (rows.empty() ? "" : ",") + query.field(0).asString();
        return rows;
    }
};
