#pragma once

#include "module/framework/Writing/Outcome.h"

#include <QString>
#include <QtGlobal>

// One call of SP_YJ_YJSQWH, the maintenance of a medical-technology order
// (YJ_YW0000): every form that makes orders for a surgery (the application's
// items, fee pricing) creates, changes and deletes them only through it.
// The call never commits: the caller's transaction holds it.
struct OrderCall {
    enum Operation { Modify = 1, Add = 2, Delete = 3 };
    Operation operation = Add;
    qint64 orderNumber = 0;          // PYJDJH0; for Add taken from SQ_YJ_YW0000_YJDJH0 before the call
    qint64 admissionId = 0;          // PZYGHID
    QString category;                // PMZZYBZ
    qint64 treatmentItem = 0;        // PZLXMID: the surgery code or treatment item
    qint64 doctor = 0;               // PKDYS00
    qint64 orderingDepartment = 0;   // PKDKSBH
    qint64 executingDepartment = 0;  // PYJKSBH
    double quantity = 0;             // PSL0000
    qint64 operatorId = 0;           // PCZY000
    qint64 operatorDepartment = 0;   // PCZYKS0
    qint64 surgeryNumber = 0;        // PSSDH00; 0 = not passed (applications)
    QString bodySite;                // PBWMC00
    QString taggedTexts;             // PXMLSTR, e.g. the order purpose as <BQZY00>...</BQZY00>
    int chargeFlag = 1;              // PCXJJ00: 1 for applications, 0 for pricing
};

struct OrderCallResult {
    bool ok = false;  // PZXCGBZ not 0
    QString prompt;   // PTSXX00
    QString detail;   // PXXXX00
};

// Throws DatabaseError when the procedure raises one.
OrderCallResult MaintainOrder(const OrderCall& call);

// How a refused call is shown: the error "出错!" with the procedure's prompt
// as its detail.
writing::Outcome OrderRefusal(const OrderCallResult& result);

// MaintainOrder inside a writing step: a refused call ends the step with
// OrderRefusal (writing::Refusal), so what the step wrote is rolled back.
void MaintainOrderOrRefuse(const OrderCall& call);
