#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/ddl/Ddl.h"
#include "schema/demo/DemoData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace schema_structure_test {
namespace {

// Views over tables the demo hospital does not fill yet: they must open and
// evaluate, but may be empty.
const std::set<std::string_view> kNotYetInDemo = {
    "VW_BM_ZYZXZD",  "VW_BM_BZMXDY",      "VW_BM_SRF000",        "VW_SS_JJZT00",  "VW_SS_QCMB00",
    "VW_SS_CL0000",  "VW_SS_YWJJ00",      "VW_SS_BLYJYW_ZDY",    "VW_SS_MZCFMX",  "VW_SS_YZYPSQ",
    "VW_SS_BRSYYZ",  "VW_SS_MZBRYZ",      "VW_SS_YZCFMX_YZZXQK", "VW_SS_ZYSSJJD", "VW_SS_GHF000_DJBZ",
    "VW_SS_JYDXX0",  "VW_BQ_JYDXX0",      "VW_SS_LYDXX0",        "VW_YJ_YW0000",  "VW_WZ_FJSFXM",
    "VW_BQ_YZLL00_ZYYDHL", "VW_SS_YZXX",  "VW_BQ_YZLB00",        "VW_BQ_FJZXXM",  "VW_GY_KSWPLY",
    "VW_GY_WPLYMX",  "VW_GY_GYXGKS",      "VW_XT_BGSZJY",        "VW_XT_GLMB00",  "YJ_YFSSQD",
    "BM_DFSBR0",
};

// The forms' lists read the views: on the demo hospital the rows of every
// view evaluate (ages, names, formatted times) without an error, and the
// views over the demo's tables have rows. A few hundred rows per view show
// the variety of the demo data without scanning all of it.
TEST(DemoViews, EveryViewEvaluatesOnTheDemoHospital) {
    auto db = platform::db::Database::openSqlite(":memory:");
    schema::createSchema(*db);
    schema::demo::generate(*db);

    for (const auto& object : schema::ddl::schemaObjects()) {
        if (object.kind != schema::ddl::ObjectKind::View) continue;
        SCOPED_TRACE(std::string(object.name));
        platform::db::Query query(*db);
        query.setSql("SELECT * FROM " + std::string(object.name) + " WHERE ROWNUM <= 500");
        ASSERT_NO_THROW(query.open());
        if (!kNotYetInDemo.count(object.name)) {
            EXPECT_GT(query.recordCount(), 0);
        }
    }
}

}  // namespace
}  // namespace schema_structure_test
