/*
 * Tests the table of buttons offered per prescription state and SavePrescription called directly.
 * They cover each validation refusal, a rollback when a failure comes after the number is taken,
 * the stock and narcotic-certificate questions, and saving a loose prescription. Refusals are
 * checked against the baseline row counts {0, 0, 0, 0, 2}, and questions are answered by queuing a
 * yes or no before the call.
 */
#include "PrescriptionFixture.h"

#include "module/charging/Sscfhj/PrescriptionList.h"

namespace {

TEST(PrescriptionButtons, EachStateOffersItsButtons) {
    const struct {
        const char* state;
        QStringList buttons;
    } cases[] = {
        {"a", {"删除处方", "增加药品", "删除药品", "保存(&S)", "取消", "提交药房"}},
        {"0", {"取回"}},
        {"1", {"退费申请", "退药申请"}},
        {"2", {"退药申请"}},
        {"3", {"退药撤销"}},
        {"4", {"退费撤销", "退费确认"}},
        {"9", {}},
    };
    // State "9" offers no buttons at all.
    for (const auto& c : cases) EXPECT_EQ(ButtonsOfState(QString::fromUtf8(c.state)), c.buttons) << c.state;
}

class PrescriptionSaving : public PrescriptionFixture {};

TEST_F(PrescriptionSaving, EveryRefusalShowsItsMessageAndWritesNothing) {
    PrescriptionSettings limitTwo;
    // The valid request has two lines, so a third line breaks a limit of 2.
    limitTwo.lineLimit = 2;
    // Starts every case from a valid two-line outpatient request and applies one change, so each
    // case breaks exactly one rule.
    const auto with = [](std::function<void(SavePrescriptionRequest&)> change) {
        SavePrescriptionRequest request = prescription(outpatientSurgery(), {line("阿莫西林"), line("布洛芬")});
        change(request);
        return request;
    };
    const struct {
        const char* name;
        SavePrescriptionRequest request;
        const char* error;
    } cases[] = {
        {"one line above the limit", with([](auto& r) { r.lines << line("维生素C"); }), "一张处方最多只能录入2个药品"},
        {"no doctor", with([](auto& r) { r.header.doctor = 0; }), "医生姓名不能为空"},
        {"no diagnosis", with([](auto& r) { r.header.diagnosis = QStringLiteral(" "); }), "请输入诊断信息"},
        {"more decoctions than doses", with([](auto& r) {
             r.header.drugCategory = QStringLiteral("3");
             r.header.herbalDoses = QStringLiteral("3");
             r.header.decoctions = QStringLiteral("4");
         }),
         "中药代煎数不能大于中药贴数"},
        {"own-supplied and supplementary",
         with([](auto& r) { r.lines[1].ownSupplied = r.lines[1].supplementary = true; }),
         "同一个药品不能同时勾选自备药和补录"},
        {"no lines", with([](auto& r) { r.lines.clear(); }), "处方药品不能为空"},
        {"no name", with([](auto& r) { r.lines[0].name.clear(); }), "药品名称不能为空"},
        {"no dose", with([](auto& r) { r.lines[1].dose.clear(); }), "布洛芬 剂量不能为空"},
        {"no frequency", with([](auto& r) { r.lines[1].frequency.clear(); }), "布洛芬 频次不能为空"},
        {"no usage", with([](auto& r) { r.lines[1].usage = 0; }), "布洛芬 用法不能为空"},
        {"no quantity", with([](auto& r) { r.lines[1].quantity.clear(); }), "布洛芬领药量不能为空"},
        {"a usage that may not be grouped", with([](auto& r) {
             r.lines[0].group = r.lines[1].group = QStringLiteral("1");
             r.lines[0].usage = 2;
             r.lines[0].usageName = QStringLiteral("静脉滴注");
         }),
         "该静脉滴注用法不能同组"},
        {"a narcotic short of stock", with([](auto& r) {
             r.lines[1].stock = 1;
             r.lines[1].narcotic = true;
         }),
         "库存不足,处方无法保存！"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavePrescription(c.request, session(), limitTwo).outcome.error, QString::fromUtf8(c.error)) << c.name;
        EXPECT_EQ(prescriptionRows(), (std::vector<int>{0, 0, 0, 0, 2})) << c.name;
    }
    // No dialog at all shows that every refusal comes before the number question.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PrescriptionSaving, FailuresAfterTheNumberIsTakenRollEverythingBack) {
    const auto without = [](SavePrescriptionRequest request) {
        request.header.pharmacy = 0;
        return request;
    };
    // The number question is answered yes, so the missing pharmacy fails only after the number is
    // taken.
    answer(true);
    EXPECT_EQ(
        SavePrescription(without(prescription(outpatientSurgery(), {line("阿莫西林")})), session(), {}).outcome.error,
        QStringLiteral("药房不能为空，请先选择药房！"));
    EXPECT_EQ(prescriptionRows(), (std::vector<int>{0, 0, 0, 0, 2}));
}

TEST_F(PrescriptionSaving, ARefusalOfThePrescriptionCheckAfterSavingRollsEverythingBack) {
    if (db->backendName() != "sqlite") GTEST_SKIP() << "the check's answer is scripted on the embedded backend only";
    // The scripted check takes two arguments, and any non-empty text it returns refuses the save.
    db->registerFunction("SF_SS_CHECKCFSFHF",
                         {2, [](platform::db::Database&, const std::vector<Value>&) { return Value("处方金额超限"); }});
    answer(true);
    EXPECT_EQ(SavePrescription(prescription(outpatientSurgery(), {line("阿莫西林")}), session(), {}).outcome.error,
              QStringLiteral("处方金额超限"));
    EXPECT_EQ(prescriptionRows(), (std::vector<int>{0, 0, 0, 0, 2}));
}

TEST_F(PrescriptionSaving, AnOutpatientPrescriptionAtTheLimitIsSavedAndLinkedOnce) {
    PrescriptionSettings limitTwo;
    limitTwo.lineLimit = 2;
    SavePrescriptionRequest request = prescription(outpatientSurgery(), {line("阿莫西林"), line("布洛芬")});
    // Exactly two lines at a limit of 2 are accepted.
    const QString number = saved(request, limitTwo);
    EXPECT_EQ(dialogs.shownTexts().value(0),
              QStringLiteral("处方流水号为") + number + QStringLiteral("，确定保存吗？"));
    const Params key{{"C", Value(number)}};
    EXPECT_EQ(text("select CFZT00 from YF_MZCF00 where CFLSH0=:C", key), "a");
    // "2/0" means surgery 2 with CFBZ00 "0".
    EXPECT_EQ(text("select SSDH00||'/'||CFBZ00 from SS_SSCF00 where CFLSH0=:C", key), "2/0");
    // The surgery's list shows the prescription once, whatever its lines.
    const ListStatement list = PrescriptionListStatement(true, 2);
    // Wrapping the list statement counts its rows: a single row despite the two lines, and its
    // first value is the number.
    EXPECT_EQ(scalar("select count(*) from (" + list.sql.toStdString() + ") x", list.params).asInt(), 1);
    EXPECT_EQ(scalar(list.sql.toStdString(), list.params).asString(), number.toStdString());

    // Saved again under its number: no question, no second header or link.
    request.header.number = number;
    request.lines = {};
    request.lines << line("维生素C");
    dialogs.clear();
    const SaveResult again = SavePrescription(request, session(), limitTwo);
    EXPECT_TRUE(again.outcome.ok) << again.outcome.error.toStdString();
    EXPECT_TRUE(dialogs.shown().empty());
    // Against the baseline, the last count is unchanged.
    EXPECT_EQ(prescriptionRows(), (std::vector<int>{1, 3, 0, 1, 2}));
}

TEST_F(PrescriptionSaving, LinesShortOfStockAreAskedAboutAndNoKeepsNothing) {
    SavePrescriptionRequest request = prescription(inpatientSurgery(), {line("阿莫西林", "5"), line("布洛芬")});
    // Worked shortage: quantity 5 against a stock of 4 raises the question for that drug alone.
    request.lines[0].stock = 4;
    answer(false);
    EXPECT_FALSE(SavePrescription(request, session(), {}).outcome.ok);
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("阿莫西林库存量不足\n是否保存?")});
    EXPECT_EQ(prescriptionRows(), (std::vector<int>{0, 0, 0, 0, 2}));

    answer(true);
    const QString number = saved(request);
    // Saying yes saves both lines in state "a" under surgery 1, and the next check requires each
    // line to carry a YZID00.
    EXPECT_EQ(count("YF_YZYPSQ", "QLZT00='a' and SSDH00=1 and TQDJH0=" + number.toStdString()), 2);
    EXPECT_EQ(count("YF_YZYPSQ", "YZID00 is null"), 0);
}

