/*
 * Loads the configured card library through the one NativeLibrary member, resolves one of its two
 * read functions per call and turns the GBK buffers the library fills into trimmed QStrings.
 * function() shows a message on every failure, so the read methods only map nullptr to
 * Outcome::Unavailable. readIcCard passes the accepted kinds in the kind buffer and splits the
 * "|"-separated card text into the reply. readMagneticCard passes the port texts and answers the
 * number.
 */
#include "module/interfaces/ICK/CardLibrary.h"

#include "module/framework/MessageDialogs.h"
#include "module/interfaces/ICK/CardLibraryAbi.h"
#include "module/interfaces/ICK/CardReaderSettings.h"
#include "platform/text/Gbk.h"

#include <QStringList>

#include <string>
#include <vector>

namespace {

// One byte more than the library is told, so a text it fails to terminate
// still ends inside the buffer.
std::vector<char> textBuffer() { return std::vector<char>(kCardTextSize + 1, '\0'); }

// Reads up to the first zero byte. textBuffer's extra zero byte guarantees one exists. A GBK
// decoding error gives an empty string.
QString fromBuffer(const std::vector<char>& buffer) {
    try {
        return platform::text::fromGbk(std::string_view(buffer.data())).trimmed();
    } catch (const platform::text::EncodingError&) {
        // Unreadable card data is no card number.
        return {};
    }
}

}  // namespace

void* CardLibrary::function(const CardReaderSettings& settings, const char* symbol) {
    const std::optional<QString> located = LibraryPathBesideHost(settings.cardLibraryPath);
    if (!located) {
        ShowError(QStringLiteral("读卡动态库设置错误(ICK DLL=%1)：只能填写程序目录下的文件名或绝对路径！")
                      .arg(settings.cardLibraryPath));
        return nullptr;
    }
    const QString& path = *located;
    // The library is reopened only when nothing is open or the configured path differs, so
    // repeated reads with unchanged settings reuse the loaded library.
    if (!library_.isOpen() || library_.path() != path) {
        if (!library_.open(path)) {
            ShowError(QStringLiteral("不能加载读卡动态库%1,请检查读卡设置(ICK DLL)！\r\n%2").arg(path, library_.errorText()));
            return nullptr;
        }
    }
    void* address = library_.resolve(symbol);
    // A missing symbol leaves the library open for later calls and still answers nullptr.
    if (address == nullptr) ShowError(library_.errorText());
    return address;
}

CardLibrary::Outcome CardLibrary::readIcCard(const CardReaderSettings& settings, const QStringList& acceptedKinds,
                                             IcCardReply& reply) {
    auto* read = reinterpret_cast<IckReadCardFunction*>(function(settings, kIckReadCardSymbol));
    if (read == nullptr) return Outcome::Unavailable;
    std::vector<char> kind = textBuffer(), number = textBuffer(), text = textBuffer();
    const std::string kinds = platform::text::toGbk(acceptedKinds.join(u','));
    // Copies at most 255 bytes, so the text the library reads as input still ends with a zero
    // within the kCardTextSize bytes it is told about.
    kinds.copy(kind.data(), kCardTextSize - 1);
    const std::string device = platform::text::toGbk(settings.deviceType());
    const int status = read("1", settings.portNumber, device.c_str(), kind.data(), kCardTextSize, number.data(),
                            kCardTextSize, text.data(), kCardTextSize);
    // The reply is reset before it is filled, so no field from an earlier read survives. The
    // number is taken before the status check because on failure it carries the reader's status
    // text.
    reply = IcCardReply{};
    reply.number = fromBuffer(number);
    if (status != 1) return Outcome::Failed;
    reply.kind = fromBuffer(kind);
    // value(i) answers an empty string for a missing field, so a text "H01|123" leaves chipType
    // and origin empty.
    const QStringList fields = fromBuffer(text).split(u'|');
    reply.hospitalCode = fields.value(0).trimmed();
    reply.internalNumber = fields.value(1).trimmed();
    reply.chipType = fields.value(2).trimmed();
    reply.origin = fields.value(3).trimmed().toUpper();
    return Outcome::Read;
}

CardLibrary::Outcome CardLibrary::readMagneticCard(const CardReaderSettings& settings, QString& number) {
    auto* read = reinterpret_cast<MagneticReadCardFunction*>(function(settings, kMagneticReadCardSymbol));
    if (read == nullptr) return Outcome::Unavailable;
    std::vector<char> buffer = textBuffer();
    const std::string port = platform::text::toGbk(settings.portText);
    const std::string parameter = platform::text::toGbk(settings.inputPort);
    const int code = read("1", port.c_str(), parameter.c_str(), buffer.data(), kCardTextSize);
    number = fromBuffer(buffer);
    // Success here is 0, unlike the IC read, where it is 1.
    return code == 0 ? Outcome::Read : Outcome::Failed;
}
