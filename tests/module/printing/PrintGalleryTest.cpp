// Renders the print preview of the demo schedule sheet into a PNG for the
// README's gallery. Runs only when SS_GALLERY_DIR names the folder.

#include "PrintingFixture.h"

#include "module/printing/PrintEntry.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "platform/print/PreviewView.h"
#include "schema/demo/DemoContext.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

namespace {

using PrintGallery = PrintingFixture;

// Skips unless SS_GALLERY_DIR names a folder, because the PNG is written there.
TEST_F(PrintGallery, SchedulePreview) {
    const QString folder = qEnvironmentVariable("SS_GALLERY_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "SS_GALLERY_DIR not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    schema::demo::DemoContext context(*db, {});
    schema::demo::writePrintTemplates(context);
    exec("insert into bm_bmbm00 (bmbh00, bmmc00) values (101, '普外科')");
    exec("insert into bm_bmbm00 (bmbh00, bmmc00) values (102, '骨科')");
    // Per patient: name, sex, diagnosis, operation, anaesthesia, emergency flag.
    const char* patients[][6] = {
        {"王秀英", "女", "胆囊结石伴慢性胆囊炎", "腹腔镜胆囊切除术", "全身麻醉", "Y"},
        {"李建国", "男", "腹股沟斜疝", "腹股沟疝无张力修补术", "椎管内麻醉", "N"},
        {"张桂兰", "女", "甲状腺结节", "甲状腺部分切除术", "全身麻醉", "N"},
        {"刘志强", "男", "股骨颈骨折", "人工股骨头置换术", "神经阻滞麻醉", "N"},
        {"陈淑芬", "女", "急性阑尾炎", "腹腔镜阑尾切除术", "全身麻醉", "Y"},
        {"杨文华", "男", "腰椎间盘突出症", "腰椎间盘髓核摘除术", "全身麻醉", "N"},
        {"赵丽娟", "女", "乳腺纤维腺瘤", "乳腺肿物切除术", "局部麻醉", "N"},
        {"黄德明", "男", "胫骨平台骨折", "切开复位内固定术", "椎管内麻醉", "N"},
    };
    int number = 0;
    for (const auto& p : patients) {
        ++number;
        // Values are derived from number. Number 4 goes to department 102 (above 3 and even), at
        // 10:30, in room "2号间" ((4+1)/2), as table order 2. Number 1 goes to 101, at 08:00, in
        // room 1, as order 1.
        exec("insert into ss_yw0000 (ssdh00, mzzybz, zyhghh, xm0000, xb0000, csrq00, sszt00, sqks00, sqzdmc, ssqsrq, "
             "ssqssj, ssjh00, sstc00, jzbz00, ssysxm, sszsxm, mzmc00, mzysxm) values (:dh, '1', :zyh, :xm, :xb, "
             "'19620315', '2', :ks, :zd, '20261213', :sj, :jh, :tc, :jz, '周主任', '吴医生', :mz, '孙医生')",
             {{"DH", Value(2000 + number)}, {"ZYH", Value("2026" + std::to_string(3100 + number))},
              {"XM", Value(p[0])}, {"XB", Value(p[1])}, {"KS", Value(number > 3 && number % 2 == 0 ? 102 : 101)},
              {"ZD", Value(p[2])}, {"SJ", Value(number % 2 ? "08:00:00" : "10:30:00")},
              {"JH", Value(std::to_string((number + 1) / 2) + "号间")}, {"TC", Value(std::to_string(2 - number % 2))},
              {"JZ", Value(p[5])}, {"MZ", Value(p[4])}});
        // One operation row per surgery, carrying the operation's short name.
        exec("insert into ss_ywmx00 (id0000, ssdh00, sfzss0, ssxmjc) values (:id, :dh, 0, :mc)",
             {{"ID", Value(number)}, {"DH", Value(2000 + number)}, {"MC", Value(p[3])}});
    }
    TPrintTemplate engine(*db, SessionPrintValues());
    engine.Load(QStringLiteral("E"), 1);
    // Every parameter of template 1 gets the same date text before the variables are filled.
    for (TSqlParam& p : engine.Params()) p.valueText = QStringLiteral("20261213");
    engine.FillVariables();

    // The preview asks the engine for its pages through this callback.
    TFrm_Tpl_Preview preview([&engine] { return engine.BuildPages(); });
    preview.InitializeForm();
    preview.resize(1200, 760);
    // Page-width zoom, picked by the combo's text.
    preview.cbZoom->setCurrentText(QStringLiteral("页宽"));
    preview.show();
    // Lets the shown window lay out and paint before it is grabbed.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QStringLiteral("print-preview.png"));
    EXPECT_TRUE(preview.grab().save(path)) << path.toStdString();
}

}  // namespace
