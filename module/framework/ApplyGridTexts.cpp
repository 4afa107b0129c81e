/*
 * Sets the Chinese captions of the shared grid and filter widgets from one fixed table that pairs
 * each GridText id with a UTF-8 string, handing each pair to platform::ui::setGridText.
 */
#include "module/framework/ApplyGridTexts.h"

#include "platform/ui/GridTexts.h"

#include <QString>

#include <utility>

void ApplyGridTexts() {
    using T = platform::ui::GridText;
    // The table is static, so it is built once; its texts are UTF-8 literals, decoded with
    // fromUtf8 as they are applied, and NoDataText gets an empty caption.
    static const std::pair<T, const char*> texts[] = {
        {T::GroupByBoxCaption, "拖放列到这里以便按该列进行分组"},
        {T::NoDataText, ""},
        {T::SortAscending, "升序排列"},
        {T::SortDescending, "降序排列"},
        {T::ClearSorting, "清除排列"},
        {T::GroupByThisField, "按本列分组"},
        {T::GroupByBox, "分组箱"},
        {T::Footer, "合计栏"},
        {T::GroupFooter, "分组合计栏"},
        {T::RemoveColumn, "移除本列"},
        {T::FieldChooser, "列选择"},
        {T::BestFit, "最佳列宽(本列)"},
        {T::BestFitAllColumns, "最佳列宽(所有列)"},
        {T::CustomizeColumnsPage, "列选项"},
        {T::CustomizeCaption, "个性化设置"},
        {T::FilterCustomizeButton, "个性化设定"},
        {T::FilterCaption, "自定义过滤"},
        {T::FilterRows, "过滤条件"},
        {T::FilterAnd, "且"},
        {T::FilterOr, "或"},
        {T::FilterUse, "用"},
        {T::FilterSingleCharacter, "指代单个字符"},
        {T::FilterCharacterSeries, "指代字符串"},
        {T::FilterOk, "确定"},
        {T::FilterCancel, "取消"},
        {T::FilterOpen, "打开..."},
        {T::FilterSaveAs, "另存为..."},
        {T::FilterApply, "应用"},
        {T::FilterAddConditionHint, "点击新增一个条件"},
        {T::FilterAddCondition, "增加条件"},
        {T::FilterAddGroup, "增加分组"},
        {T::FilterRemoveRow, "移除行"},
        {T::FilterClearAll, "清除所有"},
        {T::FilterGroupCaption, "应用到下列条件"},
        {T::FilterRootButton, "过滤"},
        {T::FilterRootGroup, "<根节点>"},
        {T::FilterNull, "<空>"},
        {T::FilterBuilderCaption, "过滤创建"},
        {T::FilterNewFile, "未定义.flt"},
        {T::FilterBoxAll, "(所有)"},
        {T::FilterBoxCustom, "(自定义)"},
        {T::OperatorEqual, "等于"},
        {T::OperatorNotEqual, "不等于"},
        {T::OperatorLess, "小于"},
        {T::OperatorLessEqual, "小等于"},
        {T::OperatorGreater, "大于"},
        {T::OperatorGreaterEqual, "大等于"},
        {T::OperatorLike, "像"},
        {T::OperatorNotLike, "不像"},
        {T::OperatorBetween, "在...二者之间"},
        {T::OperatorNotBetween, "不在...二者之间"},
        {T::OperatorInList, "在...之内"},
        {T::OperatorNotInList, "不在...之内"},
        {T::OperatorBlank, "为空"},
        {T::OperatorNonBlank, "不为空"},
    };
    // The compile-time check keeps the table in step with the enum: adding a GridText before Count
    // without a caption, or dropping an entry, stops the build. It counts entries only, so one id
    // given twice while another is missing would still pass.
    static_assert(std::size(texts) == static_cast<std::size_t>(T::Count), "every grid text is given");
    // Each caption replaces the text the widgets held for that id; calling again sets the same
    // texts once more.
    for (const auto& [which, text] : texts) platform::ui::setGridText(which, QString::fromUtf8(text));
}
