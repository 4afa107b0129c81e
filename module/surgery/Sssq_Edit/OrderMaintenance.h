#pragma once

#include <QString>
#include <QtGlobal>

// One call of SP_YJ_YJSQWH, the maintenance of the medical-technology order
// behind a surgery item. The call never commits: the caller's transaction
// holds it.
struct OrderCall {
    enum Operation { Modify = 1, Add = 2, Delete = 3 };
    Operation operation = Add;
    qint64 orderNumber = 0;         // PYJDJH0
    qint64 admissionId = 0;         // PZYGHID
    QString category;               // PMZZYBZ
    qint64 treatmentItem = 0;       // PZLXMID: the surgery code
    qint64 doctor = 0;              // PKDYS00
    qint64 orderingDepartment = 0;  // PKDKSBH
    qint64 executingDepartment = 0; // PYJKSBH
    double quantity = 0;            // PSL0000
    qint64 operatorId = 0;          // PCZY000
    qint64 operatorDepartment = 0;  // PCZYKS0
};

struct OrderCallResult {
    bool ok = false;  // PZXCGBZ not 0
    QString prompt;   // PTSXX00
    QString detail;   // PXXXX00
};

// Throws DatabaseError when the procedure raises one.
OrderCallResult MaintainOrder(const OrderCall& call);
