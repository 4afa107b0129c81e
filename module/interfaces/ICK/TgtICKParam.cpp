/*
 * Implements the module's card reader. ReadCard chooses the electronic health card, the hospital
 * IC card or the magnetic card path. Each path checks what the card library or reader answered,
 * then looks the card up in the card register. A row that passes goes to accept, which copies it
 * into a CardPatient and, for patient cards, requires a record number; remember then stores the
 * result in last_. Every read path starts with ClearCardData, so a refused read leaves last_ at
 * its defaults. A library outcome of Unavailable returns false without a message here; the other
 * refusals warn where they are found.
 */
#include "module/interfaces/ICK/TgtICKParam.h"

#include "module/framework/Dictionary.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/QueryFunctions.h"
#include "module/interfaces/ICK/CardRegister.h"
#include "module/interfaces/ICK/HealthCardLibrary.h"
#include "module/interfaces/ICK/InsuranceReaderExchange.h"

#include "platform/db/Query.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Shown by ReadHealthCard when no card number came back or no register row in state '1' joins to a
// patient.
const QString kNoPatientInfo =
    QStringLiteral("未读到病人信息, 请确认病人是否已在院内建档或医保卡号已变更！");

// Numbers a reader answers for a blank or unreadable chip.
bool isIllegalNumber(const QString& number) {
    // Matches numbers made only of zeros or only of F/f, such as "0000" or "ffff"; a mixed "00F0"
    // does not match. It is static, so it is compiled once.
    static const QRegularExpression filler(QStringLiteral("^(0+|[Ff]+)$"));
    // The literal is compared case-insensitively, so "9d01" is refused as well.
    return number.isEmpty() || filler.match(number).hasMatch() ||
           number.compare(QLatin1String("9D01"), Qt::CaseInsensitive) == 0;
}

// Copies only the register's four fields; recordNumber stays empty until completePatient fills it.
void fillFromRow(const RegisterRow& row, CardPatient& patient) {
    patient.patientId = row.patientId;
    patient.employeeId = row.employeeId;
    patient.internalNumber = row.internalNumber;
    patient.magneticNumber = row.magneticNumber;
}

// A patient card must lead to a patient of BM_BRXXB0.
bool completePatient(const QString& kind, CardPatient& patient) {
    // Staff cards skip the patient lookup, so their recordNumber stays empty and patientId may be
    // 0.
    if (kind == kStaffCardKind) return true;
    // A patientId of 0 or less never reaches the lookup and counts as a missing patient.
    const std::optional<QString> recordNumber =
        patient.patientId > 0 ? card_register::PatientRecordNumber(patient.patientId) : std::nullopt;
    if (!recordNumber) {
        ShowWarning(QStringLiteral("该病人不存在！"));
        return false;
    }
    patient.recordNumber = *recordNumber;
    return true;
}

// Registers a card of an earlier card system that the register lacks.
std::optional<RegisterRow> registerOldCard(const IcCardReply& card) {
    // The origin changes only the wording of the messages; the registration call is the same for
    // both.
    const bool previousSystem = card.origin == QLatin1String("OLDSYS");
    const bool done = card_register::RegisterOldCard(card.number, card.internalNumber, card.chipType);
    if (!done) {
        ShowWarning(previousSystem ? QStringLiteral("旧系统卡入库失败！") : QStringLiteral("旧卡入库失败！"));
        return std::nullopt;
    }
    ShowInfo(previousSystem ? QStringLiteral("旧系统卡入库成功！") : QStringLiteral("旧卡入库成功！"));
    // The row is looked up again after registering; if that finds nothing, the caller returns
    // false with no further message.
    return card_register::FindByNumber(card.number, card.internalNumber);
}

}  // namespace

TgtICKParam::TgtICKParam() {
    settings_.patientKinds.fill(QStringLiteral("END"));
    ClearCardData();
}

TgtICKParam::~TgtICKParam() = default;

// ApplyConfiguration replaces settings_ wholesale, so the patientKinds filled in the constructor
// survive only until a configuration is applied.
void TgtICKParam::ApplyHostConfiguration() { ApplyConfiguration(&GetHostConfigValue); }