TEST_F(PrescriptionSaving, ALoosePrescriptionGetsASurgeryOfItsOwn) {
    PricingSurgery loose = inpatientSurgery();
    // A surgery number of 0 is what sends the save down the loose path that creates a surgery.
    loose.surgeryNumber = 0;
    // The sequence past the fixture's surgeries 1 and 2.
    scalar("select SQ_SS_YW0000_SSDH00.nextval from dual");
    scalar("select SQ_SS_YW0000_SSDH00.nextval from dual");
    answer(true);
    const SaveResult result = SavePrescription(prescription(loose, {line("阿莫西林")}), session(), {});
    ASSERT_TRUE(result.outcome.ok) << result.outcome.error.toStdString() << result.outcome.detail.toStdString();
    EXPECT_GT(result.surgeryNumber, 2);
    // The created surgery is stored with SSZT00 "6" for admission 8001.
    EXPECT_EQ(count("SS_YW0000", "SSZT00='6' and ZYGHID=8001"), 1);
    EXPECT_EQ(scalar("select SSDH00 from SS_SSCF00 where CFLSH0=:C", {{"C", Value(result.number)}}).asInt(),
              result.surgeryNumber);
}

TEST_F(PrescriptionSaving, TheCertificateStepRunsForNarcoticsAndItsRefusalStopsTheSave) {
    PrescriptionSettings asked;
    asked.narcoticCertificateAsked = true;
    SavePrescriptionRequest request = prescription(inpatientSurgery(), {line("吗啡")});
    request.lines[0].narcotic = true;
    int calls = 0;
    answer(true);
    // The certificate step runs once for the one narcotic line, and returning a Check built as
    // Info stops the save with nothing written.
    const SaveResult result = SavePrescription(request, session(), asked, [&](const PricingSurgery&) {
        ++calls;
        return writing::Check(writing::Check::Info);
    });
    EXPECT_FALSE(result.outcome.ok);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(prescriptionRows(), (std::vector<int>{0, 0, 0, 0, 2}));
}

}  // namespace
