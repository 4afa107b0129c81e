/*
 * Converts between the comma-separated "item=count" text and ChargeCount lines. ParseChargeSheet
 * splits on commas and then on "=", checks each item as a positive whole number and each count
 * through ParseChargeCount, and stops at the first bad pair with a message naming it.
 * FormatChargeSheet joins pairs back using FormatChargeCount.
 */
#include "module/charging/FeeDialogs/ChargeSheetText.h"

#include <QStringList>

#include <cmath>

namespace {

ParsedChargeSheet refused(const QString& message) {
    ParsedChargeSheet parsed;
    parsed.error = message;
    return parsed;
}

}  // namespace

std::optional<double> ParseChargeCount(const QString& text) {
    bool ok = false;
    const double count = text.trimmed().toDouble(&ok);
    // The isfinite test keeps out infinite and NaN results; "0" and "-3" convert but are refused
    // by count <= 0.
    if (!ok || !std::isfinite(count) || count <= 0) return std::nullopt;
    return count;
}

// Format 'g' with 12 significant digits drops trailing zeros: 2.0 gives "2", 1.5 gives "1.5".
QString FormatChargeCount(double count) { return QString::number(count, 'g', 12); }

ParsedChargeSheet ParseChargeSheet(const QString& text) {
    ParsedChargeSheet parsed;
    // A blank text is an empty list with no error, while "," reaches the empty-piece refusal.
    if (text.trimmed().isEmpty()) return parsed;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString pair = piece.trimmed();
        if (pair.isEmpty()) return refused(QStringLiteral("收费单中有空项，请检查！"));
        const QStringList parts = pair.split(QLatin1Char('='));
        if (parts.size() != 2) return refused(QStringLiteral("“%1”不是“收费项目=数量”的格式，请检查！").arg(pair));
        bool ok = false;
        const qint64 item = parts[0].trimmed().toLongLong(&ok);
        if (!ok || item <= 0) return refused(QStringLiteral("“%1”的收费项目不是有效的项目号，请检查！").arg(pair));
        const std::optional<double> count = ParseChargeCount(parts[1]);
        if (!count) return refused(QStringLiteral("“%1”的数量必须是大于0的数字，请检查！").arg(pair));
        parsed.lines.push_back({item, *count});
    }
    return parsed;
}

QString FormatChargeSheet(const std::vector<ChargeCount>& lines) {
    QStringList pairs;
    for (const ChargeCount& line : lines)
        pairs << QString::number(line.item) + QLatin1Char('=') + FormatChargeCount(line.count);
    return pairs.join(QLatin1Char(','));
}
