/*
 * Fills a THostRecord through chained set and add calls, converting every QString to GBK and
 * keeping the bytes inside the builder so the record's char pointers stay valid. Texts go into a
 * deque, and push_back on a deque never moves earlier elements, so pointers handed out earlier
 * survive later additions. The list fields point into vectors that may reallocate as rows are
 * added, so record() recomputes those pointers and counts on each call. Call it after the last
 * add, and call it again after any further change.
 */
#include "platform/host/HostRecordBuilder.h"

#include "platform/text/Gbk.h"

namespace platform::host {

// texts_ is only ever appended to, so the returned pointer lives as long as the builder. Calling a
// setter twice keeps both texts, and the record points at the newer one.
const char* HostRecordBuilder::keep(const QString& text) {
    texts_.push_back(platform::text::toGbk(text));
    return texts_.back().c_str();
}

HostRecordBuilder& HostRecordBuilder::setOperator(int id, const QString& code, const QString& name) {
    record_.OperatorId = id;
    record_.OperatorCode = keep(code);
    record_.OperatorName = keep(name);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::setDepartment(int id, const QString& name) {
    record_.DepartmentId = id;
    record_.DepartmentName = keep(name);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::setHospital(const QString& id, const QString& code, const QString& name) {
    record_.HospitalId = keep(id);
    record_.HospitalCode = keep(code);
    record_.HospitalName = keep(name);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::setSystemCode(const QString& code) {
    record_.SystemCode = keep(code);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::setLoginSystemName(const QString& name) {
    record_.LoginSystemName = keep(name);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::setComputer(const QString& ip, const QString& mac) {
    record_.ComputerIp = keep(ip);
    record_.ComputerMac = keep(mac);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::setPrintContext(std::intptr_t context) {
    record_.PrintContext = context;
    return *this;
}

HostRecordBuilder& HostRecordBuilder::addPersonalSetting(const QString& name, const QString& value) {
    personal_.push_back({keep(name), keep(value)});
    return *this;
}

HostRecordBuilder& HostRecordBuilder::addSystemParameter(const QString& name, const QString& value) {
    system_.push_back({keep(name), keep(value)});
    return *this;
}

HostRecordBuilder& HostRecordBuilder::addSecondSystemParameter(const QString& name, const QString& value) {
    system2_.push_back({keep(name), keep(value)});
    return *this;
}

HostRecordBuilder& HostRecordBuilder::addRightsRow(const QString& formClass, const QString& controlName,
                                                   bool visible, bool enabled) {
    // The row is value-initialised, so any field not set here starts at zero.
    THostRightsRow row{};
    row.FormClass = keep(formClass);
    row.ControlName = keep(controlName);
    row.Visible = visible ? 1 : 0;
    row.Enabled = enabled ? 1 : 0;
    rights_.push_back(row);
    return *this;
}

HostRecordBuilder& HostRecordBuilder::addConfiguration(const QString& section, const QString& key, int value) {
    // The tag says which field holds the value. Integer entries carry a null text pointer, and
    // text entries carry 0 as their integer.
    config_.push_back({keep(section), keep(key), HostValueInteger, value, nullptr});
    return *this;
}

HostRecordBuilder& HostRecordBuilder::addConfiguration(const QString& section, const QString& key,
                                                       const QString& value) {
    config_.push_back({keep(section), keep(key), HostValueText, 0, keep(value)});
    return *this;
}

// The pointers are taken from each vector's current data() on every call, because an add after the
// previous call may have reallocated a vector. An empty vector gives a count of 0.
const THostRecord* HostRecordBuilder::record() {
    const auto list = [](const std::vector<THostParamPair>& items) {
        return THostParamList{items.data(), static_cast<int32_t>(items.size())};
    };
    parameters_.PersonalSettings = list(personal_);
    parameters_.SystemParameters = list(system_);
    parameters_.SystemParameters2 = list(system2_);
    parameters_.Rights = rights_.data();
    parameters_.RightsCount = static_cast<int32_t>(rights_.size());
    configuration_.Entries = config_.data();
    configuration_.Count = static_cast<int32_t>(config_.size());
    // These point into the builder itself. The builder cannot be copied, and it must outlive every
    // use of the returned record.
    record_.Parameters = &parameters_;
    record_.Configuration = &configuration_;
    return &record_;
}

}  // namespace platform::host
