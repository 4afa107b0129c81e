#pragma once

#include "module/interfaces/ICK/CardReaderSettings.h"

#include <QString>

// The workstation's web service settings, section WEBSERVICE of the host
// configuration (ss_host.ini).
struct WebServiceSettings {
    // TIMEOUT (seconds): the longest a call may keep the user waiting.
    // Missing, zero or not a number: 15 s; at most kLongestTimeoutSeconds.
    int timeoutMs = 15000;
    static constexpr int kLongestTimeoutSeconds = 600;
    // BASEDATA: the HIS base-data service's address (its WSDL is this
    // address with "?WSDL").
    QString baseDataEndpoint;

    static WebServiceSettings fromConfiguration(const ConfigurationLookup& lookup);
    // From the current host record.
    static WebServiceSettings current();
};