void TgtICKParam::ClearCardData() { last_ = LastCardData{}; }

// The patient is built in a local, so cardNumber and patient are written only once completePatient
// succeeds; on failure the outputs keep what they held.
bool TgtICKParam::accept(const RegisterRow& row, const QString& holderKind, const QString& number,
                         const QString& cardKind, QString& cardNumber, CardPatient& patient) {
    CardPatient found;
    fillFromRow(row, found);
    if (!completePatient(holderKind, found)) return false;
    cardNumber = number;
    patient = found;
    return remember(cardNumber, cardKind, patient);
}

// last_ is reset first, so texts left by an earlier card never carry over. An empty cardKind keeps
// the default "01". patientValue mirrors the id as a double, e.g. 1234 becomes 1234.0. The result
// is always true so callers can return it directly.
bool TgtICKParam::remember(const QString& cardNumber, const QString& cardKind, const CardPatient& patient) {
    last_ = LastCardData{};
    last_.cardNumber = cardNumber;
    if (!cardKind.isEmpty()) last_.cardKind = cardKind;
    last_.patient = patient;
    last_.patientValue = static_cast<double>(patient.patientId);
    return true;
}

// The outputs are cleared first, so a refused read leaves an empty number and a zeroed patient.
bool TgtICKParam::ReadCard(const QString& kind, QString& cardNumber, CardPatient& patient) {
    cardNumber.clear();
    patient = CardPatient{};
    const QString healthCardUse = GetDictionaryName(QStringLiteral("电子虚拟健康卡"), QStringLiteral("DZJKKSYFS"),
                                                    QStringLiteral("0")).trimmed();
    // The health card question is asked only for patient cards, and only when the dictionary value
    // (default "0") is neither empty nor "0". Yes (a physical card) falls through to the IC or
    // magnetic path; No reads the health card.
    if (kind == kPatientCardKind && !healthCardUse.isEmpty() && healthCardUse != QLatin1String("0") &&
        !AskYesNo(QStringLiteral("读取的是实体卡吗？\r\n\r\n是(Yes): 实体卡,    否(No): 电子健康卡"))) {
        // The answer to the second question becomes qrCode.
        return ReadHealthCard(AskYesNo(QStringLiteral("是否使用二维码读卡？")), cardNumber, patient);
    }
    // A non-empty list of IC kinds means IC cards are in use; otherwise the magnetic path runs.
    // The insurance path is never reached from ReadCard.
    if (!card_register::IcKinds().isEmpty()) return ReadHospitalCard(kind, cardNumber, patient);
    return ReadMagneticCard(cardNumber, patient);
}

