#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The kind of server a code search is written for: the row limit is a
// wrapping "Rownum<=" (dvOracle), a "Top n" (dvSQL) or none (dvOther).
enum TDataBaseType { dvOracle, dvSQL, dvOther };

// How the search's data set was reached; every search runs on the session's
// database, the value is kept for the forms that set it.
enum TDataSetType { dstBDE, dstADO };

// Match mode: "向后" the text starts the value, "前后" anywhere in it,
// "完全" its characters appear in this order.
enum TPPFX { pvXHPP, pvQHPP, pvWQPP };

// Search field: "编码" code, "名称" name, "拼音" pinyin initials, "五笔" wubi
// code, "所有" code, pinyin and wubi at once. The numbers are those of the
// session's search settings.
enum TInputFieldIndex { svBM, svMC, svPYM, svWBM, svALL };

// What a code search looks in and returns, as a form designs it. Table and
// column names are checked as plain SQL names before use; FilterStr is
// SQL written with the form and is used as it stands, its values bound
// through FilterParams.
struct TQueryOption {
    int RecordNumber = 100;  // row limit
    QString TableName;       // table or view searched
    QString MemoFieldName;   // returned and shown after FieldList when DisplayMemo is on
    QString ColorFieldName;      // text colour of a row, a decimal BGR number
    QString BackColorFieldName;  // background colour of a row, a decimal BGR number
    int FieldNumber = 0;     // FieldList columns shown in the pop-up; 0 (or ShowAllFields) shows all
    QStringList FieldList;   // the columns returned, in order
    QStringList FieldCaptions;  // the pop-up's column titles, parallel to FieldList; a missing one shows the name
    QString FilterStr;       // an extra condition, "and"-ed to the search
    platform::db::Params FilterParams;  // values of the :NAMEs in FilterStr
    bool DisplayMemo = false;
    bool ShowAllFields = false;
    QString InputFieldBM;    // code column
    QString InputFieldMC;    // name column
    QString InputFieldPYM;   // pinyin initials column
    QString InputFieldWBM;   // wubi code column
};
