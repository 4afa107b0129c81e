/*
 * Reads a drug's pharmacy stock, and works out a prescription line's quantity from its text
 * fields. The quantity is computed by parsing each field, dividing dose by unit dose, and rounding
 * up at the step the mode selects. The caller's default is returned whenever a field will not
 * parse.
 */
#include "module/common/DrugQuantity.h"

#include "module/framework/QueryFunctions.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <cmath>
#include <optional>

namespace {

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Parsed as an integer, so "2.5" fails and CalcDrugQuantity returns its default. The value comes
// back as a double for the arithmetic.
std::optional<double> wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<double>(static_cast<double>(value)) : std::nullopt;
}

// Rounds up, ignoring the binary noise of a decimal division (0.07 / 0.01 is
// 7.000000000000001 in doubles, which must give 7 doses, not 8).
double ceilOfQuotient(double value) { return std::ceil(value - 1e-9); }

}  // namespace

QString GetStockQuantity(platform::db::Query& query, std::int64_t drugId, std::int64_t pharmacyId,
                         double unitFactor) {
    // The division and rounding happen in SQL, with the factor bound as a parameter.
    OpenQuery(query,
              QStringLiteral("select round(YKKCSL/:FACTOR,4) from YF_YPKCXX where YPNM00 = :YPNM00 and YFBMBH = :YFBMBH"),
              {{"FACTOR", unitFactor}, {"YPNM00", drugId}, {"YFBMBH", pharmacyId}});
    return query.eof() ? QString() : query.field(0).asQString();
}

QString CalcDrugQuantity(const QString& dose, const QString& factorA, const QString& factorB,
                         const QString& defaultValue, const QString& mode, const QString& unitDose) {
    const auto d = number(dose);
    const auto unit = number(unitDose);
    const auto a = wholeNumber(factorA);
    const auto b = wholeNumber(factorB);
    // unitDose 0 is caught here because it is the divisor below.
    if (!d || !unit || !a || !b || *unit == 0.0) return defaultValue;
    const double q = *d / *unit;
    double quantity = 0;
    // Example with dose "5", unitDose "2" and factors 3 and 2, so q = 2.5: mode "0" gives 3*3*2 =
    // 18, mode "1" gives ceil(7.5)*2 = 16, mode "2" gives 15, and any other mode gives ceil(15) =
    // 15.
    if (mode == QLatin1String("0"))
        quantity = ceilOfQuotient(q) * *a * *b;
    else if (mode == QLatin1String("1"))
        quantity = ceilOfQuotient(q * *a) * *b;
    else if (mode == QLatin1String("2"))
        quantity = q * *a * *b;
    else
        quantity = ceilOfQuotient(q * *a * *b);
    return QString::fromStdString(platform::db::formatNumber(quantity));
}
