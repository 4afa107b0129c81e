/*
 * Sets up TInputEditBDE code searches over the dictionary and staff views. Every preset goes
 * through DesignCodeSearch, which overwrites the edit's table, columns, captions, shown count and
 * search columns. Presets with filters then replace FilterStr and, for surgeries, FilterParams.
 * Calling a preset again on the same edit replaces the earlier design rather than adding to it.
 */
#include "module/common/Lookups/LookupPresets.h"

#include "module/common/BranchRestriction.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"

// Both lists are cleared before they are filled, so FieldList and FieldCaptions stay the same
// length and in the same order. Column names are read as Latin-1 and captions as UTF-8. shown
// counts from the front: the surgery preset passes seven columns with 6, so ssdjmc is returned but
// not shown.
void DesignCodeSearch(TInputEditBDE& edit, const char* table, std::initializer_list<ShownColumn> columns, int shown,
                      const char* name, const char* code, const char* pinyin, const char* wubi) {
    TQueryOption& option = edit.QueryOption;
    option.TableName = QString::fromLatin1(table);
    option.FieldList.clear();
    option.FieldCaptions.clear();
    for (const ShownColumn& column : columns) {
        option.FieldList << QString::fromLatin1(column.column);
        option.FieldCaptions << QString::fromUtf8(column.caption);
    }
    option.FieldNumber = shown;
    option.InputFieldMC = QString::fromLatin1(name);
    option.InputFieldBM = QString::fromLatin1(code);
    option.InputFieldPYM = QString::fromLatin1(pinyin);
    option.InputFieldWBM = QString::fromLatin1(wubi);
}

namespace {

using platform::db::Value;

// The surgery dictionary's columns, in its priced or its fee-free variant.
void designSurgerySearch(TInputEditBDE& edit) {
    // The setting is read on every design, so the view follows its current value.
    const bool withoutFees = ModuleSettings().SS_ZXSWFYSSXM == QLatin1String("Y");
    DesignCodeSearch(edit, withoutFees ? "vw_bm_sszd00_WFY" : "vw_bm_sszd00",
                     {{"ssmc00", "手术名称"},
                      {"pysm00", "拼音码"},
                      {"wbsm00", "五笔码"},
                      {"cm3000", "ICD-9-CM3"},
                      {"ssbh00", "手术编号"},
                      {"dj0000", "单价"},
                      {"ssdjmc", "手术等级"}},
                     6, "ssmc00", "ssbh00", "pysm00", "wbsm00");
}

}  // namespace

void UseStaffSearch(TInputEditBDE& edit, StaffSource source) {
    // Any source other than Doctors or Nurses falls through to the anaesthetists' view.
    const char* view = source == StaffSource::Doctors  ? "vw_ss_ys0000"
                       : source == StaffSource::Nurses ? "vw_ss_hs0000"
                                                       : "vw_ss_mzys00";
    // Four of the five columns are shown, so ygbh00 comes back with the chosen row without
    // appearing in the pop-up.
    DesignCodeSearch(
        edit, view,
        {{"zwxm00", "姓名"}, {"xkh000", "工号"}, {"pysm00", "拼音码"}, {"wbsm00", "五笔码"}, {"ygbh00", "员工编号"}}, 4,
        "zwxm00", "xkh000", "pysm00", "wbsm00");
}

void UseStaffPicker(TInputEditBDE& edit, StaffSource source) {
    UseStaffSearch(edit, source);
    // Because the edit is the connection's context, the connection ends when the edit is
    // destroyed. Each call of UseStaffPicker adds one more connection. The text written is zwxm00,
    // a "/", then xkh000.
    QObject::connect(&edit, &TInputEditBDE::rowChosen, &edit, [&edit] {
        edit.setText(edit.ChosenValue(QStringLiteral("zwxm00")) + QLatin1Char('/')
                     + edit.ChosenValue(QStringLiteral("xkh000")));
    });
}

void UseDiagnosisSearch(TInputEditBDE& edit, DiagnosisSource source) {
    if (source == DiagnosisSource::Icd) {
        DesignCodeSearch(edit, "xt_icd900",
                         {{"JBMC00", "诊断名称"}, {"ICD900", "ICD编码"}, {"pysm00", "拼音码"}, {"wbsm00", "五笔码"}}, 4,
                         "JBMC00", "ICD900", "pysm00", "wbsm00");
        return;
    }
    // Icd and Registration return early with their own columns. Dictionary and Aliases share one
    // column set and differ only in the view.
    if (source == DiagnosisSource::Registration) {
        DesignCodeSearch(edit, "vw_bm_zdzd00",
                         {{"zdmc00", "诊断名称"}, {"icd100", "ICD编码"}, {"pysm00", "拼音码"}, {"wbsm00", "五笔码"}}, 4,
                         "zdmc00", "icd100", "pysm00", "wbsm00");
        return;
    }
    DesignCodeSearch(edit, source == DiagnosisSource::Aliases ? "VW_SS_SQZD00" : "VW_BM_JBZDZD",
                     {{"JBMC01", "诊断名称"}, {"JBBH00", "诊断编码"}, {"pysm00", "拼音码"}, {"wbsm00", "五笔码"}}, 4,
                     "JBMC01", "JBBH00", "pysm00", "wbsm00");
}

