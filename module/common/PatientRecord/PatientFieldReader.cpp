/*
 * Copies query columns into TgtBaseBM_BRXXB0 members through tables of PatientField entries. Each
 * entry pairs a column name with a member pointer of one of three kinds: text, integer or number.
 * ReadPatientFields walks one table in order and converts each value through readField and
 * numberOf. The first failure stops the walk, shows an error and answers false; members read
 * before it keep their new values. The two tables overlap on ZYH000 and FBXX00, so reading both
 * writes those members twice, and the later read wins.
 */
#include "module/common/PatientRecord/PatientFieldReader.h"

#include "module/framework/Message/UnitMessage.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <exception>
#include <vector>

namespace {

using R = TgtBaseBM_BRXXB0;

// A number field's value: NULL is 0, a text must be a number.
double numberOf(const platform::db::Value& value, const char* column) {
    if (value.type() != platform::db::ValueType::Text) return value.asDouble();
    bool ok = false;
    // Surrounding spaces are allowed: " 12.5 " gives 12.5. A text such as "abc" throws a
    // DatabaseError that names both the value and the column.
    const double number = value.asQString().trimmed().toDouble(&ok);
    if (!ok)
        throw platform::db::DatabaseError(
            QStringLiteral("'%1'不是字段%2的有效数值").arg(value.asQString(), QLatin1String(column)).toStdString());
    return number;
}

void readField(R& record, const platform::db::Query& query, const PatientField& field) {
    const platform::db::Value& value = query.field(field.column);
    // The variant's alternative decides the conversion. Text is copied, and trimmed only when the
    // entry asks for it.
    if (const auto* text = std::get_if<PatientField::Text>(&field.member)) {
        record.*(*text) = field.trimmed ? value.asQString().trimmed() : value.asQString();
    } else if (const auto* integer = std::get_if<PatientField::Integer>(&field.member)) {
        // The cast truncates toward zero, so 3.7 is stored as 3.
        record.*(*integer) = static_cast<int>(numberOf(value, field.column));
    } else {
        record.*std::get<PatientField::Number>(field.member) = numberOf(value, field.column);
    }
}

}  // namespace

