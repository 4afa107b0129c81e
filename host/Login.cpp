/*
 * Implements sign-in against the staff, department and lock tables. checkLogin runs judgeLogin
 * inside committed, which commits the step's writes or, on a database error, rolls back and
 * answers a refusal. judgeLogin checks the badge, the active staff row, the lock, the password and
 * the department in that order, counting wrong passwords and clearing the count on success. A
 * badge with no stored password passes with an empty password but comes back as passwordToSet,
 * which setInitialPassword completes with its own committed update.
 */
#include "host/Login.h"

#include "host/SignInLock.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "schema/demo/StaffPassword.h"

namespace host {

using platform::db::Query;
using schema::demo::PasswordCheck;

namespace {

// The staff row of an active operator, by badge (case ignored; badges are
// unique in any case).
struct StaffRow {
    int id = 0;
    QString badge;
    QString name;
    QString storedPassword;
};

std::optional<StaffRow> activeStaff(platform::db::Database& db, const QString& badge)
{
    Query staff(db);
    // Only staff whose SFYX00 is '1' or null count as active; the trimmed badge is compared
    // upper-cased, and only the first row is read.
    staff.setSql("select YGBH00, XKH000, ZWXM00, MM0000 from BM_YGBM00 "
                 "where upper(XKH000)=upper(:BADGE) and NVL(SFYX00,'1')='1'");
    staff.setParam("BADGE", badge.trimmed());
    staff.open();
    if (staff.eof())
        return std::nullopt;
    return StaffRow{int(staff.asInt("YGBH00")), staff.asString("XKH000").trimmed(), staff.asString("ZWXM00").trimmed(),
                    staff.asString("MM0000").trimmed()};
}

std::vector<LoginDepartment> departmentsOf(platform::db::Database& db, int operatorId)
{
    Query query(db);
    // The departments are the operator's own, those whose PRBMBH is it, and those granted in
    // XT_DLKS00, leaving out any with CZBZ00 '2'; the decode sorts the own department first, then
    // the rest by number.
    query.setSql("select b.BMBH00, b.BMMC00 from BM_BMBM00 b, BM_YGBM00 s "
                 "where s.YGBH00=:YGBH00 and NVL(b.CZBZ00,'0')<>'2' "
                 "and (b.BMBH00=s.BMBH00 or b.PRBMBH=s.BMBH00 "
                 "or exists (select 1 from XT_DLKS00 k where k.YGBH00=s.YGBH00 and k.BMBH00=b.BMBH00)) "
                 "order by decode(b.BMBH00, s.BMBH00, 0, 1), b.BMBH00");
    query.setParam("YGBH00", operatorId);
    query.open();
    std::vector<LoginDepartment> departments;
    for (; !query.eof(); query.next())
        departments.push_back({int(query.asInt("BMBH00")), query.asString("BMMC00").trimmed()});
    return departments;
}

QString lockedRefusal(const QDateTime& until)
{
    return QStringLiteral("密码连续输错%1次，该用户已被锁定，请于%2后再试！")
        .arg(kFailedSignInsBeforeLock)
        .arg(until.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The identity for the department, or the refusal when the operator may not
// sign in to it.
LoginOutcome departmentIdentity(platform::db::Database& db, const StaffRow& staff, int departmentId)
{
    LoginOutcome outcome;
    Query department(db);
    // The outer join keeps a department without a matching hospital row, whose hospital name then
    // reads empty.
    department.setSql("select b.BMMC00, b.YYID00, y.YYMC00 from BM_BMBM00 b, XT_YYXX00 y "
                      "where b.BMBH00=:BMBH00 and y.YYID00(+)=b.YYID00 and NVL(b.CZBZ00,'0')<>'2'");
    department.setParam("BMBH00", departmentId);
    department.open();
    if (department.eof()) {
        outcome.refusal = QStringLiteral("无此科室：%1").arg(departmentId);
        return outcome;
    }
    const QString departmentName = department.asString("BMMC00").trimmed();
    bool allowed = false;
    // Allowed exactly when the department is in the same list loginDepartments offers.
    for (const LoginDepartment& own : departmentsOf(db, staff.id))
        allowed = allowed || own.id == departmentId;
    if (!allowed) {
        outcome.refusal = QStringLiteral("该用户无权登录科室：%1").arg(departmentName);
        return outcome;
    }
    SessionIdentity identity;
    identity.operatorId = staff.id;
    identity.operatorCode = staff.badge;
    identity.operatorName = staff.name;
    identity.departmentId = departmentId;
    identity.departmentName = departmentName;
    identity.hospitalId = department.asString("YYID00").trimmed();
    identity.hospitalName = department.asString("YYMC00").trimmed();
    outcome.identity = identity;
    return outcome;
}

// A wrong password: counted, and refused with the lock when it caused one.
LoginOutcome refuseWrongPassword(platform::db::Database& db, const StaffRow& staff, const QString& refusal)
{
    LoginOutcome outcome;
    // recordFailedSignIn answers a time only when this failure set the lock; then the lock message
    // replaces the given refusal.
    const std::optional<QDateTime> lockedUntil = recordFailedSignIn(db, staff.id);
    outcome.refusal = lockedUntil ? lockedRefusal(*lockedUntil) : refusal;
    return outcome;
}

LoginOutcome judgeLogin(platform::db::Database& db, const QString& badge, int departmentId, const QString& password)
{
    LoginOutcome outcome;
    // Each refusal returns at once, so the later checks and the database writes happen only for a
    // known, unlocked badge.
    if (badge.trimmed().isEmpty()) {
        outcome.refusal = QStringLiteral("请输入用户名（胸卡号）！");
        return outcome;
    }
    const std::optional<StaffRow> staff = activeStaff(db, badge);
    if (!staff) {
        outcome.refusal = QStringLiteral("无此用户");
        return outcome;
    }
    if (const std::optional<QDateTime> lockedUntil = signInLockedUntil(db, staff->id)) {
        outcome.refusal = lockedRefusal(*lockedUntil);
        return outcome;
    }

    const bool noPasswordYet = staff->storedPassword.isEmpty();
    PasswordCheck check = PasswordCheck::Match;
    if (noPasswordYet) {
        // With no stored password, any non-empty password counts as wrong and toward the lock.
        if (!password.isEmpty())
            return refuseWrongPassword(db, *staff,
                                       QStringLiteral("该用户尚未设置密码，请不输入密码登录，然后设置新密码！"));
    } else {
        check = schema::demo::checkStaffPassword(staff->storedPassword, password);
        if (check == PasswordCheck::Mismatch)
            return refuseWrongPassword(db, *staff, QStringLiteral("密码错误!"));
    }

    // The department is checked only after the password, so a refusal for the department leaves
    // the failure count as it was.
    outcome = departmentIdentity(db, *staff, departmentId);
    if (!outcome.identity)
        return outcome;
    // Failures are cleared only once both the password and the department have passed.
    clearFailedSignIns(db, staff->id);
    if (noPasswordYet) {
        // Without a stored password the identity moves to passwordToSet, so the session cannot
        // start until setInitialPassword has stored one.
        outcome.passwordToSet = std::move(outcome.identity);
        outcome.identity.reset();
    } else if (check == PasswordCheck::MatchNeedsRehash) {
        // Only if nobody changed the password meanwhile.
        db.execute("update BM_YGBM00 set MM0000=:NEW where YGBH00=:YGBH00 and MM0000=:OLD",
                   {{"NEW", schema::demo::hashStaffPassword(password)},
                    {"YGBH00", staff->id},
                    {"OLD", staff->storedPassword}});
    }
    return outcome;
}

// Ends the transaction of a sign-in step: what it wrote is kept, an error
// undoes it. A database error (another workstation holding the lock past the
// wait, a lost connection) is the sign-in's refusal, shown where refusals are.
template <typename Step>
LoginOutcome committed(platform::db::Database& db, Step step)
{
    // The commit follows only a step that returned; an error from the step or from the commit ends
    // in the same handler.
    try {
        LoginOutcome outcome = step();
        db.commit();
        return outcome;
    } catch (const platform::db::DatabaseError& error) {
        LoginOutcome failed;
        failed.refusal = QStringLiteral("登录失败：") + QString::fromUtf8(error.what());
        try {
            // The rollback has its own try, so a second error is added to the refusal instead of
            // escaping.
            db.rollback();
        } catch (const platform::db::DatabaseError& rollbackError) {
            failed.refusal += QStringLiteral("\n回滚失败！错误信息") + QString::fromUtf8(rollbackError.what());
        }
        return failed;
    } catch (...) {
        // Any other exception rolls back and is rethrown unchanged.
        db.rollback();
        throw;
    }
}

}  // namespace

QStringList loginBadges(platform::db::Database& db)
{
    Query query(db);
    // Only active staff that have a badge, sorted by badge.
    query.setSql("select XKH000 from BM_YGBM00 where NVL(SFYX00,'1')='1' and XKH000 is not null order by XKH000");
    query.open();
    QStringList badges;
    for (; !query.eof(); query.next())
        badges << query.asString("XKH000").trimmed();
    return badges;
}

std::vector<LoginDepartment> loginDepartments(platform::db::Database& db, const QString& badge)
{
    const std::optional<StaffRow> staff = activeStaff(db, badge);
    // An unknown or inactive badge yields an empty list rather than an error.
    return staff ? departmentsOf(db, staff->id) : std::vector<LoginDepartment>{};
}

LoginOutcome checkLogin(platform::db::Database& db, const QString& badge, int departmentId, const QString& password)
{
    return committed(db, [&] { return judgeLogin(db, badge, departmentId, password); });
}

LoginOutcome setInitialPassword(platform::db::Database& db, const SessionIdentity& pending, const QString& password,
                                const QString& confirmation)
{
    LoginOutcome outcome;
    // The first failing check wins: empty, shorter than kMinimumPasswordLength, then a differing
    // confirmation. Example: "abc12" is refused as too short before the confirmation is compared.
    if (password.isEmpty())
        outcome.refusal = QStringLiteral("新密码不能为空！");
    else if (password.size() < kMinimumPasswordLength)
        outcome.refusal = QStringLiteral("新密码至少%1位！").arg(kMinimumPasswordLength);
    else if (password != confirmation)
        outcome.refusal = QStringLiteral("两次输入的新密码不一致！");
    if (!outcome.refusal.isEmpty()) {
        // These refusals keep passwordToSet, which the dialog reads as leave to try again.
        outcome.passwordToSet = pending;
        return outcome;
    }
    return committed(db, [&] {
        LoginOutcome stored;
        // The hash is stored only while MM0000 is still null and the staff is active, so exactly
        // one changed row means this call set it; any other count becomes the refusal below.
        const int rows = db.execute("update BM_YGBM00 set MM0000=:MM0000 "
                                    "where YGBH00=:YGBH00 and MM0000 is null and NVL(SFYX00,'1')='1'",
                                    {{"MM0000", schema::demo::hashStaffPassword(password)}, {"YGBH00", pending.operatorId}});
        if (rows == 1)
            stored.identity = pending;
        else
            stored.refusal = QStringLiteral("该用户的密码已在别处设置，请用该密码重新登录！");
        return stored;
    });
}

std::optional<LoginOperator> firstTheatreOperator(platform::db::Database& db)
{
    Query query(db);
    // BMXZ00 '5' selects the operating-theatre departments; the order takes the lowest department
    // number, then staff with a password before those without, then the lowest staff number.
    query.setSql("select s.YGBH00, s.XKH000, s.ZWXM00, s.BMBH00 from BM_YGBM00 s, BM_BMBM00 b "
                 "where b.BMBH00=s.BMBH00 and b.BMXZ00='5' and NVL(b.CZBZ00,'0')<>'2' "
                 "and NVL(s.SFYX00,'1')='1' and s.XKH000 is not null "
                 "order by b.BMBH00, decode(s.MM0000, null, 1, 0), s.YGBH00");
    query.open();
    if (query.eof())
        return std::nullopt;
    return LoginOperator{int(query.asInt("YGBH00")), query.asString("XKH000").trimmed(),
                         query.asString("ZWXM00").trimmed(), int(query.asInt("BMBH00"))};
}

}  // namespace host
