#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// The insurance cost-control check run after fee lines are added to an
// order: false means the lines must not stay. The hospital plugs in its own
// link; the default lets every order pass.
struct CostControlRequest {
    qint64 order = 0;         // YJDJH0
    qint64 operatorId = 0;    // the operator number
    qint64 departmentId = 0;  // the login department
    QString hostValue;        // the host record's value the link expects
    int scene = 3;            // 3: fee pricing
    QString admissionNumber;  // ZYHGHH
    QString category;         // MZZYBZ: "0" outpatient, "1" inpatient
    QString departmentName;   // of the login department
    qint64 patient = 0;       // BRID00
};

class InsuranceCostControl {
public:
    virtual ~InsuranceCostControl() = default;
    // True when the order's lines may stay.
    virtual bool Allows(const CostControlRequest& request) = 0;

    // The process-wide link.
    static InsuranceCostControl& Instance();
    // Puts link in place (nullptr: the default again); answers the one replaced.
    static std::unique_ptr<InsuranceCostControl> Replace(std::unique_ptr<InsuranceCostControl> link);
};
