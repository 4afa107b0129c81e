#pragma once

#include "module/common/InputEdit/TQueryOption.h"

#include <QString>
#include <QStringList>

// The edit's settings that shape a search besides its TQueryOption.
struct SearchRequest {
    TDataBaseType DataBaseType = dvOracle;
    TPPFX PPFX = pvQHPP;
    TInputFieldIndex InputFieldIndex = svPYM;
    QString OrderField;              // columns sorted first, "NAME [ASC|DESC]" separated by ","
    bool IsSRMPYMContainBM = false;  // a pinyin search also searches the code column
};

// A search ready to run: the text binds the typed pattern as :PATTERN
// (the one parameter, used wherever the pattern is compared), so the text
// stays the same from keystroke to keystroke and is prepared once.
struct SearchStatement {
    QString sql;
    QString pattern;      // the value of :PATTERN
    platform::db::Params filterParams;  // the values FilterStr names
    QStringList columns;  // the columns selected, in order
};

inline constexpr const char* kSearchPatternParam = "PATTERN";

// The LIKE pattern of the typed text for a match mode; in "完全" every
// character (a Chinese one counts as one) is followed by "%". The text is
// upper-cased: codes, pinyin initials and wubi codes are kept upper-case,
// and LIKE minds the case on the server, so a code is found however it is
// typed. The name column is compared upper-cased too.
QString SearchPattern(const QString& typedText, TPPFX mode);

// The columns a search selects: FieldList, then the memo column (when
// DisplayMemo is on), the colour and the background colour columns, each
// when set.
QStringList SearchColumns(const TQueryOption& option);

// The search statement for the typed text. Throws std::invalid_argument
// with a message for the user when a table or column name is not a plain
// SQL name or the column of the search field is not set.
SearchStatement BuildSearchStatement(const TQueryOption& option, const SearchRequest& request,
                                     const QString& typedText);
