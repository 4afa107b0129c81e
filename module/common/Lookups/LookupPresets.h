#pragma once

#include <QString>
#include <QtGlobal>

#include <initializer_list>

class TInputEditBDE;

// The code searches the forms share: each sets the edit's table, the
// columns it returns (in this order, the first ones shown under the
// captions users read) and the columns searched by code, name, pinyin and
// wubi. Forms read the chosen row with ChosenValue(column).

// One column a code search returns and the title the pop-up shows it under.
struct ShownColumn {
    const char* column;
    const char* caption;
};
// Designs edit's search over table: the columns returned, in order, the
// first `shown` of them in the pop-up, and the columns searched by name,
// code, pinyin and wubi. For searches of a form's own that the presets
// below do not cover.
void DesignCodeSearch(TInputEditBDE& edit, const char* table, std::initializer_list<ShownColumn> columns, int shown,
                      const char* name, const char* code, const char* pinyin, const char* wubi);

// Staff: zwxm00 姓名, xkh000 工号, pysm00, wbsm00, ygbh00 (the employee
// number stored, not shown).
enum class StaffSource {
    Doctors,  // vw_ss_ys0000: surgeons, assistants, applying doctors
    Nurses,   // vw_ss_hs0000: instrument, circulating and scrub nurses
    Anaesthetists,  // vw_ss_mzys00: doctors of the anaesthesia departments
};
void UseStaffSearch(TInputEditBDE& edit, StaffSource source);
// The staff search of a picker that holds "name/code": a chosen row is
// written into the edit so.
void UseStaffPicker(TInputEditBDE& edit, StaffSource source);

// Diagnoses: the name and the code stored.
enum class DiagnosisSource {
    Dictionary,  // VW_BM_JBZDZD: JBMC01, JBBH00, pysm00, wbsm00
    Aliases,     // VW_SS_SQZD00 (SS_SQZDSFZDY "Y"): the same columns
    Icd,         // xt_icd900: JBMC00, ICD900, pysm00, wbsm00
    Registration,  // vw_bm_zdzd00: zdmc00, icd100, pysm00, wbsm00
};
void UseDiagnosisSearch(TInputEditBDE& edit, DiagnosisSource source);

// Anaesthesia methods of vw_bm_mzzd00: mzmc00, pysm00, wbsm00, mzbh00.
void UseAnaesthesiaMethodSearch(TInputEditBDE& edit);

// Anaesthesia departments of vw_bm_mzbm00: bmmc00, bmbh00, pysm00, wbsm00.
void UseAnaesthesiaDepartmentSearch(TInputEditBDE& edit);

// Surgery (procedure) codes of VW_XT_CM3000: SSMC00, CM3000, PYSM00, WBSM00.
void UseSurgeryCodeSearch(TInputEditBDE& edit);

// Infection states of VW_SS_GRQK00: MC0000, BH0000, PYSM00, WBSM00.
void UseInfectionSearch(TInputEditBDE& edit);

// Theatres of vw_ss_sst000 in use (zt0000 "0"): fjh000 the theatre's name,
// sstbh0 its number, ksbh00 its department shown; searched by name or number.
void UseTheatreSearch(TInputEditBDE& edit);

// The surgery dictionary (vw_bm_sszd00, or vw_bm_sszd00_WFY when
// SS_ZXSWFYSSXM is "Y"): ssmc00, pysm00, wbsm00, cm3000, ssbh00, dj0000
// (price) shown, ssdjmc (grade) returned. Only the surgeries priced at the
// charge level of department (SF_XT_GETSFDJBYBMBH, 0 when it has none) and,
// where the branches keep their items apart, those of the login hospital.
// Run before each search: the level follows the department.
void UseSurgerySearch(TInputEditBDE& edit, qint64 department);

// The same dictionary offered for one surgery record: only the rows of the
// record's charge level, fee class and insurance kinds.
struct SurgeryPricing {
    QString level;            // SFBZDJ
    QString feeClass;         // FBBH00
    QString insuredKind;      // YBBRLB
    QString insuredCategory;  // YBZXLB
};
void UseSurgerySearch(TInputEditBDE& edit, const SurgeryPricing& pricing);
