#pragma once

#include "platform/db/Database.h"

#include <QString>

class QComboBox;

// Fills comboBox from "select nameColumn, codeColumn from table [where
// condition]" with params bound, on qryGeneral: the names as items, each item's data its code
// (Qt::UserRole), a blank first entry (text and code empty) when addBlank;
// selects itemIndex when it is not negative. Nothing happens when table or a
// column name is empty.
//
// table, the columns and condition are written by the calling form, never
// taken from the user: the names must pass IsSqlIdentifier (otherwise
// std::invalid_argument), and condition is form-designed SQL that carries
// no values of its own: those go in params, bound. A database error shows the query
// error dialog and aborts (OpenQuery) with the box unchanged.
void FillCodeCombo(QComboBox& comboBox, const QString& table, const QString& condition, bool addBlank,
                   int itemIndex, const QString& codeColumn, const QString& nameColumn,
                   const platform::db::Params& params = {});

// The valid entries of the general dictionary BM_TYZD00 named
// dictionaryName (bound), in display order, names with their codes, a blank
// entry first.
void FillDictionaryCombo(QComboBox& comboBox, const QString& dictionaryName);
