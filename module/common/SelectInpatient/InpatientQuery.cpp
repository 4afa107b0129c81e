/*
 * Builds the inpatient list statement of the selection dialog from the filter, the caller's scope
 * and the session parameters. BuildInpatientQuery starts from an always-true where clause and
 * appends one " and ..." condition per set criterion, and each helper pushes its bound values into
 * the same Params. A category is an index into kCategories, whose captions also fill the dialog's
 * box, so the two must stay in the same order.
 */
#include "module/common/SelectInpatient/InpatientQuery.h"

#include "module/common/DateUtilities.h"

#include <array>

using platform::db::Params;
using platform::db::Value;

namespace {

// caption is shown in the category box; condition is appended verbatim and holds no typed text.
struct Category {
    const char16_t* caption;
    const char* condition;
};

// Index of 在院+已摆药, whose table condition is empty; its condition and dates come from
// dispensedCondition.
constexpr int kDispensedCategory = 12;

// The dispensing condition of category 12 is built in dispensedCondition.
const std::array<Category, 14> kCategories{{
    {u"全部", ""},
    {u"待入科", " and a.BRZT00 = '1'"},
    {u"在院", " and a.BRZT00 like '2%' "},
    {u"病区登记出科", " and a.BRZT00 = '3'"},
    {u"待入科+在院+病区登记出科", " and (a.BRZT00 >= '1' and a.BRZT00 <= '3')"},
    {u"已出院", " and a.BRZT00 = '4'"},
    {u"欠费出院", " and a.BRZT00 = '5'"},
    {u"已出院+欠费出院", " and a.BRZT00 in ('4','5')"},
    {u"挂账结算", " and a.BRZT00 = '3'"},
    {u"年度结算", " and a.BRZT00 like '2%' and a.FBBH00=3 "},
    {u"已进行年度结算病人",
     " and a.BRZT00 like '2%' and exists (select 1 from ZY_JZB000 where ZYID00=a.ZYID00 and JSLX00='3'"
     " and JZZT00='0' and HJJE00>0) "},
    {u"挂账留院结算", " and (a.BRZT00 >= '2' and a.BRZT00 <= '3')"},
    {u"在院+已摆药", ""},
    {u"在院+病区登记出科", " and (a.BRZT00 like '2%' or a.BRZT00 = '3')"},
}};

// Keeps patients with rows in YF_YZYPSQ whose YF_YPCKD0 entry has YFBMBH equal to the login
// department and QRRQ00 between the two dates, given as DateToYmd texts. Rows with CXBZ00 '-' are
// left out unless dispensingKeepsCancelled is set.
QString dispensedCondition(const InpatientFilter& filter, const InpatientQuerySession& session, Params& params) {
    QString sql = QStringLiteral(
        " and exists ( select 1 from YF_YPCKD0 n, YF_YZYPSQ m where n.CKDH00(+) = m.CKDH00 and n.CKLXBH='03'"
        " and n.YFBMBH=:YFBMBH and m.QLZT00 in ('2','4','5','6') and m.THBZ00='0' ");
    if (!session.dispensingKeepsCancelled) sql += QStringLiteral(" and m.CXBZ00<>'-' ");
    sql += QStringLiteral(" and m.ZYID00 =a.ZYID00  and n.QRRQ00 >= :QRRQ_FROM and n.QRRQ00 <= :QRRQ_TO  )");
    params.emplace_back("YFBMBH", Value(session.loginDepartment));
    params.emplace_back("QRRQ_FROM", Value(DateToYmd(filter.dispensedFrom)));
    params.emplace_back("QRRQ_TO", Value(DateToYmd(filter.dispensedTo)));
    return sql;
}

// NODE is bound in every case. A ward node matches the current ward; a department with a parent of
// at least 1 matches that ward and the department; any other node matches the department alone.
QString nodeCondition(const WardNode& node, Params& params) {
    params.emplace_back("NODE", Value(node.id));
    if (node.isWard()) return QStringLiteral(" and a.DQBQ00 = :NODE");
    if (node.parentId && *node.parentId >= 1) {
        params.emplace_back("PARENT_NODE", Value(*node.parentId));
        return QStringLiteral(" and a.DQBQ00 = :PARENT_NODE and a.DQKS00 = :NODE");
    }
    return QStringLiteral(" and a.DQKS00 = :NODE");
}

// Pinyin codes and inpatient numbers are kept upper-case: however typed, they match.
QString searchCondition(const InpatientFilter& filter, Params& params) {
    // The trimmed text is wrapped for a contains match: "zs" becomes "%zs%", and "%ZS%" for the
    // pinyin code, so a name is matched as typed and a code in any case.
    const QString pattern = QLatin1Char('%') + filter.searchText.trimmed() + QLatin1Char('%');
    switch (filter.searchKind) {
    case InpatientSearchKind::Name:
        params.emplace_back("SEARCH", Value(pattern));
        params.emplace_back("SEARCH_CODE", Value(pattern.toUpper()));
        return QStringLiteral(" and (a.XM0000 like :SEARCH or a.PYSM00 like :SEARCH_CODE)");
    case InpatientSearchKind::InpatientNumber:
        params.emplace_back("SEARCH", Value(pattern.toUpper()));
        return QStringLiteral(" and a.ZYH000 like :SEARCH");
    case InpatientSearchKind::Bed:
        params.emplace_back("SEARCH", Value(pattern));
        return QStringLiteral(" and a.RYCWH0 like :SEARCH");
    case InpatientSearchKind::Certificate:
        params.emplace_back("SEARCH", Value(pattern));
        return QStringLiteral(" and a.SHBZH0 like :SEARCH");
    }
    // Reached only for a kind outside the enumeration, and adds nothing.
    return {};
}

// Precedence: without kept-apart branches only the ward list applies. Otherwise the medtech
// contract flag comes first, then the surgery flag, then a hospital list naming other hospitals,
// then the ward list, and last the login hospital. Only one branch returns, so CONTRACT_FLAG is
// bound once.
QString hospitalCondition(const InpatientScope& scope, const InpatientSession& session, Params& params) {
    const QString wardCondition =
        scope.wards.isEmpty()
            ? QString()
            : QStringLiteral(" and exists (select 1 from BM_BMBM00 where BMBH00 = a.DQBQ00 and BMBH00")
                  + BoundInList(QStringLiteral("WARD"), scope.wards, params) + QLatin1Char(')');
    if (!session.branchesKeptApart) return wardCondition;
    const auto contract = [&](const char* column, const QString& flag) {
        params.emplace_back("CONTRACT_FLAG", Value(flag));
        return QStringLiteral(" and exists (select 1 from BM_BMBM00 b,XT_YYXX00 c where b.YYID00 = c.YYID00"
                              " and b.BMBH00=a.DQBQ00 and c.%1=:CONTRACT_FLAG)")
            .arg(QLatin1String(column));
    };
    if (!scope.medtechContractFlag.isEmpty()) return contract("YJHTBZ", scope.medtechContractFlag);
    if (!scope.surgeryContractFlag.isEmpty()) return contract("SSHTBZ", scope.surgeryContractFlag);
    if (scope.namesOtherHospitals(session.loginHospital))
        return QStringLiteral(" and a.BQYYID") + BoundInList(QStringLiteral("YYID"), scope.hospitals, params)
               + QLatin1Char(' ');
    if (!wardCondition.isEmpty()) return wardCondition;
    params.emplace_back("LOGIN_YYID", Value(session.loginHospital));
    return QStringLiteral(" and a.BQYYID = :LOGIN_YYID ");
}

}  // namespace

