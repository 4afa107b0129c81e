#pragma once

#include "platform/host/HostRecord.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::host {

// Builds a THostRecord and owns everything it points to: the GBK texts, the
// parameter lists, the rights rows and the configuration. Texts never set
// stay null pointers (the empty text). Used by the host program and by tests.
class HostRecordBuilder {
public:
    HostRecordBuilder() = default;
    HostRecordBuilder(const HostRecordBuilder&) = delete;
    HostRecordBuilder& operator=(const HostRecordBuilder&) = delete;

    HostRecordBuilder& setOperator(int id, const QString& code, const QString& name);
    HostRecordBuilder& setDepartment(int id, const QString& name);
    HostRecordBuilder& setHospital(const QString& id, const QString& code, const QString& name);
    HostRecordBuilder& setSystemCode(const QString& code);
    HostRecordBuilder& setLoginSystemName(const QString& name);
    HostRecordBuilder& setComputer(const QString& ip, const QString& mac);
    HostRecordBuilder& setPrintContext(std::intptr_t context);

    HostRecordBuilder& addPersonalSetting(const QString& name, const QString& value);
    // The first system-parameter list, searched before the second.
    HostRecordBuilder& addSystemParameter(const QString& name, const QString& value);
    HostRecordBuilder& addSecondSystemParameter(const QString& name, const QString& value);
    HostRecordBuilder& addRightsRow(const QString& formClass, const QString& controlName, bool visible,
                                    bool enabled);
    HostRecordBuilder& addConfiguration(const QString& section, const QString& key, int value);
    HostRecordBuilder& addConfiguration(const QString& section, const QString& key, const QString& value);

    // The record; valid until the builder is changed or destroyed.
    const THostRecord* record();

private:
    const char* keep(const QString& text);

    std::deque<std::string> texts_;
    std::vector<THostParamPair> personal_;
    std::vector<THostParamPair> system_;
    std::vector<THostParamPair> system2_;
    std::vector<THostRightsRow> rights_;
    std::vector<THostConfigEntry> config_;
    THostParameters parameters_{};
    THostConfiguration configuration_{};
    THostRecord record_{};
};

}  // namespace platform::host
