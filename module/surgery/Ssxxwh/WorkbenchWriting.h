#pragma once

#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The database steps of the surgery information workbench, without widgets.
// The form gathers a WorkbenchSchedule (and an AnaesthesiaArrangement) from
// its detail panel, runs the checks in the order the commands need, and
// calls the saves. Every save runs in one transaction: on any refusal or
// error nothing of it stays written.

// The fields of page "手术排台" as the form holds them. Staff fields hold the
// picker text "name/card" (empty when unset); dates "yyyyMMdd", times
// "hh:mm:ss", empty when unset.
struct WorkbenchSchedule {
    qint64 surgeryNumber = 0;
    QString plannedDate, plannedTime;    // Pyyssrq, Pyysssj
    QString startDate, startTime;        // Pssqsrq, Pssqssj
    QString endDate, endTime;            // Pssjsrq, Pssjssj: both sent empty when endDate is
    QString room;                        // Pssjh00
    QString tableOrder;                  // Psstc00, as typed
    QString tableOrderText;              // Psstczf (SS_SSTCSFXGWZFX "Y")
    QString anaesthesiaDepartment;       // Pmzks00: code, "-1" for "无"
    QString type;                        // Pjzbz00: "急诊", "择期", "日间"
    QString classification;              // Psslxmc
    QString preCondition;                // Psqbqsm
    QString postDiagnosis;               // Pshzd00
    QString surgeon, transfusionDoctor;  // Pssys00, Psxys00
    std::array<QString, 4> assistants;   // Psszs01..04
    std::array<QString, 2> circulatingNurses, onTableNurses, scrubNurses;  // Pxhhs0x, Ptshs0x, Pxshs0x
    // The secondary surgery pickers 1 to 4: code SSBH00 (0 when unset) and name SSXMJC.
    struct Secondary {
        qint64 code = 0;
        QString name;
    };
    std::array<Secondary, 4> secondaries;
    QString grade, isolation, incision, risk, smoothness;     // Pssdjmc, Pgldjmc, Pqkdjmc, Pssfxdj, Pssslmc
    QString totalOutput, totalInput, bloodLoss, transfusion;  // Pzcl000, Pzrl000, Pcxl000, Psxl000 (ml, as typed)
    QString remark;                                           // Pbz0000
};

// "code^name|code^name" of the filled secondary pickers, in picker order.
QString SecondarySurgeriesParameter(const WorkbenchSchedule& schedule);

// The fields a check can send the focus to.
enum class WorkbenchField {
    None,
    Room,
    TableOrder,
    Type,
    Grade,
    Incision,
    Surgeon,
    EndDate,
    Method,
    Anaesthetist,
    PainPump
};

struct FieldCheck {
    writing::Check check;
    WorkbenchField field = WorkbenchField::None;
    bool ok() const { return check.ok(); }
};

// The required fields of scheduling under SS_SSQKYHDJSFWK (rule): "Y" room,
// table number, type, grade, incision grade, surgeon; "K" type, incision
// grade, surgeon; "S" grade, incision grade, surgeon; "M" surgeon only;
// anything else room, table number, type, surgeon. The table number checked
// is the text one when textTableOrder. First failure wins.
FieldCheck CheckRequiredFields(const WorkbenchSchedule& schedule, const QString& rule, bool textTableOrder);

// The marks "*" the rule shows: which of the six fields carry one.
struct RequiredMarks {
    bool room = false, tableOrder = false, type = false, grade = false, incision = false, surgeon = false;
};
RequiredMarks RequiredFieldMarks(const QString& rule);

// Registration's own checks, before and after its question: an empty end
// date when endRequired ("手术结束时间不能为空"); and, after the question and
// the stale-row guard, the grade when gradeRequired ("手术等级不能为空"), then
// the incision grade ("切口等级是必输项") and the grade ("手术等级是必输项").
FieldCheck CheckRegistrationEnd(const WorkbenchSchedule& schedule, bool endRequired);
FieldCheck CheckRegistrationGrades(const WorkbenchSchedule& schedule, bool gradeRequired);
// Whether the start lies after now: registration then asks
// "术后登记时间早于手术开始时间，是否继续？".
bool StartsAfter(const WorkbenchSchedule& schedule, const QDateTime& now);

// The stale-row guard: the remembered surgery differs from the current
// row's. Refusal "信息有误，请重新选择患者手术记录！".
writing::Check CheckCurrentRow(qint64 rememberedSurgery, std::optional<qint64> currentRowSurgery);

// The anaesthesia fields (page "麻醉安排" or group "麻醉信息").
struct AnaesthesiaArrangement {
    struct Method {
        QString code, name;  // of VW_BM_MZZD00; empty when unset
    };
    std::array<Method, 5> methods;         // "麻醉方法", "附加麻醉方法1".."4"
    std::array<QString, 3> anaesthetists;  // picker texts "name/card"
    std::array<QString, 2> nurses;         // picker texts "name/card"
    QString painPump;                      // SYZTB0: "1" 是, "0" 否, "" unset
    bool operator==(const AnaesthesiaArrangement& other) const;
};