QStringList InpatientCategoryCaptions() {
    QStringList captions;
    for (const Category& category : kCategories) captions << QString::fromUtf16(category.caption);
    return captions;
}

// Indices 5 to 7: 已出院, 欠费出院 and both together.
bool CategoryHasDischargeDates(int category) { return category >= 5 && category <= 7; }

bool CategoryHasDispensingDates(int category) { return category == kDispensedCategory; }

InpatientStatement BuildInpatientQuery(const InpatientFilter& filter, const InpatientScope& scope,
                                       const InpatientQuerySession& session) {
    InpatientStatement statement;
    QString& sql = statement.sql;
    Params& params = statement.params;
    // "where 1=1" lets every later condition start with " and".
    sql = QStringLiteral(" select * from VW_ZY_BRXXB0_PUB a where 1=1 ");
    // A node with id -1 adds no condition.
    if (filter.node && filter.node->id != -1) sql += nodeCondition(*filter.node, params);
    if (filter.feeCategory != -1) {
        sql += QStringLiteral(" and a.FBBH00 = :FBBH00");
        params.emplace_back("FBBH00", Value(filter.feeCategory));
    }
    if (CategoryHasDischargeDates(filter.category)) {
        sql += QStringLiteral(" and a.CYRQ00 >= :CYRQ_FROM and a.CYRQ00 <= :CYRQ_TO ");
        params.emplace_back("CYRQ_FROM", Value(DateToYmd(filter.dischargeFrom)));
        params.emplace_back("CYRQ_TO", Value(DateToYmd(filter.dischargeTo)));
    }
    // An index outside the table adds no category condition, the same as 全部.
    if (filter.category >= 0 && filter.category < static_cast<int>(kCategories.size()))
        sql += QLatin1String(kCategories[filter.category].condition);
    if (CategoryHasDispensingDates(filter.category)) sql += dispensedCondition(filter, session, params);
    if (!filter.searchText.trimmed().isEmpty()) sql += searchCondition(filter, params);
    if (!filter.insuranceNumber.trimmed().isEmpty()) {
        sql += QStringLiteral(" and a.YBZYH0 = :YBZYH0");
        params.emplace_back("YBZYH0", Value(filter.insuranceNumber.trimmed()));
    }
    // Without kept-apart branches and without wards, this adds nothing.
    sql += hospitalCondition(scope, session, params);
    sql += QStringLiteral(" and Rownum <= :ROWLIMIT order by a.DQBQ00, a.PXCWH0, a.ZYH000");
    params.emplace_back("ROWLIMIT", Value(filter.rowLimit));
    return statement;
}
