#pragma once

#include "schema/demo/DemoContext.h"

#include <map>
#include <tuple>
#include <vector>

namespace schema::demo {

// The dictionary's surgeries by the department that performs them, and which
// of them suit a patient. Stays, registrations and surgeries all choose
// through it, so a patient lies only where an operation suits them and is
// operated on only with one that does.
class SurgeryCatalogue {
public:
    explicit SurgeryCatalogue(const DemoContext& context);

    // The department's surgeries that suit a patient of this sex and age in
    // whole years (empty: none, and always for a department that does not operate).
    const std::vector<const SurgeryDictionaryItem*>& suitable(int departmentId, bool male, int age);

    // Whether the department takes the patient at this age: a surgery
    // department when one of its surgeries suits them, any other by its group.
    bool admits(const Department& department, bool male, int age);

private:
    const DemoContext& context_;
    std::map<int, std::vector<const SurgeryDictionaryItem*>> performedBy_;  // by specialty
    std::map<std::tuple<int, bool, int>, std::vector<const SurgeryDictionaryItem*>> suitable_;
};

}  // namespace schema::demo
