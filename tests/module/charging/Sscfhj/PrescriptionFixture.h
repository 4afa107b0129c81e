#pragma once

#include "../Ssfyhj/FeePricingFixture.h"

#include "module/charging/Sscfhj/PrescriptionMoving.h"
#include "module/charging/Sscfhj/PrescriptionSaving.h"

// Fee pricing's patients and surgeries with the drug dictionary the
// prescription steps read: usage 1 "口服" may be grouped, usage 2 "静脉滴注"
// may not; frequency "qd" counts in days; drug 3001 costs 12.50; the inpatient
// has 500.00 deposited, the outpatient 300.00 on the account.
class PrescriptionFixture : public FeePricingFixture {
protected:
    PrescriptionFixture() {
        exec("insert into BM_YPYF00 (YPYFBH, YPYFMC, YXTZBZ) values (1, '口服', '0')");
        exec("insert into BM_YPYF00 (YPYFBH, YPYFMC, YXTZBZ) values (2, '静脉滴注', '1')");
        exec("insert into BM_PC0000 (PCBH00, PCMC00, ZQDW00) values (1, 'qd', '天')");
        exec("update ZY_BRXXB0 set RYBQ00=101, BRZT00='2', YJJZE0=500, FYZE00=0 where ZYID00=8001");
        exec("insert into SF_BRZHXX (BRID00, YBSBK0, ZHYE00, DJJE00) values (5002, '0', 300, 0)");
        exec("insert into BM_YD0000 (YPNM00, YPMC00, YPGG00, LSJ000) values (3001, '阿莫西林', '0.25g', 12.5)");
        db->commit();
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
