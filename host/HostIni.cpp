/*
 * Reads and creates the workstation's ss_host.ini, which is GBK on disk and QString in memory.
 * readIniFile decodes the whole file with fromGbk, then walks its lines, tracking the current
 * section and collecting entries in file order. Every problem becomes a std::runtime_error naming
 * the file and, for a syntax error, the one-based line. ensureDefaultIniFile writes
 * defaultIniText, encoded with toGbk, through QSaveFile only when the path is absent. Start-up
 * calls it before readIniFile when the default path is used.
 */
#include "host/HostIni.h"

#include "platform/text/Gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace host {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

}  // namespace

std::vector<IniEntry> readIniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();

    QString text;
    try {
        // The whole file is decoded before parsing, so an encoding error fails the read even when
        // the bad bytes sit in a comment.
        text = platform::text::fromGbk(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const platform::text::EncodingError& error) {
        fail(QStringLiteral("%1 is not a GBK text file: %2").arg(path, QString::fromUtf8(error.what())));
    }

    std::vector<IniEntry> entries;
    QString section;
    // Splitting at '\n' and then trimming each line also drops a trailing '\r', so files with CRLF
    // line ends read the same; i + 1 is the line's number in the file.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A header must end with ']': "[MAIN" fails, "[ MAIN ]" names section MAIN after the
            // inner trim, and "[]" names the section "".
            if (!line.endsWith(QLatin1Char(']')))
                fail(QStringLiteral("%1, line %2: a section header needs a closing ']'").arg(path).arg(i + 1));
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 rejects a line with no '=' and one starting with '=', which would have an
        // empty key. Only the first '=' splits, so "COM=" gives key COM with an empty value, and a
        // value may itself hold '='.
        if (equals <= 0)
            fail(QStringLiteral("%1, line %2: expected KEY=VALUE, found \"%3\"").arg(path).arg(i + 1).arg(line));
        // Duplicate keys are kept as separate entries in file order; nothing here merges them.
        entries.push_back({section, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return entries;
}

QString defaultIniText()
{
    return QStringLiteral(
        "; ss_host.ini: configuration of this workstation, handed to the module as the\n"
        "; host record's configuration collection (section, key, value). Values that are\n"
        "; plain integers are handed over as integers, all others as texts.\n"
        "; The file is read as GBK.\n"
        "\n"
        "[MAIN]\n"
        "; Subsystem code (XTDM00) of this host and the key of personal grid layouts.\n"
        "SYSTEMCODE=E\n"
        "LOGINSYSTEMNAME=手术麻醉系统\n"
        "\n"
        "[OTHER]\n"
        "; Whether saving an anaesthesia schedule jumps to the arranged view (Y/N).\n"
        "麻醉安排按纽是否自动跳转=Y\n"
        "\n"
        "[PRINTER]\n"
        "; P prints directly, V shows a preview first, D opens the template designer.\n"
        "PRINTMODE=V\n"
        "\n"
        "[ICK]\n"
        "; IC card reader: port, device list, card kinds (each patient card kind ended by END).\n"
        "COM=\n"
        "ICKJ=\n"
        "YGKL=\n"
        "YGKL2=\n"
        "BRKL=END\n"
        "YBKL=\n"
        "YB96=0\n"
        "COMIN=\n"
        "AUTOC=\n"
        "AUTOO=\n"
        "CWXSFS=\n"
        "DLDK=\n"
        "; Card libraries loaded at run time; a bare name is looked for beside ss_host.\n"
        "DLL=ICK_DLL.so\n"
        "HISVORN=HisVornReadCard.so\n"
        "\n"
        "[YBJK]\n"
        "; Insurance card reader program: its folder, program file and port.\n"
        "DIR=\n"
        "YBEXE=\n"
        "COMIN=\n"
        "; Seconds to wait for the program's reply.txt.\n"
        "TIMEOUT=30\n"
        "\n"
        "[WEBSERVICE]\n"
        "; Seconds a web service call may keep the user waiting (integration bus, base-data\n"
        "; and consumables services), at most 600.\n"
        "TIMEOUT=15\n"
        "; Address of the HIS base-data service (its WSDL is this address with ?WSDL).\n"
        "BASEDATA=\n");
}

void ensureDefaultIniFile(const QString& path)
{
    // An existing file is left untouched, even when its text differs from the default.
    if (QFileInfo::exists(path))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Cannot create the folder %1 for %2").arg(folder, path));
    // QSaveFile writes to a temporary file and replaces path only at commit, so a failed write
    // leaves no partial ini behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    // Encoded as GBK so that readIniFile, which decodes GBK, reads the default file back.
    const std::string gbk = platform::text::toGbk(defaultIniText());
    file.write(gbk.data(), qint64(gbk.size()));
    if (!file.commit())
        fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

}  // namespace host
