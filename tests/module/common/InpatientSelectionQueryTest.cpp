/*
 * Tests the ward tree builder and the SQL built for the inpatient selection: the tree statement,
 * the patient list statement, and their parameters. BuildWardTree is checked on its own with
 * hand-made rows. The database tests run each built statement through platform::db::Query on the
 * fixture data, then either nest the department rows or list the inpatient numbers returned.
 * Hospital, contract and ward scopes matter only when the session keeps branches apart, and
 * several cases pass malformed or quoted text to show that it is dropped or matched as plain text,
 * never run as SQL.
 */
#include "InpatientSelectionFixture.h"

#include "module/common/SelectInpatient/InpatientQuery.h"
#include "module/common/SelectInpatient/WardTree.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <algorithm>

namespace {

// "id(child,child(grandchild)),id" in tree order.
QString shape(const std::vector<WardTreeItem>& items) {
    // Recurses into the children, so nesting shows as parentheses: a root 101 holding 201, which
    // holds 111, prints as "101(201(111))".
    QStringList parts;
    for (const WardTreeItem& item : items)
        parts << QString::number(item.node.id)
                     + (item.children.empty() ? QString() : QLatin1Char('(') + shape(item.children) + QLatin1Char(')'));
    return parts.join(QLatin1Char(','));
}

// kind defaults to "0", the department kind in the fixture. Wards use "9", which the filter tests
// rely on to tell a ward node from a department node.
WardNode node(qint64 id, std::optional<qint64> parent, const char* kind = "0") {
    WardNode n;
    n.id = id;
    n.parentId = parent;
    n.kind = QLatin1String(kind);
    return n;
}

// Rows in any order still nest; nothing is lost, whatever their parents say.
TEST(WardTreeRows, NestEveryRowOnceWhateverTheOrderOfTheRows) {
    struct Case {
        const char* name;
        std::vector<WardNode> rows;
        std::optional<QList<qint64>> startIds;
        const char* tree;
    };
    const Case cases[] = {
        {"child before its parent", {node(201, 101, "9"), node(101, {})}, {}, "-1(101(201))"},
        {"parent missing: at the top, after the roots", {node(204, 999, "9"), node(101, {})}, {}, "-1(101,204)"},
        {"a cycle of parents is broken, not lost", {node(1, 2), node(2, 1), node(3, {})}, {}, "-1(3,1(2))"},
        {"a node its own parent", {node(5, 5)}, {}, "-1(5)"},
        {"start at a department", {node(101, {}), node(201, 101, "9"), node(102, {})}, QList<qint64>{101}, "101(201)"},
        {"start nodes missing from the rows", {node(101, {})}, QList<qint64>{7, 101}, "101"},
        {"no rows", {}, {}, "-1"},
    };
    // Without start ids the result is a single synthetic node -1 holding the roots. Nodes whose
    // parent is missing, or that sit in a parent cycle, are hung at the top after the true roots,
    // so no row disappears. With start ids only those subtrees are returned, and ids absent from
    // the rows are skipped.
    for (const Case& c : cases) EXPECT_EQ(shape(BuildWardTree(c.rows, c.startIds)), QLatin1String(c.tree)) << c.name;
}

class InpatientSelectionQuery : public InpatientSelectionFixture {
protected:
    // Fixes the login hospital "1" and department 301 to match the fixture. Only branchesKeptApart
    // varies from case to case.
    InpatientQuerySession session(bool apart) const {
        InpatientQuerySession s;
        s.branchesKeptApart = apart;
        s.loginHospital = QStringLiteral("1");
        s.loginDepartment = 301;
        return s;
    }

    static void open(platform::db::Query& rows, const InpatientStatement& statement) {
        rows.setSql(statement.sql.toStdString());
        // Binds every named parameter the builder produced. The statement text keeps placeholders,
        // so the values never become part of the SQL.
        for (const auto& [name, value] : statement.params) rows.setParam(name, value);
        rows.open();
    }

    QString tree(const InpatientScope& scope, bool apart) {
        const WardTreeQuery query = BuildWardTreeQuery(scope, session(apart));
        platform::db::Query rows(*db);
        open(rows, query.statement);
        std::vector<WardNode> nodes;
        for (; !rows.eof(); rows.next()) {
            // Only the department number and its parent are read back. The kind keeps node()'s
            // default, since tree shape does not depend on it. A null PRBMBH leaves the node
            // without a parent.
            WardNode n = node(rows.asInt("BMBH00"), {});
            if (!rows.isNull("PRBMBH")) n.parentId = rows.asInt("PRBMBH");
            nodes.push_back(n);
        }
        return shape(BuildWardTree(nodes, query.startIds));
    }

