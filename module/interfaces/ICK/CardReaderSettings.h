#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

// Answers a host configuration value by section and key (GetHostConfigValue).
using ConfigurationLookup = std::function<QVariant(const QString& section, const QString& key)>;

// The reader settings of the host configuration.
struct CardReaderSettings {
    // ICK COM, e.g. "COM2:9600,n,8,1": the text, its port number and the
    // line settings after the ":".
    QString portText;
    int portNumber = 0;
    QString lineSettings;
    // ICK ICKJ: the reader devices, separated by ",".
    QStringList devices;
    QStringList staffKinds;       // YGKL and YGKL2
    // BRKL: patient card kinds, each ended by "END"; unused places hold "END".
    std::array<QString, 10> patientKinds;
    QStringList insuranceKinds;   // YBKL
    int insuranceVariant = 0;     // YB96
    QString inputPort;            // COMIN
    bool autoClose = false;       // AUTOC
    bool autoOpen = false;        // AUTOO
    QString numberDisplayMode;    // CWXSFS
    bool separateRead = false;    // DLDK

    // The insurance reader program (YBJK), a second interface program (TLJK)
    // and the folder of a third (NHJK, the YBJK folder when not set).
    QString insuranceFolder, insuranceProgram, insuranceInputPort;
    QString secondFolder, secondProgram, secondInputPort;
    QString thirdFolder;
    // YBJK TIMEOUT (seconds): how long a read waits for the reader program's
    // reply before giving up. Missing, zero or not a number: 30 s; more than
    // kLongestInsuranceReplyTimeoutSeconds: that (the longest wait in
    // milliseconds an int holds, about 24 days).
    int insuranceReplyTimeoutMs = 30000;
    static constexpr int kLongestInsuranceReplyTimeoutSeconds = 2147483;

    // ICK DLL: the card library; a bare file name is looked for beside the
    // host program, an absolute path taken as it stands, anything else
    // refused when the library is loaded (LibraryPathBesideHost).
    QString cardLibraryPath = QStringLiteral("ICK_DLL.so");
    // ICK HISVORN: the electronic health card library, same rule.
    QString healthCardLibraryPath = QStringLiteral("HisVornReadCard.so");

    // The device type handed to the card library: the first device;
    // "STAR-750" counts as "MW-CPU" when more than one device is set.
    QString deviceType() const;
    // The patient kinds in use (without the "END" places).
    QStringList acceptedPatientKinds() const;

    static CardReaderSettings fromConfiguration(const ConfigurationLookup& lookup);
};

// A library path of the settings as a path to load: a bare file name is
// taken from the host program's folder, an absolute path as it stands. Empty
// for a relative path with a folder (or a Windows path), which would load
// whatever the folder the program was started in holds.
std::optional<QString> LibraryPathBesideHost(const QString& path);