// The anaesthesia as the record holds it: SS_MZFFCF's methods by ZMFMBZ and
// the picker texts of the view's MZYSX0..2 and MZHSX1..2 and SYZTB0. Throws
// DatabaseError.
AnaesthesiaArrangement LoadAnaesthesia(qint64 surgeryNumber);

// The first method ("未指定麻醉方法，不能保存"), the first anaesthetist unless
// the method's YSSFBT is '0' ("未指定麻醉医生，不能保存"), and the pain pump when
// painPumpRequired (SS_SSQKYHDJSFWK "Y" or "K"; "未指定是否使用止痛泵，不能保存").
// A failure to read YSSFBT answers a DatabaseError check.
FieldCheck CheckAnaesthesia(const AnaesthesiaArrangement& arrangement, bool painPumpRequired);

// How a schedule is saved: the procedure's Popflag, and the anaesthesia
// written in the same transaction for "手麻安排"/"手麻调整".
struct ScheduleSave {
    int popflag = 0;  // 0 scheduling or adjustment, 1 registration (or adjusting a registered one)
    std::optional<AnaesthesiaArrangement> anaesthesia;
    bool painPumpRequired = false;  // CheckAnaesthesia's, for the anaesthesia written here
    QString successMessage;         // the command's: "手术安排成功！", "手术登记成功！", ...
};

// SP_SS_YW0000_SSAP with the schedule, the operator and login department
// and Pcommit "N"; then the anaesthesia when asked; committed together. The
// anaesthesia is checked (CheckAnaesthesia) before the procedure runs, and a
// secondary surgery name holding "|" or "^" (which would split the
// procedure's list) is refused. A refusal of the procedure (Pzxcgbz 0)
// answers its prompt with the detail, nothing written; a database error
// answers "提示：" and the error.
writing::Outcome SaveSchedule(const WorkbenchSchedule& schedule, const ScheduleSave& save, const SessionValues& who);

// "麻醉安排"/"麻醉调整": checks the arrangement (CheckAnaesthesia), writes
// it (MZAPBZ 'Y', the codes and names joined by ";" in field order, staff
// codes found by card number: an unknown card is refused) and commits.
// Without loaded it is an arrangement, of a scheduled or registered surgery
// only; with loaded an adjustment, and one that changes nothing against
// loaded is refused with "麻醉安排的信息未有实际变动". Success "麻醉安排成功！" or
// "麻醉调整成功！".
writing::Outcome SaveAnaesthesia(qint64 surgeryNumber, const AnaesthesiaArrangement& arrangement,
                                 const std::optional<AnaesthesiaArrangement>& loaded, bool painPumpRequired = false);

// "手术撤销" (Cancel) and "取消排台" (WithdrawSchedule) through
// SP_SS_YW0000_SSCX00. Success "手术撤销成功！" for a cancellation, no
// message for a withdrawal.
enum class CancelKind { Cancel = 0, WithdrawSchedule = 1 };
writing::Outcome CancelOrWithdraw(qint64 surgeryNumber, CancelKind kind, const SessionValues& who);
// The question before it: "病人：<name>, 手术名称：<surgery>\n是否“撤销”该手术?".
QString CancelQuestion(const QString& patientName, const QString& surgeryName, CancelKind kind);

// "->状态直接保存": the progress state SSJXZT (empty code clears it).
// Success "手术进行状态修改成功"; an error "手术进行状态修改保存失败" with it.
writing::Outcome SaveProgressState(qint64 surgeryNumber, const QString& stateCode);
// "确定要将手术进行状态修改为'<name>'吗？" ("空" for no state).
QString ProgressStateQuestion(const QString& stateName);

// The table number SF_SS_GETSSTCBYSSJH proposes for the room on the day;
// nullopt when it proposes none. Throws DatabaseError.
std::optional<int> ProposedTableOrder(const QString& room, const QDate& startDate);

// Whether the control is visible by SF_XT_GETYHKJQX (KJQX00 0 hides it). On
// a database error the control stays visible and error holds
// "查询模块功能权限时出错，错误信息：" and the server's text.
bool ControlRightVisible(const SessionValues& who, const QString& formClass, const QString& controlName,
                         QString* error);

// Whether the surgery item has a surgery code (bm_zlzd00.cm3000);
// scheduling asks for one under SS_SSAPQSFDYCM3000 "Y" when it has none.
bool HasSurgeryCode(qint64 itemCode);

// Maps the surgery item to the surgery code (bm_zlzd00.cm3000 of zlxmid),
// what the dialog "对应手术码" saves. Success has no message.
writing::Outcome MapSurgeryCode(qint64 itemCode, const QString& surgeryCode);
