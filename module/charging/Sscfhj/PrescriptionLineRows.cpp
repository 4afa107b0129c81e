/*
 * Converts between the line editor's cached rows and PrescriptionLine values, and keeps the shown
 * drug name in step with two flags. A row's ZBYBZ0 of "1" appends "(备)" to its name and BLBZ00 of
 * "1" appends "(补)". PlainDrugName strips those again, so a name can be re-marked any number of
 * times without doubling suffixes. LineOfRow reads a row into a line, and FillRowWithDrug writes a
 * chosen drug into a row. MarkDrugNames refreshes every name, and CopyRowsAsNew appends another
 * prescription's rows carrying only kCopiedColumns.
 */
#include "module/charging/Sscfhj/PrescriptionLineRows.h"

#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"

using platform::db::Value;

namespace {

const QString kOwnSupplied = QStringLiteral("(备)");
const QString kSupplementary = QStringLiteral("(补)");

// A flag is set only when the column's text is exactly "1"; null, "0" or anything else reads as
// unset.
bool flagged(const platform::db::CachedDataSet& lines, int row, const char* field) {
    return lines.value(row, field).asQString() == QLatin1String("1");
}

QString text(const platform::db::CachedDataSet& lines, int row, const char* field) {
    return lines.value(row, field).asQString().trimmed();
}

// The columns a copy carries over; the rest (line and order numbers, counts
// returned, amounts) belong to the prescription copied.
const char* const kCopiedColumns[] = {"ZB0000", "YPNM00", "YPMC00", "YPGG00", "CSL000", "JLDW00", "PCMC00", "YPYFMC",
                                      "XMYFMC", "YYSJ00", "YYSJDW", "YPZSL0", "CFDW00", "YFSMMC", "BZ0000", "PSMC00",
                                      "LSDJ00", "ZFFSBZ", "GJBZBM", "GJBZMC", "ZBYBZ0", "BLBZ00"};

}  // namespace

QString ShownDrugName(const QString& name, bool ownSupplied, bool supplementary) {
    // The name is stripped first, so a flag that was cleared also loses its suffix: "X(备)" with
    // ownSupplied false gives "X".
    QString shown = PlainDrugName(name);
    if (ownSupplied) shown += kOwnSupplied;
    if (supplementary) shown += kSupplementary;
    return shown;
}

QString PlainDrugName(const QString& shown) {
    QString name = shown.trimmed();
    // Passes repeat until none removes anything, so suffixes in any order or number come off:
    // "X(补)(备)(补)" loses "(补)" in the first pass, then "(备)" and "(补)" in the second, giving "X".
    for (bool removed = true; removed;) {
        removed = false;
        for (const QString& suffix : {kOwnSupplied, kSupplementary})
            if (name.endsWith(suffix)) {
                name.chop(suffix.size());
                removed = true;
            }
    }
    return name;
}

PrescriptionLine LineOfRow(const platform::db::CachedDataSet& lines, int row, const QList<Choice>& usages) {
    PrescriptionLine line;
    line.line = lines.value(row, "CFID00").isNull() ? 0 : lines.value(row, "CFID00").asInt();
    // YZID00 is read only when the dataset has that column and the value is not null; otherwise
    // orderLine keeps its default.
    if (lines.fieldIndex("YZID00") >= 0 && !lines.value(row, "YZID00").isNull())
        line.orderLine = lines.value(row, "YZID00").asInt();
    line.group = text(lines, row, "ZB0000");
    line.drug = lines.value(row, "YPNM00").isNull() ? 0 : lines.value(row, "YPNM00").asInt();
    line.name = PlainDrugName(lines.value(row, "YPMC00").asQString());
    line.specification = text(lines, row, "YPGG00");
    line.dose = text(lines, row, "CSL000");
    line.doseUnit = text(lines, row, "JLDW00");
    line.frequency = text(lines, row, "PCMC00");
    line.usageName = text(lines, row, "YPYFMC");
    // The usage code is found by comparing names; if names repeat, the last match wins, and with
    // no match usage keeps its default.
    for (const Choice& usage : usages)
        if (usage.name == line.usageName) line.usage = usage.code.toLongLong();
    line.detailedUsage = text(lines, row, "XMYFMC");
    line.period = text(lines, row, "YYSJ00");
    line.quantity = text(lines, row, "YPZSL0");
    line.unit = text(lines, row, "CFDW00");
    line.usageNote = text(lines, row, "YFSMMC");
    const QString selfPay = text(lines, row, "ZFFSBZ");
    // A blank self-pay flag reads as "N", the same preset FillRowWithDrug gives.
    line.selfPay = selfPay.isEmpty() ? QStringLiteral("N") : selfPay;
    line.nationalCode = text(lines, row, "GJBZBM");
    line.ownSupplied = flagged(lines, row, "ZBYBZ0");
    line.supplementary = flagged(lines, row, "BLBZ00");
    return line;
}

void FillRowWithDrug(platform::db::CachedDataSet& lines, int row, const PrescriptionDrug& drug) {
    // A null ZFFSBZ marks a row no drug was written into yet, so only then are the three flags
    // preset; choosing a new drug for a filled row keeps its flags.
    const bool isNew = lines.value(row, "ZFFSBZ").isNull();
    lines.setValue(row, "YPNM00", Value(drug.drug));
    lines.setValue(row, "YPGG00", Value(drug.specification));
    lines.setValue(row, "JLDW00", Value(drug.doseUnit));
    lines.setValue(row, "CFDW00", Value(drug.unit));
    lines.setValue(row, "LSDJ00", Value(drug.price));
    if (isNew) {
        lines.setValue(row, "ZFFSBZ", Value("N"));
        lines.setValue(row, "ZBYBZ0", Value("0"));
        lines.setValue(row, "BLBZ00", Value("0"));
    }
    // The name is written last, so it reads the flags just preset.
    lines.setValue(row, "YPMC00",
                   Value(ShownDrugName(drug.name, flagged(lines, row, "ZBYBZ0"), flagged(lines, row, "BLBZ00"))));
}

void MarkDrugNames(platform::db::CachedDataSet& lines) {
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString shown = ShownDrugName(lines.value(row, "YPMC00").asQString(), flagged(lines, row, "ZBYBZ0"),
                                            flagged(lines, row, "BLBZ00"));
        // Only rows whose shown name differs are written; the rest are left untouched.
        if (shown != lines.value(row, "YPMC00").asQString()) lines.setValue(row, "YPMC00", Value(shown));
    }
}

void CopyRowsAsNew(platform::db::Query& from, platform::db::CachedDataSet& into) {
    for (; !from.eof(); from.next()) {
        const int copy = into.appendRow();
        // A column is copied only when the source has it and the target dataset has it, so a
        // column missing on either side is skipped rather than failing.
        for (const char* column : kCopiedColumns)
            if (from.hasField(column) && into.fieldIndex(column) >= 0) into.setValue(copy, column, from.field(column));
    }
}
