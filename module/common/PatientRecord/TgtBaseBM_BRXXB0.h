#pragma once

#include "module/framework/ModuleState.h"

#include <QString>

namespace platform::db {
class Query;
}

// The module's copy of one patient's master data ("病人基本信息"), read from
// the hospital's patient views. Each field bears the name of the view column
// it is read from; a new record holds the defaults below.
class TgtBaseBM_BRXXB0 {
public:
    QString ICKH00;
    double BRID00 = -1;
    QString MRN000 = QStringLiteral("0");
    QString BRBLH0 = QStringLiteral("0");
    QString YBKH00 = QStringLiteral("0");
    QString YBID00 = QStringLiteral("0");
    QString YBLB00 = QStringLiteral("0");
    QString YBMC00, YBZXLB, BRXM00, BRXB00, BRXX00, BRCSRQ, BRNL00, BRHYZK, BRZY00;
    QString BRMZ00 = QStringLiteral("汉族");
    QString BRGJ00 = QStringLiteral("中国");
    QString BRZJLX = QStringLiteral("身份证");
    QString BRZJBH;
    int FBBH00 = 1;
    QString FBMC00;
    QString BRGFZH = QStringLiteral("0");
    QString BRDYFW = QStringLiteral("本市(县)");
    QString BRDH00, BRJTDZ, BRYB00;
    int TYDWID = -1;
    QString TYDWMC, BRLXGX, BRLXXM, BRLXDZ, BRLXDH, BRZTQK, BRJKQK;
    QString BRLX00 = QStringLiteral("初诊");
    int CZY000 = Session().OperatorId;
    QString CZYXM0, CZRQ00, CZSJ00, SHR000, SHRQ00;
    int RYCS00 = 0;
    double CYQKJE = 0;
    QString ZYZT00 = QStringLiteral("0");
    QString ZYTZMC;
    QString SFYX00 = QStringLiteral("0");
    QString BZ0000;
    QString YBBRLB = QStringLiteral("0");
    int LBBH00 = 2;
    QString SFYD00 = QStringLiteral("0");
    QString SFXNH0 = QStringLiteral("0");
    double DWZBID = 0;
    QString BRSZSF, BRSZDS, BRSZS0, BRSZZ0;
    QString SFYXJB = QStringLiteral("0");
    QString BRYB01;
    QString BMMC00 = QStringLiteral("未填报");
    QString PYSM00, WBSM00, LXRXB0, LXRSFZ;
    double BRTZ00 = 0;
    QString EMAIL0;
    QString BJJBIE = QStringLiteral("04");
    QString TSSXMC = QStringLiteral("普通");
    QString FWBJ00;
    QString SFYDY0 = QStringLiteral("N");
    QString BRSZC0;
    QString BRSZQY = QStringLiteral("0");
    QString SFSD00, TYDWYB, XZQH00, RH0000, GRSFEN, GRSFMC, SFBLWT;
    double MZZHID = 0;
    double MZKYJE = 0;
    int FBBH01 = 1;
    QString YBBRL1, YBLB01;
    double DAID00 = 0;
    int YGBH00 = -1;
    QString CARD16;
    double ZYZYE0 = 0;
    double NDTCXE = 0;
    QString ZYH000;  // trimmed; an admission's inpatient number replaces it
    QString XGRQ00, BRCSSJ;
    QString SFTJBR = QStringLiteral("0");
    QString BRSFHY, BRSBLB, BRYGCP, HYDJJB, BYZD01, SFBYZG, BYZGMC, PSN_NO, admdvs_name, FBXX00, CSLX00, CSLXMC,
        DQZXMC, HYDJMC;

    // Read from the admission by LoadByAdmission (with ZYH000 and FBXX00).
    double ZYID00 = -1;
    int BRRYCS = 0;
    QString DQKSMC, DQBQMC, BQYYID, RYCWH0, BRZTMC;

    // Every field back to its default.
    void Reset();

    // Reset, then the patient fields from the columns of the same names in
    // the current row of an open query with a row. A missing column or a
    // value that is not a number where one is expected shows the error dialog
    // "取病人基本信息时出错"; the fields read before it keep their values.
    void LoadFromQuery(const platform::db::Query& query);

    // LoadFromQuery on the patient's row of VW_BM_BRXXB3 (defaults when none).
    void LoadByPatientId(double patientId);

    // Reset; then, when the card (trimmed) has an active row in IC_YHXX00,
    // LoadByPatientId with its patient. An unknown card leaves the defaults.
    void LoadByCard(const QString& cardNumber);

    // For a positive admission with a row in VW_ZY_BRXXB0: LoadByPatientId
    // with its patient, then ZYID00 and the admission's ZYH000, BRRYCS,
    // DQKSMC, DQBQMC, BQYYID, RYCWH0, BRZTMC and FBXX00; true. Otherwise
    // false, the record unchanged.
    bool LoadByAdmission(double admissionId);

    // Opens query on the patient's row of VW_BM_BRXXB0 for a positive
    // number; true when it has a row.
    static bool OpenPatientQuery(platform::db::Query& query, double patientId);

    // The patient's allergy history of a kind ("0" drugs, "1" food, other:
    // other) from SF_XT_BRGMJL_DZBL, prefixed "药物过敏史:", "食物过敏史:" or
    // "其他过敏史:", "未发现" when there is none; infantName is the newborn's
    // name of a prescription for a baby, else empty. Empty when the query
    // cannot be run.
    static QString AllergyText(const QString& kind, double patientId, const QString& infantName);

    // The three histories (kinds "0", "1", "2") joined by "\r\n"; empty for
    // a patient number that is not positive.
    static QString AllergySummary(double patientId, const QString& infantName);

    // A blank number passes. With the system parameter
    // "SF_JKDJSSFZHSFXZSBW" "Y", a number (trimmed) of any length but 18
    // fails without asking the database; otherwise SF_XT_CHECKSFZH decides.
    // Failures are shown as information when showMessage.
    static bool CheckIdNumber(const QString& idNumber, bool showMessage);
};
