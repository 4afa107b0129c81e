#pragma once

#include "module/common/GridFilter/FilterLine.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace platform::db {
class CachedDataSet;
}

// How a filter line compares the values of its field.
enum class FilterFieldKind { Text, Number, DateTime, Unsupported };

// The kind of a field of the data set. The data set does not carry the
// columns' declared types, so the first non-null value of the field decides:
// text; integer or floating number; date/time; anything else (bytes) is
// unsupported. A field without any value counts as text.
FilterFieldKind FilterFieldKindOf(const platform::db::CachedDataSet& dataSet, const std::string& field);

// The filter lines made ready to test the records of one data set: field
// kinds are decided and line values converted once, when it is built.
//
// Each line gives a verdict on a record. A line whose preceding line says
// "或者" joins that line's group, any other line starts a group; a record is
// accepted when every group has a line that accepts it. A line with a blank
// field, a field the data set lacks, a field of an unsupported kind or an
// operator it does not know accepts every record.
//
// "为空"/"不为空" test for null. "包含", "以..开头", "以..结尾" and their
// negations compare the field's text with the value, case ignored. On text
// fields "等于"/"不等于" ignore case as well, while "大于".."小等于" compare
// character codes (those of the hospital's GBK code page, so Chinese text
// orders as the hospital's clients always ordered it). Number and date/time
// fields compare as numbers, equal within 0.0001; a date/time counts in
// days since 1899-12-30 with the time as the fraction. A number line's value
// is read as a number (0 when it is none); a date/time line's value as a
// date ("yyyy-MM-dd", "yyyyMMdd", "yyyy/MM/dd", each optionally followed by
// "HH:mm[:ss]"), a time "HH:mm[:ss]", or else a day number. A null field
// value is the empty text, or 0.
class GridRecordFilter {
public:
    GridRecordFilter(const FilterLines& lines, const platform::db::CachedDataSet& dataSet);

    bool accepts(const platform::db::CachedDataSet& dataSet, int row) const;

private:
    struct Line {
        std::string field;  // empty: the line accepts every record
        FilterFieldKind kind = FilterFieldKind::Unsupported;
        int op = -1;
        QString text;
        std::optional<std::string> gbkText;  // the value in GBK, when it has a GBK form
        double number = 0;
        bool startsGroup = true;
    };

    bool verdict(const Line& line, const platform::db::CachedDataSet& dataSet, int row) const;

    std::vector<Line> lines_;
};
