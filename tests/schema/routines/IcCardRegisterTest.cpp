/*
 * Registers IC cards through SP_IC_ICKRK0 using one helper that fills the procedure's parameters
 * and returns the executed call, so each test can read its output parameters afterwards. A success
 * must set PZXCGBZ to 1 and write one IC_YHXX00 row. Each refusal must set PZXCGBZ to 0, return
 * its exact PTSXX00 prompt, and leave the IC_YHXX00 snapshot unchanged.
 */
#include "RoutineFixture.h"

namespace routines_test {
namespace {

class IcCardRegisterTest : public RoutineFixture {
protected:
    // Only the card number and chip type vary. The state, operator and the other inputs are fixed,
    // and KLDH is passed as a null Value.
    StoredProc registerCard(const char* number, const char* chipType) {
        StoredProc proc(*db, "SP_IC_ICKRK0");
        proc.setParam("PICKH00", Value(number));
        proc.setParam("PICKNBH", Value("N1"));
        proc.setParam("PZT0000", Value("0"));
        proc.setParam("PKLDH00", Value());
        proc.setParam("PXPLX00", Value(chipType));
        proc.setParam("PCZY000", Value(1001));
        proc.exec();
        return proc;
    }
};

TEST_F(IcCardRegisterTest, OldCardComesInBlank) {
    const StoredProc proc = registerCard("3501000077", "SLE4428");
    EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(snapshot("IC_YHXX00", "ICKH00"), "3501000077|N1|||||0|\n");
}

TEST_F(IcCardRegisterTest, RefusalsWriteNothing) {
    // The stored card 3501000001 makes the third case a duplicate. The snapshot is taken after
    // this insert, so only the refused calls are compared.
    exec("insert into IC_YHXX00 (ICKH00, ZT0000) values ('3501000001', '1')");
    const std::string before = snapshot("IC_YHXX00", "ICKH00");
    const struct {
        const char* number;
        const char* chipType;
        const char* prompt;
    } cases[] = {
        {"", "SLE4442", "卡号不能为空"},
        {"3501000002", "AT24C02", "芯片类型[AT24C02]无效"},
        {"3501000001", "SLE4442", "卡号[3501000001]已入库"},
    };
    for (const auto& c : cases) {
        const StoredProc proc = registerCard(c.number, c.chipType);
        // The prompt is streamed so that a failing expectation names its case.
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 0) << c.prompt;
        EXPECT_EQ(proc.param("PTSXX00").asString(), c.prompt);
    }
    EXPECT_EQ(snapshot("IC_YHXX00", "ICKH00"), before);
}

}  // namespace
}  // namespace routines_test
