#pragma once

#include <QString>

namespace platform::ui {

// The captions the grid and filter widgets show for their own
// functions. The product sets them once per session; the widgets read them
// when they build their menus and dialogs.
enum class GridText {
    GroupByBoxCaption,
    NoDataText,
    SortAscending,
    SortDescending,
    ClearSorting,
    GroupByThisField,
    GroupByBox,
    Footer,
    GroupFooter,
    RemoveColumn,
    FieldChooser,
    BestFit,
    BestFitAllColumns,
    CustomizeColumnsPage,
    CustomizeCaption,
    FilterCustomizeButton,
    FilterCaption,
    FilterRows,
    FilterAnd,
    FilterOr,
    FilterUse,
    FilterSingleCharacter,
    FilterCharacterSeries,
    FilterOk,
    FilterCancel,
    FilterOpen,
    FilterSaveAs,
    FilterApply,
    FilterAddConditionHint,
    FilterAddCondition,
    FilterAddGroup,
    FilterRemoveRow,
    FilterClearAll,
    FilterGroupCaption,
    FilterRootButton,
    FilterRootGroup,
    FilterNull,
    FilterBuilderCaption,
    FilterNewFile,
    FilterBoxAll,
    FilterBoxCustom,
    OperatorEqual,
    OperatorNotEqual,
    OperatorLess,
    OperatorLessEqual,
    OperatorGreater,
    OperatorGreaterEqual,
    OperatorLike,
    OperatorNotLike,
    OperatorBetween,
    OperatorNotBetween,
    OperatorInList,
    OperatorNotInList,
    OperatorBlank,
    OperatorNonBlank,
    Count
};

void setGridText(GridText which, const QString& text);
QString gridText(GridText which);

}  // namespace platform::ui
