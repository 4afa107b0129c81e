/*
 * Builds CardReaderSettings from a host lookup that answers a QVariant per section and key. Small
 * readers turn each raw value into text, an integer, a flag, a timeout or a list. Each reader maps
 * absent or unusable values to empty, 0, false or a fallback, so fromConfiguration always yields
 * settings. LibraryPathBesideHost hands a configured library path to configuredLibraryPath
 * together with the host program's folder.
 */
#include "module/interfaces/ICK/CardReaderSettings.h"

#include "module/framework/HostProgramFolder.h"
#include "platform/native/ConfiguredLibrary.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString text(const ConfigurationLookup& lookup, const char* section, const char* key) {
    // Only a QString variant counts as text. Any other type, such as the integer an absent key
    // answers, gives an empty string.
    const QVariant value = lookup(QString::fromLatin1(section), QString::fromLatin1(key));
    // An absent key answers the integer 0, which is no text.
    if (value.typeId() != QMetaType::QString) return {};
    return value.toString().trimmed();
}

int number(const ConfigurationLookup& lookup, const char* section, const char* key) {
    const QVariant value = lookup(QString::fromLatin1(section), QString::fromLatin1(key));
    bool ok = false;
    // The variant is converted through its string form, so " 2 " gives 2, while "abc" or an empty
    // value gives 0.
    const int result = value.toString().trimmed().toInt(&ok);
    return ok ? result : 0;
}

bool flag(const ConfigurationLookup& lookup, const char* section, const char* key) {
    const QString value = lookup(QString::fromLatin1(section), QString::fromLatin1(key)).toString().trimmed();
    // Only "1", "Y" or "TRUE" (letters in any case) are true. "yes", "on" or an absent key are
    // false.
    return value == QLatin1String("1") || value.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

// Seconds as milliseconds, clamped so that they fit an int; fallback for
// anything but a positive whole number.
int replyTimeoutMs(const QString& seconds, int fallback) {
    // Allows leading zeros but needs a nonzero digit. "007" captures "7" and gives 7000 ms. "0",
    // "-5", "1.5" or "" do not match and give the fallback.
    static const QRegularExpression wholeNumber(QStringLiteral("^0*([1-9][0-9]*)$"));
    const QRegularExpressionMatch match = wholeNumber.match(seconds);
    if (!match.hasMatch()) return fallback;
    constexpr int longest = CardReaderSettings::kLongestInsuranceReplyTimeoutSeconds;
    bool fits = false;
    const int value = match.captured(1).toInt(&fits);  // digits beyond an int do not fit
    // Example: "9999999999" matches but overflows toInt, so it becomes the longest wait, 2147483 *
    // 1000 = 2147483000 ms, which still fits an int.
    return (fits ? std::min(value, longest) : longest) * 1000;
}

QStringList list(const QString& value) {
    QStringList items;
    // Splits on "," or ";" and drops blank items, so "A, ;B" gives ["A", "B"].
    for (const QString& item : value.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) items << item.trimmed();
    return items;
}

}  // namespace

QString CardReaderSettings::deviceType() const {
    if (devices.isEmpty()) return {};
    const QString first = devices.first();
    // The substitution applies only with at least two devices. A lone "STAR-750" is passed as it
    // stands.
    if (devices.size() > 1 && first.compare(QLatin1String("STAR-750"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MW-CPU");
    return first;
}

QStringList CardReaderSettings::acceptedPatientKinds() const {
    QStringList kinds;
    for (const QString& kind : patientKinds)
        if (kind != QLatin1String("END")) kinds << kind;
    return kinds;
}

CardReaderSettings CardReaderSettings::fromConfiguration(const ConfigurationLookup& lookup) {
    CardReaderSettings s;
    s.portText = text(lookup, "ICK", "COM");
    // For "COM2:9600,n,8,1" the part before the first ":" is "COM2". Its digits give port 2, and
    // lineSettings is "9600,n,8,1". With no digits the port is 0; with no ":" lineSettings is
    // empty.
    const QString port = s.portText.section(u':', 0, 0);
    s.portNumber = QString(port).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toInt();
    s.lineSettings = s.portText.section(u':', 1);
    s.devices = list(text(lookup, "ICK", "ICKJ"));
    s.staffKinds = list(text(lookup, "ICK", "YGKL")) + list(text(lookup, "ICK", "YGKL2"));
    // Every place starts as "END". BRKL "01END02END" then fills places 0 and 1 with "01" and "02".
    // Blank pieces take no place, and kinds beyond the tenth are dropped.
    s.patientKinds.fill(QStringLiteral("END"));
    std::size_t place = 0;
    for (const QString& kind : text(lookup, "ICK", "BRKL").split(QStringLiteral("END"), Qt::SkipEmptyParts)) {
        if (place == s.patientKinds.size()) break;
        if (!kind.trimmed().isEmpty()) s.patientKinds[place++] = kind.trimmed();
    }
    s.insuranceKinds = list(text(lookup, "ICK", "YBKL"));
    s.insuranceVariant = number(lookup, "ICK", "YB96");
    s.inputPort = text(lookup, "ICK", "COMIN");
    s.autoClose = flag(lookup, "ICK", "AUTOC");
    s.autoOpen = flag(lookup, "ICK", "AUTOO");
    s.numberDisplayMode = text(lookup, "ICK", "CWXSFS");
    s.separateRead = flag(lookup, "ICK", "DLDK");

    s.insuranceFolder = text(lookup, "YBJK", "DIR");
    s.insuranceProgram = text(lookup, "YBJK", "YBEXE");
    s.insuranceInputPort = text(lookup, "YBJK", "COMIN");
    s.secondFolder = text(lookup, "TLJK", "DIR");
    s.secondProgram = text(lookup, "TLJK", "EXE");
    s.secondInputPort = text(lookup, "TLJK", "COMIN");
    s.thirdFolder = text(lookup, "NHJK", "DIR");
    // An unset NHJK folder falls back to the YBJK folder that was just read.
    if (s.thirdFolder.isEmpty()) s.thirdFolder = s.insuranceFolder;
    // Read through toString rather than text(), so a numeric variant also counts. The fallback is
    // the member's default of 30000.
    s.insuranceReplyTimeoutMs = replyTimeoutMs(lookup(QStringLiteral("YBJK"), QStringLiteral("TIMEOUT")).toString().trimmed(),
                                               s.insuranceReplyTimeoutMs);

    // An empty or absent key keeps the default library file name.
    if (const QString path = text(lookup, "ICK", "DLL"); !path.isEmpty()) s.cardLibraryPath = path;
    if (const QString path = text(lookup, "ICK", "HISVORN"); !path.isEmpty()) s.healthCardLibraryPath = path;
    return s;
}

std::optional<QString> LibraryPathBesideHost(const QString& path) {
    return platform::native::configuredLibraryPath(path, HostProgramFolder());
}