    // The inpatient numbers listed, sorted, joined by ",".
    QString patients(const InpatientFilter& filter, const InpatientScope& scope, const InpatientQuerySession& s) {
        platform::db::Query rows(*db);
        open(rows, BuildInpatientQuery(filter, scope, s));
        QStringList numbers;
        for (; !rows.eof(); rows.next()) numbers << rows.asString("ZYH000");
        numbers.sort();
        return numbers.join(QLatin1Char(','));
    }
    // Uses no scope limits and a session that does not keep branches apart, so only the filter
    // decides the rows.
    QString patients(const InpatientFilter& filter) { return patients(filter, {}, session(false)); }

    static InpatientScope scope(const char* hospitals, const char* surgery, const char* medtech, const char* wards,
                                qint64 root = -1) {
        // root is the tree's start node. The default -1 means the whole hospital, as the tree
        // cases show.
        return InpatientScope::fromTexts(root, QString::fromUtf8(hospitals), QString::fromUtf8(surgery),
                                         QString::fromUtf8(medtech), QString::fromUtf8(wards));
    }
};

TEST_F(InpatientSelectionQuery, TheTreeStartsWhereTheScopeSaysAndKeepsToTheBranch) {
    struct Case {
        bool apart;
        InpatientScope scope;
        const char* tree;
    };
    const Case cases[] = {
        {false, scope("0", "", "", ""), "-1(101(201(111)),102(202),103(203),301,204)"},
        {false, scope("0", "", "", "", 101), "101(201(111))"},
        {false, scope("0", "", "", "203,202"), "203,202"},
        {false, scope("0", "", "", "-1", 102), "102(202)"},
        // Not a number: dropped, so the list is none.
        {false, scope("0", "", "", "202) or (1=1", 102), "102(202)"},
        {true, scope("0", "", "", ""), "-1(101(201(111)),301,204)"},
        {true, scope("1", "", "", ""), "-1(101(201(111)),301,204)"},
        {true, scope("2,3", "", "", ""), "-1(102(202),103(203))"},
        {true, scope("2,'3'", "", "", ""), "-1(102(202))"},
        {true, scope("0", "A", "", ""), "-1(101(201(111)),102(202),301,204)"},
        {true, scope("0", "A", "Y", ""), "-1(102(202),103(203))"},
        {true, scope("0", "A' or '1'='1", "", ""), "-1"},
        {true, scope("0", "", "", "201"), "201(111)"},
        {true, scope("0", "A", "", "201"), "-1(101(201(111)),102(202),301,204)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tree));
        EXPECT_EQ(tree(c.scope, c.apart), QLatin1String(c.tree));
    }
}

TEST_F(InpatientSelectionQuery, EveryCategoryListsItsStayStates) {
    const char* expected[] = {
        "Z01,Z02,Z03,Z04,Z05,Z06,Z07,Z08,Z09,Z10",  // 全部
        "Z01",                                      // 待入科
        "Z02,Z03,Z08,Z09,Z10",                      // 在院
        "Z04",                                      // 病区登记出科
        "Z01,Z02,Z03,Z04,Z08,Z09,Z10",              // 待入科+在院+病区登记出科
        "Z05",                                      // 已出院, 2026-12-01 to 12-13
        "Z06",                                      // 欠费出院
        "Z05,Z06",                                  // 已出院+欠费出院
        "Z04",                                      // 挂账结算 lists as 病区登记出科
        "Z02",                                      // 年度结算: in hospital, fee category 3
        "Z08",                                      // 已进行年度结算病人
        "Z02,Z03,Z04,Z08,Z09,Z10",                  // 挂账留院结算
        "Z09",                                      // 在院+已摆药, cancelled requests left out
        "Z02,Z03,Z04,Z08,Z09,Z10",                  // 在院+病区登记出科
    };
    // The expected table above is indexed by category, so it must line up with exactly 14
    // captions.
    ASSERT_EQ(InpatientCategoryCaptions().size(), 14);
    for (int category = 0; category < 14; ++category) {
        InpatientFilter filter;
        filter.category = category;
        // Both date ranges run from December 1 to 13, so Z05 (December 1) counts as discharged and
        // Z07 (November 1) does not. The dispensing date of December 13 falls inside the range.
        filter.dischargeFrom = filter.dispensedFrom = QDate(2026, 12, 1);
        filter.dischargeTo = filter.dispensedTo = QDate(2026, 12, 13);
        EXPECT_EQ(patients(filter), QLatin1String(expected[category]))
            << InpatientCategoryCaptions().at(category).toStdString();
    }

    InpatientFilter dispensed;
    dispensed.category = 12;
    dispensed.dispensedFrom = dispensed.dispensedTo = QDate(2026, 12, 13);
    InpatientQuerySession keepingCancelled = session(false);
    keepingCancelled.dispensingKeepsCancelled = true;
    // Keeping cancelled requests adds Z10, whose request is marked "-", to Z09 on the dispensing
    // date.
    EXPECT_EQ(patients(dispensed, {}, keepingCancelled), QStringLiteral("Z09,Z10"));
    dispensed.dispensedFrom = dispensed.dispensedTo = QDate(2026, 12, 12);
    EXPECT_EQ(patients(dispensed, {}, keepingCancelled), QString());
    // Another pharmacy's dispensing does not count.
    keepingCancelled.loginDepartment = 302;
    dispensed.dispensedFrom = dispensed.dispensedTo = QDate(2026, 12, 13);
    // The dispensing record belongs to department 301, so a session logged into 302 finds nothing
    // even on the right date.
    EXPECT_EQ(patients(dispensed, {}, keepingCancelled), QString());
}

TEST_F(InpatientSelectionQuery, TreeNodeFeeSearchAndInsuranceNumberNarrowTheList) {
    const auto nodeOf = [](qint64 id, std::optional<qint64> parent, const char* kind) {
        return std::optional<WardNode>(node(id, parent, kind));
    };
    struct Case {
        const char* name;
        std::optional<WardNode> node;
        int fee;
        const char* search;
        InpatientSearchKind kind;
        const char* insurance;
        const char* listed;
    };
    using K = InpatientSearchKind;
    const Case cases[] = {
        {"whole hospital", nodeOf(-1, {}, "0"), -1, "", K::InpatientNumber, "",
         "Z01,Z02,Z03,Z04,Z05,Z06,Z07,Z08,Z09,Z10"},
        {"ward", nodeOf(201, 101, "9"), -1, "", K::InpatientNumber, "", "Z01,Z02,Z03"},
        {"department", nodeOf(101, {}, "0"), -1, "", K::InpatientNumber, "", "Z01,Z02,Z10"},
        {"department under a ward", nodeOf(111, 201, "0"), -1, "", K::InpatientNumber, "", "Z03"},
        {"fee category", {}, 3, "", K::InpatientNumber, "", "Z02"},
        {"name", {}, -1, "小明", K::Name, "", "Z02"},
        {"pinyin however typed", {}, -1, " wx ", K::Name, "", "Z02"},
        {"inpatient number", {}, -1, "z1", K::InpatientNumber, "", "Z10"},
        {"bed", {}, -1, "03", K::Bed, "", "Z02"},
        {"certificate", {}, -1, "S12", K::Certificate, "", "Z02"},
        {"blank search", {}, -1, "   ", K::Name, "", "Z01,Z02,Z03,Z04,Z05,Z06,Z07,Z08,Z09,Z10"},
        {"quote searched as text", {}, -1, "' or '1'='1", K::Name, "", ""},
        {"insurance number, trimmed", {}, -1, "", K::InpatientNumber, " YB01 ", "Z02"},
        {"insurance number partly", {}, -1, "", K::InpatientNumber, "YB0", ""},
    };
    for (const Case& c : cases) {
        InpatientFilter filter;
        filter.node = c.node;
        filter.feeCategory = c.fee;
        filter.searchText = QString::fromUtf8(c.search);
        filter.searchKind = c.kind;
        filter.insuranceNumber = QString::fromUtf8(c.insurance);
        EXPECT_EQ(patients(filter), QString::fromUtf8(c.listed)) << c.name;
    }
    InpatientFilter limited;
    limited.rowLimit = 3;
    // A row limit of 3 returns three numbers, which the two joining commas show.
    EXPECT_EQ(patients(limited).count(QLatin1Char(',')), 2);
}

TEST_F(InpatientSelectionQuery, HospitalsContractsAndWardsRestrictTheList) {
    struct Case {
        bool apart;
        InpatientScope scope;
        const char* listed;
    };
    const Case cases[] = {
        {true, scope("0", "", "", ""), "Z01,Z02,Z03,Z10"},
        {true, scope("1", "", "", ""), "Z01,Z02,Z03,Z10"},
        {true, scope("2,3", "", "", ""), "Z04,Z05,Z06,Z07,Z08,Z09"},
        {true, scope("2,x) or (1=1", "", "", ""), "Z04,Z05,Z08"},
        {true, scope("0", "A", "", ""), "Z01,Z02,Z03,Z04,Z05,Z08,Z10"},
        {true, scope("0", "A", "Y", ""), "Z04,Z05,Z06,Z07,Z08,Z09"},
        {true, scope("0", "A' or '1'='1", "", ""), ""},
        {true, scope("0", "", "", "203"), "Z06,Z07,Z09"},
        {false, scope("0", "", "", "201, 203"), "Z01,Z02,Z03,Z06,Z07,Z09"},
        {false, scope("2", "A", "Y", "-1"), "Z01,Z02,Z03,Z04,Z05,Z06,Z07,Z08,Z09,Z10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.listed));
        EXPECT_EQ(patients({}, c.scope, session(c.apart)), QLatin1String(c.listed));
    }
}

}  // namespace