const std::vector<PatientField>& PatientPartFields() {
    // The table is built on the first call and kept, so the returned reference stays valid. The
    // third value, true, asks for trimming and is set only on ZYH000.
    static const std::vector<PatientField> fields = {
        {"ICKH00", &R::ICKH00},
        {"BRID00", &R::BRID00},
        {"MRN000", &R::MRN000},
        {"BRBLH0", &R::BRBLH0},
        {"YBKH00", &R::YBKH00},
        {"YBID00", &R::YBID00},
        {"YBLB00", &R::YBLB00},
        {"YBMC00", &R::YBMC00},
        {"YBZXLB", &R::YBZXLB},
        {"BRXM00", &R::BRXM00},
        {"BRXB00", &R::BRXB00},
        {"BRXX00", &R::BRXX00},
        {"BRCSRQ", &R::BRCSRQ},
        {"BRNL00", &R::BRNL00},
        {"BRHYZK", &R::BRHYZK},
        {"BRZY00", &R::BRZY00},
        {"BRMZ00", &R::BRMZ00},
        {"BRGJ00", &R::BRGJ00},
        {"BRZJLX", &R::BRZJLX},
        {"BRZJBH", &R::BRZJBH},
        {"FBBH00", &R::FBBH00},
        {"FBMC00", &R::FBMC00},
        {"BRGFZH", &R::BRGFZH},
        {"BRDYFW", &R::BRDYFW},
        {"BRDH00", &R::BRDH00},
        {"BRJTDZ", &R::BRJTDZ},
        {"BRYB00", &R::BRYB00},
        {"TYDWID", &R::TYDWID},
        {"TYDWMC", &R::TYDWMC},
        {"BRLXGX", &R::BRLXGX},
        {"BRLXXM", &R::BRLXXM},
        {"BRLXDZ", &R::BRLXDZ},
        {"BRLXDH", &R::BRLXDH},
        {"BRZTQK", &R::BRZTQK},
        {"BRJKQK", &R::BRJKQK},
        {"BRLX00", &R::BRLX00},
        {"CZY000", &R::CZY000},
        {"CZYXM0", &R::CZYXM0},
        {"CZRQ00", &R::CZRQ00},
        {"CZSJ00", &R::CZSJ00},
        {"SHR000", &R::SHR000},
        {"SHRQ00", &R::SHRQ00},
        {"RYCS00", &R::RYCS00},
        {"CYQKJE", &R::CYQKJE},
        {"ZYZT00", &R::ZYZT00},
        {"ZYTZMC", &R::ZYTZMC},
        {"SFYX00", &R::SFYX00},
        {"BZ0000", &R::BZ0000},
        {"YBBRLB", &R::YBBRLB},
        {"LBBH00", &R::LBBH00},
        {"SFYD00", &R::SFYD00},
        {"SFXNH0", &R::SFXNH0},
        {"DWZBID", &R::DWZBID},
        {"BRSZSF", &R::BRSZSF},
        {"BRSZDS", &R::BRSZDS},
        {"BRSZS0", &R::BRSZS0},
        {"BRSZZ0", &R::BRSZZ0},
        {"SFYXJB", &R::SFYXJB},
        {"BRYB01", &R::BRYB01},
        {"BMMC00", &R::BMMC00},
        {"PYSM00", &R::PYSM00},
        {"WBSM00", &R::WBSM00},
        {"LXRXB0", &R::LXRXB0},
        {"LXRSFZ", &R::LXRSFZ},
        {"BRTZ00", &R::BRTZ00},
        {"EMAIL0", &R::EMAIL0},
        {"BJJBIE", &R::BJJBIE},
        {"TSSXMC", &R::TSSXMC},
        {"FWBJ00", &R::FWBJ00},
        {"SFYDY0", &R::SFYDY0},
        {"BRSZC0", &R::BRSZC0},
        {"BRSZQY", &R::BRSZQY},
        {"SFSD00", &R::SFSD00},
        {"TYDWYB", &R::TYDWYB},
        {"XZQH00", &R::XZQH00},
        {"RH0000", &R::RH0000},
        {"GRSFEN", &R::GRSFEN},
        {"GRSFMC", &R::GRSFMC},
        {"SFBLWT", &R::SFBLWT},
        {"MZZHID", &R::MZZHID},
        {"MZKYJE", &R::MZKYJE},
        {"FBBH01", &R::FBBH01},
        {"YBBRL1", &R::YBBRL1},
        {"YBLB01", &R::YBLB01},
        {"DAID00", &R::DAID00},
        {"YGBH00", &R::YGBH00},
        {"CARD16", &R::CARD16},
        {"ZYZYE0", &R::ZYZYE0},
        {"NDTCXE", &R::NDTCXE},
        {"ZYH000", &R::ZYH000, true},
        {"XGRQ00", &R::XGRQ00},
        {"BRCSSJ", &R::BRCSSJ},
        {"SFTJBR", &R::SFTJBR},
        {"BRSFHY", &R::BRSFHY},
        {"BRSBLB", &R::BRSBLB},
        {"BRYGCP", &R::BRYGCP},
        {"HYDJJB", &R::HYDJJB},
        {"BYZD01", &R::BYZD01},
        {"SFBYZG", &R::SFBYZG},
        {"BYZGMC", &R::BYZGMC},
        {"PSN_NO", &R::PSN_NO},
        {"admdvs_name", &R::admdvs_name},
        {"FBXX00", &R::FBXX00},
        {"CSLX00", &R::CSLX00},
        {"CSLXMC", &R::CSLXMC},
        {"DQZXMC", &R::DQZXMC},
        {"HYDJMC", &R::HYDJMC},
    };
    return fields;
}

const std::vector<PatientField>& AdmissionFields() {
    // ZYH000 is trimmed here too, so either table yields the same admission number.
    static const std::vector<PatientField> fields = {
        {"ZYH000", &R::ZYH000, true},
        {"BRRYCS", &R::BRRYCS},
        {"DQKSMC", &R::DQKSMC},
        {"DQBQMC", &R::DQBQMC},
        {"BQYYID", &R::BQYYID},
        {"RYCWH0", &R::RYCWH0},
        {"BRZTMC", &R::BRZTMC},
        {"FBXX00", &R::FBXX00},
    };
    return fields;
}

bool ReadPatientFields(TgtBaseBM_BRXXB0& record, const platform::db::Query& query,
                       const std::vector<PatientField>& fields) {
    // Any std::exception thrown while reading a field ends the loop. The fields after the failing
    // one keep their earlier values.
    try {
        for (const PatientField& field : fields) readField(record, query, field);
        return true;
    } catch (const std::exception& error) {
        const QString message = QString::fromStdString(error.what());
        // The error text appears both in the message and in the detail panel.
        TfrmMessage::Execute(QStringLiteral("取病人基本信息时出错\r\n") + message, TfrmMessage::OkOnly, 0,
                             TfrmMessage::DefaultOk, message, TfrmMessage::ErrorIcon);
        return false;
    }
}
