/*
 * writeDictionaries runs five writers in order, each streaming rows into one or more tables
 * through RowWriter objects. Codes are mostly 1-based positions in constant name lists, and search
 * columns are filled from the pinyinInitials and wubiInitials of each name. The method and
 * diagnosis writers also append each code and name to the shared context. The room entries read
 * context.theatres, so writeOrganisation must already have run. The number of composed diagnoses
 * grows with options.scale.
 */
#include "schema/demo/CharacterCodes.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/MedicalTerms.h"
#include "schema/demo/RowWriter.h"

#include <QStringList>

// The dictionaries the forms fill their lists from: entries of the general
// dictionary BM_TYZD00 by dictionary name, the small bm_* tables of grades and
// classes, anaesthesia and analgesia methods, diagnoses and procedure codes.

namespace schema::demo {

namespace {

using platform::db::Value;

// Writes each name with its 1-based position as its code. The column list must name the code
// column first and the name column second. An empty list writes no rows.
void writeCodeNameTable(DemoContext& context, std::string_view table, std::vector<std::string> columns,
                        const QStringList& names) {
    RowWriter rows(context.db, table, std::move(columns));
    for (int i = 0; i < names.size(); ++i) rows.write({i + 1, names[i]});
}

// Holds a single RowWriter on BM_TYZD00 for its whole lifetime, so every dictionary added through
// it shares that writer. Each row gets the fixed value 1 in YXBZ00 and search initials derived
// from its name.
class GeneralDictionary {
public:
    explicit GeneralDictionary(DemoContext& context)
        : rows_(context.db, "BM_TYZD00", {"ZDMC00", "BH0000", "MC0000", "PYSM00", "WBSM00", "YXBZ00", "XSXH00"}) {}

    // The order argument fills XSXH00. Callers pass either a running position or a department id.
    void add(const QString& dictionary, const QString& code, const QString& name, int order) {
        rows_.write({dictionary, code, name, pinyinInitials(name), wubiInitials(name), QStringLiteral("1"), order});
    }