bool TgtICKParam::ReadHospitalCard(const QString& kind, QString& cardNumber, CardPatient& patient) {
    ClearCardData();
    const QStringList allowedKinds = card_register::IcKinds(kind);
    QStringList requestedKinds = allowedKinds;
    // The configured accepted kinds narrow only what the library is asked for. The card's kind is
    // still checked against allowedKinds below, so a configured kind outside the register's list
    // is refused there.
    if (kind == kPatientCardKind && !settings_.acceptedPatientKinds().isEmpty())
        requestedKinds = settings_.acceptedPatientKinds();

    IcCardReply card;
    switch (library_.readIcCard(settings_, requestedKinds, card)) {
        case CardLibrary::Outcome::Unavailable: return false;
        case CardLibrary::Outcome::Failed: ShowWarning(QStringLiteral("读卡号失败")); return false;
        case CardLibrary::Outcome::Read: break;
    }
    // The checks run in a fixed order: a legal number, a kind known to the database, a kind
    // allowed for this category, a hospital code present, a hospital known. The first check that
    // fails supplies the message.
    if (isIllegalNumber(card.number)) {
        ShowWarning(QStringLiteral("读卡号失败，该卡不是合法卡片！:") + card.number);
        return false;
    }
    if (!card_register::KindExists(card.kind)) {
        ShowWarning(QStringLiteral("该ICKL卡类型在数据库中不存在"));
        return false;
    }
    if (!allowedKinds.contains(card.kind)) {
        ShowWarning(QStringLiteral("卡类型不正确,不是此类病人的卡类型!"));
        return false;
    }
    if (card.hospitalCode.isEmpty()) {
        ShowWarning(QStringLiteral("该卡不是合法卡片！:") + card.number);
        return false;
    }
    if (!card_register::HospitalKnown(card.hospitalCode)) {
        ShowWarning(QStringLiteral("该卡不是本院合法使用卡片！"));
        return false;
    }

    std::optional<RegisterRow> row = card_register::FindByNumber(card.number, card.internalNumber);
    if (!row) {
        // Unknown cards are registered on the fly only for origins "OLD" and "OLDSYS"; any other
        // origin is refused.
        if (card.origin != QLatin1String("OLD") && card.origin != QLatin1String("OLDSYS")) {
            ShowWarning(QStringLiteral("在数据库中不存在此IC卡,请入库登记！"));
            return false;
        }
        row = registerOldCard(card);
        if (!row) return false;
    }
    // Only register state "1" is accepted; any other state gets the register's own message for
    // that state.
    if (row->state != QLatin1String("1")) {
        ShowWarning(card_register::StateMessage(row->state));
        return false;
    }
    return accept(*row, kind, card.number, card.kind, cardNumber, patient);
}

bool TgtICKParam::ReadMagneticCard(QString& cardNumber, CardPatient& patient) {
    ClearCardData();
    const QList<CardKind> kinds = card_register::MagneticKinds();
    // An empty list means no magnetic card kinds are configured, so nothing can be matched.
    if (kinds.isEmpty()) {
        ShowWarning(QStringLiteral("在数据库中不存在磁卡类型，请联系管理员！"));
        return false;
    }
    QString number;
    switch (library_.readMagneticCard(settings_, number)) {
        case CardLibrary::Outcome::Unavailable: return false;
        case CardLibrary::Outcome::Failed: ShowWarning(QStringLiteral("读卡号失败")); return false;
        case CardLibrary::Outcome::Read: break;
    }
    if (isIllegalNumber(number)) {
        ShowWarning(QStringLiteral("读卡号失败，该卡不是合法卡片！:") + number);
        return false;
    }

    // Encrypted magnetic cards are known by their magnetic number; plain
    // ones carry the card number itself, starting with the kind's prefix.
    const auto plain = std::find_if(kinds.cbegin(), kinds.cend(), [](const CardKind& k) { return k.code == "CK"; });
    // The card counts as encrypted when no configured kind has the code "CK". With only a "JMCK"
    // kind, for example, the read number is looked up as a magnetic number.
    const bool encrypted = plain == kinds.cend();
    std::optional<RegisterRow> row;
    if (encrypted) {
        row = card_register::FindByMagneticNumber(number);
        if (!row) {
            ShowWarning(QStringLiteral("该卡为非法卡！"));
            return false;
        }
    } else {
        // The prefix is checked only when one is set. With prefix "88", for example, a number
        // starting "77" is refused.
        if (!plain->prefix.isEmpty() && !number.startsWith(plain->prefix)) {
            ShowWarning(QStringLiteral("该卡为非法卡或者不是本院卡！"));
            return false;
        }
        row = card_register::FindByNumber(number);
    }
    // A plain card with no register row also ends here, and so does a row in any state other than
    // "1".
    if (!row || row->state != QLatin1String("1")) {
        ShowWarning(QStringLiteral("该卡为非法卡或不是有效卡！"));
        return false;
    }
    // The register's card number is returned, not the raw read. For encrypted cards the raw read
    // is the magnetic number.
    return accept(*row, kPatientCardKind, row->cardNumber, encrypted ? QStringLiteral("JMCK") : QStringLiteral("CK"),
                  cardNumber, patient);
}

