#pragma once

#include <QString>

class QComboBox;

// Fills comboBox from "select nameColumn, codeColumn from table [where
// condition]" on qryGeneral: the names as items, each item's data its code
// (Qt::UserRole), a blank first entry (text and code empty) when addBlank;
// selects itemIndex when it is not negative. Nothing happens when table or a
// column name is empty.
//
// table, the columns and condition are written by the calling form, never
// taken from the user: the names must pass IsSqlIdentifier (otherwise
// std::invalid_argument), and condition is form-designed SQL that carries
// no user values, so it is kept as text. A database error shows the query
// error dialog and aborts (OpenQuery) with the box unchanged.
void FillCodeCombo(QComboBox& comboBox, const QString& table, const QString& condition, bool addBlank,
                   int itemIndex, const QString& codeColumn, const QString& nameColumn);