    // Entries numbered 1, 2, ... in the order given.
    void addNumbered(const QString& dictionary, const QStringList& names) {
        // Code and order both come from the position; e.g. the third name gets code "3" and order
        // 3.
        for (int i = 0; i < names.size(); ++i) add(dictionary, QString::number(i + 1), names[i], i + 1);
    }

private:
    RowWriter rows_;
};

void writeGeneralDictionary(DemoContext& context) {
    GeneralDictionary d(context);
    d.addNumbered(QStringLiteral("部位名称"),
                  {QStringLiteral("头部"), QStringLiteral("颈部"), QStringLiteral("胸部"), QStringLiteral("腹部"),
                   QStringLiteral("盆腔"), QStringLiteral("脊柱"), QStringLiteral("上肢"), QStringLiteral("下肢"),
                   QStringLiteral("眼部"), QStringLiteral("耳鼻咽喉")});
    d.addNumbered(QStringLiteral("手术进行状态"),
                  {QStringLiteral("入室"), QStringLiteral("麻醉开始"), QStringLiteral("手术开始"),
                   QStringLiteral("手术结束"), QStringLiteral("出室"), QStringLiteral("复苏室"),
                   QStringLiteral("返回病房")});
    d.addNumbered(QStringLiteral("手术台次"),
                  {QStringLiteral("第一台"), QStringLiteral("第二台"), QStringLiteral("第三台"),
                   QStringLiteral("第四台"), QStringLiteral("第五台"), QStringLiteral("第六台"),
                   QStringLiteral("接台")});
    d.addNumbered(QStringLiteral("手术分类"), {QStringLiteral("一级手术"), QStringLiteral("二级手术"),
                                               QStringLiteral("三级手术"), QStringLiteral("四级手术")});
    d.addNumbered(QStringLiteral("切口等级"),
                  {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"), QStringLiteral("0")});
    d.addNumbered(QStringLiteral("诊断部位"),
                  {QStringLiteral("头部"), QStringLiteral("颈部"), QStringLiteral("胸部"), QStringLiteral("腹部"),
                   QStringLiteral("盆腔"), QStringLiteral("脊柱"), QStringLiteral("上肢"), QStringLiteral("下肢")});
    d.addNumbered(QStringLiteral("诊断方位"), {QStringLiteral("左侧"), QStringLiteral("右侧"),
                                               QStringLiteral("双侧"), QStringLiteral("正中")});
    d.addNumbered(QStringLiteral("感染情况"),
                  {QStringLiteral("阴性"), QStringLiteral("乙肝表面抗原阳性"), QStringLiteral("丙肝抗体阳性"),
                   QStringLiteral("梅毒抗体阳性"), QStringLiteral("艾滋病抗体阳性"), QStringLiteral("未查")});

    // Rooms, and per operating department the rooms its workbench lists.
    QString lastRoom;
    // A std::map keeps its keys sorted, so the per-department entries come out in ascending
    // department id.
    std::map<int, QStringList> roomsOf;
    int order = 0;
    for (const auto& t : context.theatres) {
        // Only adjacent duplicates are skipped, so this relies on all tables of one room standing
        // next to each other in context.theatres. A room code that reappears after another room
        // would be added a second time.
        if (t.roomCode == lastRoom) continue;
        lastRoom = t.roomCode;
        d.add(QStringLiteral("手术间"), t.roomCode, t.roomName, ++order);
        // A room is listed under the department of its first table.
        roomsOf[t.departmentId] << t.roomCode;
    }
    // Writes one entry per operating department. Code and order are the department id, and the
    // name is its room codes joined by commas; e.g. rooms A and B give "A,B".
    for (const auto& [departmentId, rooms] : roomsOf)
        d.add(QStringLiteral("手术信息维护-手术间显示维护"), QString::number(departmentId), rooms.join(u','),
              departmentId);

    // Switches of interfaces the demo hospital does not use.
    d.add(QStringLiteral("福建预交金统一平台"), QStringLiteral("Open_MZ"), QStringLiteral("N"), 1);
    // Each switch stores its value, "N" or "0", in the name column.
    d.add(QStringLiteral("福建预交金统一平台"), QStringLiteral("Open_ZY"), QStringLiteral("N"), 2);
    d.add(QStringLiteral("高值耗材通用接口配置参数"), QStringLiteral("GZHCJK"), QStringLiteral("0"), 1);
    d.add(QStringLiteral("电子虚拟健康卡"), QStringLiteral("DZJKKSYFS"), QStringLiteral("0"), 1);
}

// Writes fixed code lists into the small tables. Grades 1 to 4 take their names from gradeName,
// and most of the other tables use writeCodeNameTable's 1-based codes.
void writeSmallTables(DemoContext& context) {
    RowWriter grades(context.db, "BM_SSDJ00", {"SSDJBH", "SSDJMC", "SFYX00"});
    for (int g = 1; g <= 4; ++g) grades.write({g, gradeName(g), QStringLiteral("1")});

    writeCodeNameTable(context, "BM_GLDJ00", {"GLDJBH", "GLDJMC"},
                       {QStringLiteral("正常"), QStringLiteral("隔离"), QStringLiteral("放射")});
    writeCodeNameTable(context, "BM_SSLX00", {"SSLXBH", "SSLXMC"},
                       {QStringLiteral("一级手术"), QStringLiteral("二级手术"), QStringLiteral("三级手术"),
                        QStringLiteral("四级手术")});
    writeCodeNameTable(context, "BM_MZMY00", {"MZMYBH", "MZMYMC"},
                       {QStringLiteral("满意"), QStringLiteral("基本满意"), QStringLiteral("不满意")});
    writeCodeNameTable(context, "BM_SSSL00", {"SSSLBH", "SSSLMC"},
                       {QStringLiteral("顺利"), QStringLiteral("不顺利")});
    writeCodeNameTable(context, "BM_QKDJ00", {"QKDJBH", "QKDJMC"},
                       {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ")});
    writeCodeNameTable(context, "BM_YHDJ00", {"YHDJBH", "YHDJMC"},
                       {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    writeCodeNameTable(context, "BM_FBXX00", {"FBBH00", "FBMC00"},
                       {QStringLiteral("自费"), QStringLiteral("职工医保"), QStringLiteral("居民医保"),
                        QStringLiteral("公费医疗")});
    writeCodeNameTable(context, "BM_JCLB00", {"JCLBID", "JCLBMC"},
                       {QStringLiteral("CT"), QStringLiteral("磁共振"), QStringLiteral("超声"),
                        QStringLiteral("放射")});

    RowWriter levels(context.db, "BM_SFBZDJ", {"SFBZDJ", "DJMC00"});
    levels.write({QStringLiteral("1"), QStringLiteral("三级医院收费标准")});

    RowWriter remarks(context.db, "BM_ZDMS00", {"ZDMSH0", "ZDMSMC", "PYSM00", "WBSM00"});
    const QStringList remarkNames = {QStringLiteral("待查"), QStringLiteral("术后"), QStringLiteral("复发"),
                                     QStringLiteral("疑似"), QStringLiteral("伴出血")};
    for (int i = 0; i < remarkNames.size(); ++i)
        remarks.write({i + 1, remarkNames[i], pinyinInitials(remarkNames[i]), wubiInitials(remarkNames[i])});

    RowWriter frequencies(context.db, "BM_PC0000", {"PCBH00", "PCMC00", "ZQDW00"});
    const QStringList frequencyNames = {QStringLiteral("qd"), QStringLiteral("bid"), QStringLiteral("tid"),
                                        QStringLiteral("qid"), QStringLiteral("q8h"), QStringLiteral("qn"),
                                        QStringLiteral("st"), QStringLiteral("prn")};
    // Every frequency gets the same unit, 天, in ZQDW00.
    for (int i = 0; i < frequencyNames.size(); ++i)
        frequencies.write({i + 1, frequencyNames[i], QStringLiteral("天")});

    // Usages that go into a vein alone may not be grouped with others.
    RowWriter usages(context.db, "BM_YPYF00", {"YPYFBH", "YPYFMC", "YXTZBZ"});
    const std::pair<const char16_t*, bool> usageNames[] = {
        {u"口服", false},     {u"静脉滴注", false}, {u"静脉注射", true}, {u"肌内注射", false},
        {u"皮下注射", false}, {u"外用", false},     {u"雾化吸入", false}};
    int usageNo = 0;
    // Codes run from 1 to 7 in list order. The flag is "1" only for the usage marked alone, 静脉注射,
    // and "0" for all the others.
    for (const auto& [name, alone] : usageNames)
        usages.write({++usageNo, QString::fromUtf16(name), alone ? QStringLiteral("1") : QStringLiteral("0")});
}

// Dictionaries of other stations the module's look-ups and views read.
void writeNeighbourDictionaries(DemoContext& context) {
    RowWriter syndromes(context.db, "BM_ZYZXZD", {"ZHBH00", "ZHMC00", "PYSM00", "WBSM00"});
    RowWriter tcmDiseases(context.db, "BM_ZYJBZD", {"JBBH00", "JBMC00", "PYSM00", "WBSM00"});
    const QStringList syndromeNames = {QStringLiteral("气滞血瘀证"), QStringLiteral("湿热蕴结证"),
                                       QStringLiteral("气血两虚证"), QStringLiteral("肝肾不足证")};
    const QStringList diseaseNames = {QStringLiteral("肠痈"), QStringLiteral("胁痛"), QStringLiteral("腰痛"),
                                      QStringLiteral("骨折病")};
    // Codes are a prefix followed by a three-digit zero-padded position; e.g. the second syndrome
    // gets ZZ002 and the fourth disease ZB004.
    for (int i = 0; i < syndromeNames.size(); ++i)
        syndromes.write({QStringLiteral("ZZ%1").arg(i + 1, 3, 10, QChar(u'0')), syndromeNames[i],
                         pinyinInitials(syndromeNames[i]), wubiInitials(syndromeNames[i])});
    for (int i = 0; i < diseaseNames.size(); ++i)
        tcmDiseases.write({QStringLiteral("ZB%1").arg(i + 1, 3, 10, QChar(u'0')), diseaseNames[i],
                           pinyinInitials(diseaseNames[i]), wubiInitials(diseaseNames[i])});

    RowWriter orderClasses(context.db, "BQ_YZLB00", {"LB0000", "LBMC00", "LBBH00"});
    const QStringList classNames = {QStringLiteral("西药"), QStringLiteral("中成药"), QStringLiteral("检查"),
                                    QStringLiteral("治疗"), QStringLiteral("手术"), QStringLiteral("麻醉")};
    // The position is stored as a string in both the class column and the number column; e.g. 手术
    // gets "5" in each.
    for (int i = 0; i < classNames.size(); ++i)
        orderClasses.write({QString::number(i + 1), classNames[i], QString::number(i + 1)});

    // Search configuration of the application form's diagnosis field.
    RowWriter searches(context.db, "BM_SRFMX0", {"SRFID0", "SRFMC0", "CTNAME", "KJNAME", "ZDMC00", "SFYX00"});
    searches.write({1, QStringLiteral("诊断检索"), QStringLiteral("TfrmSS_Sssq_Edit"), QStringLiteral("edtSQZDMC"),
                    QStringLiteral("PYSM00"), QStringLiteral("1")});
}

// Writes the anaesthesia methods and keeps their codes and names in context.anaesthesiaMethods for
// later areas. It then writes the analgesia methods, which are not kept in the context.
void writeMethods(DemoContext& context) {
    // Local and surface anaesthesia may be given without an anaesthetist.
    const std::pair<const char16_t*, bool> methods[] = {
        {u"全身麻醉", true},         {u"椎管内麻醉", true},   {u"硬膜外麻醉", true},
        {u"蛛网膜下腔麻醉", true},   {u"腰硬联合麻醉", true}, {u"神经阻滞麻醉", true},
        {u"静脉麻醉", true},         {u"局部浸润麻醉", false}, {u"表面麻醉", false},
        {u"全麻复合硬膜外麻醉", true}};
    RowWriter rows(context.db, "BM_MZZD00", {"MZBH00", "MZMC00", "PYSM00", "WBSM00", "YSSFBT", "YXBZ00"});
    int no = 0;
    for (const auto& [name, needsAnaesthetist] : methods) {
        // Codes are two-digit zero-padded positions, 01 to 10, so they sort as text in list order.
        const QString code = QStringLiteral("%1").arg(++no, 2, 10, QChar(u'0'));
        const QString text = QString::fromUtf16(name);
        rows.write({code, text, pinyinInitials(text), wubiInitials(text),
                    needsAnaesthetist ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1")});
        context.anaesthesiaMethods.push_back({code, text});
    }

    RowWriter analgesia(context.db, "BM_JJZTZD", {"ZTBH00", "ZTMC00", "YXBZ00"});
    const QStringList analgesiaNames = {QStringLiteral("静脉自控镇痛"), QStringLiteral("硬膜外自控镇痛"),
                                        QStringLiteral("神经阻滞镇痛")};
    for (int i = 0; i < analgesiaNames.size(); ++i)
        analgesia.write({QString::number(i + 1), analgesiaNames[i], QStringLiteral("1")});
}

// Writes the fixed common diagnoses, then 150 composed ones for each scale unit above 1. Each goes
// to XT_ICD900 and to context.diagnoses in the same order; e.g. scale 3 adds composedDiagnosis(0)
// through composedDiagnosis(299).
void writeDiagnoses(DemoContext& context) {
    RowWriter rows(context.db, "XT_ICD900", {"ICD900", "JBMC00", "PYSM00", "WBSM00", "SFCRB0"});
    auto add = [&](const DiagnosisTerm& term) {
        rows.write({term.code, term.name, pinyinInitials(term.name), wubiInitials(term.name), QStringLiteral("0")});
        context.diagnoses.push_back({term.code, term.name});
    };
    for (const auto& term : commonDiagnoses()) add(term);
    const int composed = 150 * (context.options.scale - 1);
    for (int n = 0; n < composed; ++n) add(composedDiagnosis(n));
}

}  // namespace

// Order matters here where a writer reads the context: the room entries need context.theatres,
// while the methods and diagnoses only add to it.
void writeDictionaries(DemoContext& context) {
    writeGeneralDictionary(context);
    writeSmallTables(context);
    writeNeighbourDictionaries(context);
    writeMethods(context);
    writeDiagnoses(context);
}

}  // namespace schema::demo