void UseAnaesthesiaDepartmentSearch(TInputEditBDE& edit) {
    // Only the first two columns, the department's name and code, are shown in the pop-up.
    DesignCodeSearch(edit, "vw_bm_mzbm00",
                     {{"bmmc00", "麻醉科室"}, {"bmbh00", "编码"}, {"pysm00", "拼音码"}, {"wbsm00", "五笔码"}}, 2,
                     "bmmc00", "bmbh00", "pysm00", "wbsm00");
}

void UseAnaesthesiaMethodSearch(TInputEditBDE& edit) {
    DesignCodeSearch(edit, "vw_bm_mzzd00",
                     {{"mzmc00", "麻醉方法"}, {"pysm00", "拼音码"}, {"wbsm00", "五笔码"}, {"mzbh00", "编码"}}, 4,
                     "mzmc00", "mzbh00", "pysm00", "wbsm00");
}

void UseSurgeryCodeSearch(TInputEditBDE& edit) {
    DesignCodeSearch(edit, "VW_XT_CM3000",
                     {{"SSMC00", "手术名称"}, {"CM3000", "手术码"}, {"PYSM00", "拼音码"}, {"WBSM00", "五笔码"}}, 4,
                     "SSMC00", "CM3000", "PYSM00", "WBSM00");
}

void UseInfectionSearch(TInputEditBDE& edit) {
    DesignCodeSearch(edit, "VW_SS_GRQK00",
                     {{"MC0000", "感染情况"}, {"BH0000", "编码"}, {"PYSM00", "拼音码"}, {"WBSM00", "五笔码"}}, 4,
                     "MC0000", "BH0000", "PYSM00", "WBSM00");
}

void UseTheatreSearch(TInputEditBDE& edit) {
    // fjh000 is passed as the name, pinyin and wubi column at once, so those three searches all
    // match the theatre name.
    DesignCodeSearch(edit, "vw_ss_sst000",
                     {{"fjh000", "手术间"}, {"sstbh0", "编号"}, {"ksbh00", "科室"}, {"zt0000", "状态"}}, 3, "fjh000",
                     "sstbh0", "fjh000", "fjh000");
    // Set after the design and replacing any earlier filter, so only theatres with status "0" are
    // offered.
    edit.QueryOption.FilterStr = QStringLiteral("zt0000='0'");
}

void UseSurgerySearch(TInputEditBDE& edit, qint64 department) {
    designSurgerySearch(edit);
    // A department without a level defaults to 0; a failed look-up is an error.
    const QString level = QueryFirstValue(QStringLiteral("select SF_XT_GETSFDJBYBMBH(:BMBH00) SFBZDJ from dual"),
                                          {{"BMBH00", Value(department)}});
    TQueryOption& option = edit.QueryOption;
    // Assigning replaces every earlier parameter. An empty answer, for example for a department
    // with no charge level, binds "0".
    option.FilterParams = {{"SFBZDJ", Value(level.isEmpty() ? QStringLiteral("0") : level)}};
    option.FilterStr = QStringLiteral("((fbbh00='1' and ybbrlb='0' and ybzxlb='0' and sfsfxm='Y') or (sfsfxm='N'))"
                                      " and SFBZDJ=:SFBZDJ") +
                       TreatmentItemBranchCondition(QStringLiteral("SSBH00"), option.FilterParams);
}

void UseSurgerySearch(TInputEditBDE& edit, const SurgeryPricing& pricing) {
    designSurgerySearch(edit);
    TQueryOption& option = edit.QueryOption;
    // This variant binds all four values from the record and adds no branch condition.
    option.FilterParams = {{"SFBZDJ", Value(pricing.level)},
                           {"FBBH00", Value(pricing.feeClass)},
                           {"YBBRLB", Value(pricing.insuredKind)},
                           {"YBZXLB", Value(pricing.insuredCategory)}};
    option.FilterStr = QStringLiteral("SFBZDJ=:SFBZDJ and FBBH00=:FBBH00 and YBBRLB=:YBBRLB and YBZXLB=:YBZXLB");
}
