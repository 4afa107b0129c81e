#pragma once

#include "../../SchemaModuleFixture.h"

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

// Patients, stays and registrations around 2026-12-13 for the pricing
// forms' patient side, on the reference schema:
// - departments 301 普外科 (ward side, hospital 1), 302 外科门诊 (clinic),
//   132 手术室 and 172 麻醉科 (hospital 1), 401 分院外科 (hospital 2);
// - staff 11 王刀/W01, 12 李麻/L01, 13 张申/Z01, 14 赵管/ZG1 (the
//   admitting doctor), 99 操作员/OP1;
// - patient 5001 张三 with stay 8001 (Z001, in hospital, responsible
//   doctor 14) and stay 8002 (Z000, discharged); patient 5002 李四 with
//   registration 9001 (G001, category 1 普通, doctor 11, with a diagnosis),
//   9002 (G002, refunded), 9003 (TJ003, health check) and 9004 (G004,
//   category 2 特需, on the 9th).
class PricingFixture : public SchemaModuleFixture {
protected:
    PricingFixture() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        for (const char* row : {"('1', 'A')", "('2', 'B')"})
            exec(std::string("insert into XT_YYXX00 (YYID00, SSHTBZ) values ") + row);
        for (const char* row :
             {"(301, '普外科', '0', '1')", "(302, '外科门诊', '1', '1')", "(132, '手术室', '3', '1')",
              "(172, '麻醉科', '3', '1')", "(401, '分院外科', '0', '2')", "(101, '外科病区', '9', '1')"})
            exec(std::string("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, YYID00) values ") + row);
        for (const char* row :
             {"(11, '王刀', '王刀/W01', 'W01')", "(12, '李麻', '李麻/L01', 'L01')", "(13, '张申', '张申/Z01', 'Z01')",
              "(14, '赵管', '赵管/ZG1', 'ZG1')", "(99, '操作员', '操作员/OP1', 'OP1')"})
            exec(std::string("insert into BM_YGBM00 (YGBH00, ZWXM00, ZWXM01, XKH000) values ") + row);
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '张三', '男', '19800101')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5002, '李四', '女', '19900202')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, DQBQ00, RYCWH0, BRZT00, SXYS00)"
             " values (8001, 5001, '张三', 'Z001', 301, 101, '12', '2', 14)");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, DQBQ00, BRZT00, SXYS00)"
             " values (8002, 5001, '张三', 'Z000', 301, 101, '4', 14)");
        exec("insert into BM_GHLBB0 (LBBH00, LBMC00) values (1, '普通')");
        exec("insert into BM_GHLBB0 (LBBH00, LBMC00) values (2, '特需')");
        for (const char* row : {"9001, 'G001', '20261213', 1, '1'", "9002, 'G002', '20261212', 1, '0'",
                                "9003, 'TJ003', '20261211', 1, '1'", "9004, 'G004', '20261209', 2, '1'"})
            exec(std::string("insert into SF_BRXXB0 (GHID00, GHH000, GHRQ00, GHLB00, THBZ00, GHSJ00, BRID00, XM0000,"
                             " GHKS00, JZYS00) values (")
                 + row + ", '08:00:00', 5002, '李四', 302, 11)");
        exec("insert into YS_BRZDXX (ZDXXID, GHID00, GHH000, ZDMC00) values (1, 9001, 'G001', '阑尾炎')");
        db->commit();
        useHostRecord();
    }
    ~PricingFixture() override { Module().dataModule.reset(); }

    // After a system parameter was added to host.
    void useHostRecord() { Module().hostRecord = host.record(); }

    // The login at the theatre 132 (surgery side) by operator 99.
    static PricingContext surgerySide() {
        PricingContext c;
        c.department = 132;
        c.departmentName = QStringLiteral("手术室");
        c.theatreCategory = QStringLiteral("0");
        c.hospitalId = QStringLiteral("1");
        c.operatorId = 99;
        c.operatorName = QStringLiteral("操作员");
        c.operatorCode = QStringLiteral("OP1");
        return c;
    }
    static PricingContext anaesthesiaSide() {
        PricingContext c = surgerySide();
        c.department = 172;
        c.departmentName = QStringLiteral("麻醉科");
        c.theatreCategory = QStringLiteral("1");
        return c;
    }

    // An applied inpatient surgery of stay 8001, as the list row gives it.
    static PricingSurgery inpatientSurgery() {
        PricingSurgery s;
        s.surgeryNumber = 1;
        s.category = QStringLiteral("1");
        s.stayId = 8001;
        s.number = QStringLiteral("Z001");
        s.patientId = 5001;
        s.patientName = QStringLiteral("张三");
        s.state = QStringLiteral("2");
        s.anaesthesiaArranged = QStringLiteral("Y");
        s.appliedAt = QStringLiteral("2026-12-12 08:00:00");
        s.applyingDepartment = 301;
        s.applyingDepartmentName = QStringLiteral("普外科");
        s.currentDepartment = 301;
        s.currentDepartmentName = QStringLiteral("普外科");
        s.applyingDoctor = QStringLiteral("张申/Z01");
        s.surgeon = QStringLiteral("王刀/W01");
        s.anaesthetist = QStringLiteral("李麻/L01");
        return s;
    }
    static PricingSurgery outpatientSurgery() {
        PricingSurgery s = inpatientSurgery();
        s.surgeryNumber = 2;
        s.category = QStringLiteral("0");
        s.stayId = 9001;
        s.number = QStringLiteral("G001");
        s.patientId = 5002;
        s.patientName = QStringLiteral("李四");
        s.currentDepartment = 302;
        s.currentDepartmentName = QStringLiteral("外科门诊");
        return s;
    }

    int count(const std::string& sql) { return int(scalar(sql).asInt()); }

    // sql opened with params on the fixture's database.
    std::unique_ptr<platform::db::Query> open(const QString& sql, const Params& params = {}) {
        auto query = std::make_unique<platform::db::Query>(*db);
        query->setSql(sql);
        for (const auto& [name, value] : params) query->setParam(name, value);
        query->open();
        return query;
    }
};
