#pragma once

#include "../Ssfyhj/FeePricingFixture.h"

#include "module/charging/Sscfhj/PrescriptionMoving.h"
#include "module/charging/Sscfhj/PrescriptionSaving.h"

// Fee pricing's patients and surgeries with the drug dictionary the
// prescription steps read: usage 1 "口服" may be grouped, usage 2 "静脉滴注"
// may not; frequency "qd" counts in days. Where the pharmacy's procedures
// are not installed, small stand-ins keep the rows the steps read back.
class PrescriptionFixture : public FeePricingFixture {
protected:
    PrescriptionFixture() {
        exec("insert into BM_YPYF00 (YPYFBH, YPYFMC, YXTZBZ) values (1, '口服', '0')");
        exec("insert into BM_YPYF00 (YPYFBH, YPYFMC, YXTZBZ) values (2, '静脉滴注', '1')");
        exec("insert into BM_PC0000 (PCBH00, PCMC00, ZQDW00) values (1, 'qd', '天')");
        exec("update ZY_BRXXB0 set RYBQ00=101, BRZT00='2' where ZYID00=8001");
        db->commit();
        standIn("SP_YF_MZCF00_EDIT", [](platform::db::Database& d, platform::db::ProcedureArgs& a) {
            if (a.in("POPFLAG").asInt() == 0)
                d.execute("insert into YF_MZCF00 (CFLSH0, CFZT00, GHID00, YFBMBH, KDYS00, YPDLBH) values (:C, 'x', :G,"
                          " :Y, :K, :L)",
                          {{"C", a.in("PCFLSH0")},
                           {"G", a.in("PGHID00")},
                           {"Y", a.in("PYFBMBH")},
                           {"K", a.in("PYSGZH0")},
                           {"L", a.in("PYPDLBH")}});
            a.setOut("PZXCGBZ", Value(1));
        });
        standIn("SP_YF_MZCFMX_EDIT", [](platform::db::Database& d, platform::db::ProcedureArgs& a) {
            const qint64 flag = a.in("POPFLAG").asInt();
            if (flag == 0)
                d.execute("insert into YF_MZCFMX (CFID00, CFLSH0, YPMC00, YPZSL0) values"
                          " ((select coalesce(max(CFID00),0)+1 from YF_MZCFMX), :C, :M, :N)",
                          {{"C", a.in("PCFLSH0")}, {"M", a.in("PYPMC00")}, {"N", a.in("PYPZSL0")}});
            if (flag == 2) d.execute("delete from YF_MZCFMX where CFID00=:I", {{"I", a.in("PCFID00")}});
            a.setOut("PZXCGBZ", Value(1));
        });
        standIn("SP_YF_YZYPSQ_EDIT", [](platform::db::Database& d, platform::db::ProcedureArgs& a) {
            const qint64 flag = a.in("POPFLAG").asInt();
            if (flag == 0)
                d.execute("insert into YF_YZYPSQ (YPQLPC, TQDJH0, QLZT00, ZYID00, YZID00, SSDH00, YPMC00, YPZSL0)"
                          " values ((select coalesce(max(YPQLPC),0)+1 from YF_YZYPSQ), :T, 'x', :Z, :O, :S, :M, :N)",
                          {{"T", a.in("PTQDJH0")},
                           {"Z", a.in("PZYID00")},
                           {"O", a.in("PYZMXID")},
                           {"S", a.in("PSSDH00")},
                           {"M", a.in("PYPMC00")},
                           {"N", a.in("PYPZSL0")}});
            if (flag == 2) d.execute("delete from YF_YZYPSQ where YPQLPC=:I", {{"I", a.in("PYPQLPC")}});
            a.setOut("PZXCGBZ", Value(1));
        });
        standIn("SP_YF_MZCFCL", [](platform::db::Database& d, platform::db::ProcedureArgs& a) {
            d.execute("update YF_MZCF00 set CFZT00='1', DJH000=:D where CFLSH0=:C",
                      {{"D", a.in("P_DJH000")}, {"C", a.in("P_CFLSH0")}});
        });
        standIn("SP_YF_ZYYZJZ_NEW", [](platform::db::Database& d, platform::db::ProcedureArgs& a) {
            d.execute("update YF_YZYPSQ set QLZT00='1' where YZID00=:Y", {{"Y", a.in("PYZID00")}});
            a.setOut("PZXCGBZ", Value(1));
        });
        standIn("SP_SS_YZTFSQ",
                [](platform::db::Database&, platform::db::ProcedureArgs& a) { a.setOut("PZXCGBZ", Value(1)); });
    }

    // Registers body as procedure name unless the schema has its own.
    void standIn(const char* name, platform::db::ProcedureBody body) {
        if (!db->hasProcedure(name)) db->registerProcedure(name, {{}, std::move(body)});
    }

    static PrescriptionLine line(const char* name, const char* quantity = "2") {
        PrescriptionLine value;
        value.drug = 3001;
        value.name = QString::fromUtf8(name);
        value.dose = QStringLiteral("1");
        value.doseUnit = QStringLiteral("片");
        value.frequency = QStringLiteral("qd");
        value.usage = 1;
        value.usageName = QStringLiteral("口服");
        value.quantity = QString::fromUtf8(quantity);
        value.unit = QStringLiteral("盒");
        return value;
    }
    static SavePrescriptionRequest prescription(const PricingSurgery& surgery, QList<PrescriptionLine> lines) {
        SavePrescriptionRequest request;
        request.surgery = surgery;
        request.header.pharmacy = 401;
        request.header.drugCategory = QStringLiteral("1");
        request.header.doctor = 2001;
        request.header.diagnosis = QStringLiteral("阑尾炎");
        request.lines = std::move(lines);
        return request;
    }
    // Rows the prescription steps write: headers, outpatient lines, inpatient
    // request lines, surgery links and surgeries.
    std::vector<int> prescriptionRows() {
        return {count("YF_MZCF00"), count("YF_MZCFMX"), count("YF_YZYPSQ"), count("SS_SSCF00"), count("SS_YW0000")};
    }
    // Saves with Yes to the number question; answers the saved number.
    QString saved(const SavePrescriptionRequest& request, const PrescriptionSettings& settings = {}) {
        answer(true);
        const SaveResult result = SavePrescription(request, session(), settings);
        EXPECT_TRUE(result.outcome.ok) << result.outcome.error.toStdString() << result.outcome.detail.toStdString();
        return result.number;
    }
    static MoveRequest move(const PricingSurgery& surgery, const QString& number, const char* state,
                            platform::db::Cents selfPay = 0, platform::db::Cents available = 0) {
        MoveRequest request;
        request.surgery = surgery;
        request.row.number = number;
        request.row.state = QString::fromUtf8(state);
        request.row.drugCategory = QStringLiteral("1");
        request.row.pharmacy = 401;
        request.row.selfPayCents = selfPay;
        request.availableCents = available;
        return request;
    }
};