bool TgtICKParam::ReadInsuranceCard(QString& cardNumber, CardPatient& patient) {
    ClearCardData();
    // The reader program is driven through the configured folder, and the wait for its reply is
    // capped by the configured timeout.
    const InsuranceReply reply = ExchangeInsuranceRead(settings_.insuranceFolder, settings_.insuranceReplyTimeoutMs);
    switch (reply.status) {
        case InsuranceReply::Status::NoReply: ShowWarning(QStringLiteral("医保读卡失败,请重试")); return false;
        case InsuranceReply::Status::RequestNotWritten:
        case InsuranceReply::Status::Refused:
            ShowWarning(QStringLiteral("医保读卡失败,") + reply.message);
            return false;
        case InsuranceReply::Status::Read: break;
    }
    // An empty insuranceKinds list accepts any card type; an empty insurance id is always refused.
    if (reply.insuranceId.isEmpty() ||
        (!settings_.insuranceKinds.isEmpty() && !settings_.insuranceKinds.contains(reply.cardType))) {
        ShowWarning(QStringLiteral("医保读卡失败,非法卡类型！"));
        return false;
    }
    const std::optional<RegisterRow> row = card_register::FindValidByInsuranceId(reply.insuranceId);
    if (!row) {
        ShowWarning(QStringLiteral("请先在院内卡具上将该医保卡入库！如果入库不成功，那该卡可能是作废卡！"));
        return false;
    }
    // An empty cardKind makes remember keep the default "01".
    return accept(*row, kPatientCardKind, row->cardNumber, {}, cardNumber, patient);
}

bool TgtICKParam::ReadHealthCard(bool qrCode, QString& cardNumber, CardPatient& patient) {
    ClearCardData();
    const HealthCardReply reply = ReadThroughHealthCardLibrary(settings_, qrCode);
    if (reply.status == HealthCardReply::Status::Unavailable) return false;
    if (reply.status == HealthCardReply::Status::Failed) {
        ShowWarning(QStringLiteral("读取电子虚拟健康卡失败：") + reply.message);
        return false;
    }
    QString number = reply.cardNumber;
    // In QR mode the card number comes from the BM_JKFHZ0 row matched by the order number with
    // CARDLX 'A2'. When no such row exists the number is empty and the read is refused below.
    if (qrCode) {
        const auto payment = OpenNewQuery(QStringLiteral("select * from BM_JKFHZ0 where DDLSH0 = :DDLSH0 and CARDLX = 'A2'"),
                                          {{"DDLSH0", platform::db::Value(reply.orderNumber)}});
        number = payment->eof() ? QString() : payment->asString("IDCODE").trimmed();
    }
    // The join with BM_BRXXB0 means only cards in state '1' that belong to a patient are found.
    // The record number comes from this join, so completePatient is not needed here.
    const auto card = OpenNewQuery(
        QStringLiteral("select b.BRBLH0,a.* from IC_YHXX00 a,BM_BRXXB0 b"
                       " where a.ICKH00=:ICKH00 and a.ZT0000='1' and a.BRID00=b.BRID00"),
        {{"ICKH00", platform::db::Value(number)}});
    if (number.isEmpty() || card->eof()) {
        ShowWarning(kNoPatientInfo);
        return false;
    }
    CardPatient found;
    found.patientId = card->asInt("BRID00");
    // A null YGBH00 becomes 0.
    found.employeeId = card->isNull("YGBH00") ? 0 : card->asInt("YGBH00");
    found.recordNumber = card->asString("BRBLH0");
    found.internalNumber = card->asString("ICKNBH");
    found.magneticNumber = card->asString("KMH000");
    cardNumber = card->asString("ICKH00");
    patient = found;
    return remember(cardNumber, {}, patient);
}

TgtICKParam& CardReader() {
    // Made with the module (the library's load routine asks for it) and
    // gone with it.
    static TgtICKParam reader;
    return reader;
}

// Returns 0 both for a refused read and for a card whose patientId is 0. Unlike PatientIdOfCard,
// it shows no warning in the second case.
qint64 ReadPatientCard() {
    QString cardNumber;
    CardPatient patient;
    if (!CardReader().ReadCard(kPatientCardKind, cardNumber, patient)) return 0;
    return patient.patientId;
}
