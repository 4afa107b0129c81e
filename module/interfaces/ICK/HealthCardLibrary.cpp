/*
 * Reads one electronic health card or QR code through a library loaded into a local NativeLibrary
 * for this call. The path check, the load and the symbol lookup each show a message and return the
 * reply with its default status Unavailable. Otherwise the session's operator and department ids
 * go into fixed GBK fields, and the library's result fields come back as trimmed strings.
 */
#include "module/interfaces/ICK/HealthCardLibrary.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/interfaces/ICK/CardReaderSettings.h"
#include "module/interfaces/ICK/HisVornReadCardAbi.h"
#include "platform/native/NativeLibrary.h"
#include "platform/text/Gbk.h"

#include <cstring>
#include <string>

namespace {

template <std::size_t N>
void copyField(char (&field)[N], const QString& text) {
    const std::string bytes = platform::text::toGbk(text);
    // Cuts the text at N-1 bytes, so a 32-byte field holds at most 31 bytes and a zero. strncpy
    // pads the rest with zeros.
    std::strncpy(field, bytes.c_str(), N - 1);
    field[N - 1] = '\0';
}

template <std::size_t N>
QString fieldText(char (&field)[N]) {
    // Forces a zero into the last byte, so a field the library filled to the end still terminates.
    // That is why the field is taken by non-const reference.
    field[N - 1] = '\0';
    try {
        return platform::text::fromGbk(std::string_view(field)).trimmed();
    } catch (const platform::text::EncodingError&) {
        return {};
    }
}

}  // namespace

HealthCardReply ReadThroughHealthCardLibrary(const CardReaderSettings& settings, bool qrCode) {
    HealthCardReply reply;
    const std::optional<QString> path = LibraryPathBesideHost(settings.healthCardLibraryPath);
    if (!path) {
        ShowError(QStringLiteral("电子健康卡动态库设置错误(ICK HISVORN=%1)：只能填写程序目录下的文件名或绝对路径！")
                      .arg(settings.healthCardLibraryPath));
        return reply;
    }
    platform::native::NativeLibrary library;
    if (!library.open(*path)) {
        ShowError(QStringLiteral("不能加载HisVornReadCard.dll请拷贝该文件到应用程序目录下！"));
        return reply;
    }
    auto* read = library.function<HisReadCardFunction>(kHisReadCardSymbol);
    if (read == nullptr) {
        ShowError(library.errorText());
        return reply;
    }
    HisReadCardInput input{};
    // Both structs carry their own size, set before the call.
    input.size = sizeof input;
    input.kind = qrCode ? HisReadQrCode : HisReadVirtualCard;
    copyField(input.operatorId, QString::number(Session().OperatorId));
    copyField(input.departmentId, QString::number(Session().DepartmentId));
    HisReadCardResult result{};
    result.size = sizeof result;
    // Both the return value and result.success must be 1. The fields are read either way, so a
    // failed read still brings back its message.
    const bool succeeded = read(&input, kHisReadCardVersion, &result) == 1 && result.success == 1;
    reply.cardNumber = fieldText(result.cardNumber);
    reply.orderNumber = fieldText(result.orderNumber);
    reply.message = fieldText(result.message);
    reply.status = succeeded ? HealthCardReply::Status::Read : HealthCardReply::Status::Failed;
    return reply;
}
