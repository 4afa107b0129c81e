/*
 * Groups the context's surgery dictionary once, at construction. It then answers which of a
 * surgery department's items suit a patient, and caches each answer by department, sex and age.
 */
#include "schema/demo/SurgeryCatalogue.h"

namespace schema::demo {

SurgeryCatalogue::SurgeryCatalogue(const DemoContext& context) : context_(context) {
    for (const auto& item : context.surgeryItems) performedBy_[item.departmentId].push_back(&item);
}

const std::vector<const SurgeryDictionaryItem*>& SurgeryCatalogue::suitable(int departmentId, bool male, int age) {
    const auto key = std::make_tuple(departmentId, male, age);
    if (const auto known = suitable_.find(key); known != suitable_.end()) return known->second;
    std::vector<const SurgeryDictionaryItem*> items;
    const Department& department = context_.department(departmentId);
    // Items are looked up by the department's specialtyId. operator[] adds an empty list for a
    // specialty that has none.
    if (department.role == DepartmentRole::Surgery)
        for (const auto* item : performedBy_[department.specialtyId])
            if (item->patients.includes(male, age)) items.push_back(item);
    // A department that does not operate caches an empty list too. The returned reference stays
    // valid because std::map never moves its elements.
    return suitable_.emplace(key, std::move(items)).first->second;
}

bool SurgeryCatalogue::admits(const Department& department, bool male, int age) {
    if (department.role == DepartmentRole::Surgery) return !suitable(department.id, male, age).empty();
    return department.patients.includes(male, age);
}

}  // namespace schema::demo
