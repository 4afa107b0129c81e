#include "host/Login.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/demo/StaffPassword.h"

namespace host {

using platform::db::Query;

namespace {

LoginOperator operatorFrom(const Query& query)
{
    return {int(query.asInt("YGBH00")), query.asString("XKH000").trimmed(), query.asString("ZWXM00").trimmed(),
            int(query.asInt("BMBH00"))};
}

}  // namespace

std::vector<LoginOperator> loginOperators(platform::db::Database& db)
{
    Query query(db);
    query.setSql("select YGBH00, XKH000, ZWXM00, BMBH00 from BM_YGBM00 "
                 "where NVL(SFYX00,'1')='1' and XKH000 is not null order by XKH000");
    query.open();
    std::vector<LoginOperator> operators;
    for (; !query.eof(); query.next())
        operators.push_back(operatorFrom(query));
    return operators;
}

std::vector<LoginDepartment> loginDepartments(platform::db::Database& db)
{
    Query query(db);
    query.setSql("select BMBH00, BMMC00 from BM_BMBM00 where NVL(CZBZ00,'0')<>'2' order by BMBH00");
    query.open();
    std::vector<LoginDepartment> departments;
    for (; !query.eof(); query.next())
        departments.push_back({int(query.asInt("BMBH00")), query.asString("BMMC00").trimmed()});
    return departments;
}

LoginOutcome checkLogin(platform::db::Database& db, const QString& badge, int departmentId, const QString& password)
{
    LoginOutcome outcome;
    if (badge.trimmed().isEmpty()) {
        outcome.refusal = QStringLiteral("请输入用户名（胸卡号）！");
        return outcome;
    }

    Query staff(db);
    staff.setSql("select YGBH00, XKH000, ZWXM00, MM0000 from BM_YGBM00 "
                 "where upper(XKH000)=upper(:BADGE) and NVL(SFYX00,'1')='1'");
    staff.setParam("BADGE", badge.trimmed());
    staff.open();
    if (staff.eof()) {
        outcome.refusal = QStringLiteral("无此用户");
        return outcome;
    }
    const QString stored = staff.asString("MM0000").trimmed();
    if (!stored.isEmpty() && !schema::demo::staffPasswordMatches(stored, password)) {
        outcome.refusal = QStringLiteral("密码错误!");
        return outcome;
    }

    Query department(db);
    department.setSql("select b.BMMC00, b.YYID00, y.YYMC00 from BM_BMBM00 b, XT_YYXX00 y "
                      "where b.BMBH00=:BMBH00 and y.YYID00(+)=b.YYID00 and NVL(b.CZBZ00,'0')<>'2'");
    department.setParam("BMBH00", departmentId);
    department.open();
    if (department.eof()) {
        outcome.refusal = QStringLiteral("无此科室：%1").arg(departmentId);
        return outcome;
    }

    SessionIdentity identity;
    identity.operatorId = int(staff.asInt("YGBH00"));
    identity.operatorCode = staff.asString("XKH000").trimmed();
    identity.operatorName = staff.asString("ZWXM00").trimmed();
    identity.departmentId = departmentId;
    identity.departmentName = department.asString("BMMC00").trimmed();
    identity.hospitalId = department.asString("YYID00").trimmed();
    identity.hospitalName = department.asString("YYMC00").trimmed();
    outcome.identity = identity;
    return outcome;
}

std::optional<LoginOperator> firstTheatreOperator(platform::db::Database& db)
{
    Query query(db);
    query.setSql("select s.YGBH00, s.XKH000, s.ZWXM00, s.BMBH00 from BM_YGBM00 s, BM_BMBM00 b "
                 "where b.BMBH00=s.BMBH00 and b.BMXZ00='5' and NVL(b.CZBZ00,'0')<>'2' "
                 "and NVL(s.SFYX00,'1')='1' and s.XKH000 is not null "
                 "order by b.BMBH00, decode(s.MM0000, null, 0, 1), s.YGBH00");
    query.open();
    if (query.eof())
        return std::nullopt;
    return operatorFrom(query);
}

}  // namespace host
