/*
 * Maps the workstation's print mode to the entry's flag: "V" gives "0", "D" warns and gives
 * nothing, and any other text, empty included, gives "1".
 */
#include "module/printing/PrintMode.h"

#include "module/framework/MessageDialogs.h"

std::optional<QString> PrintFlagForMode(const QString& printMode) {
    if (printMode == QLatin1String("V")) return QStringLiteral("0");
    if (printMode == QLatin1String("D")) {
        ShowWarning(QStringLiteral(
            "本系统不提供打印模板设计，请将打印方式(PRINTER/PRINTMODE)设为P(直接打印)或V(预览)后再打印。"));
        return std::nullopt;
    }
    return QStringLiteral("1");
}
