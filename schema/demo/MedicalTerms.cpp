#include "schema/demo/MedicalTerms.h"

#include <algorithm>
#include <array>

namespace schema::demo {

QString gradeName(int grade) {
    static const std::array<QString, 4> names = {QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大"),
                                                 QStringLiteral("特大")};
    return names[static_cast<std::size_t>(std::clamp(grade, 1, 4) - 1)];
}

const std::vector<SurgeryTerm>& commonSurgeries() {
    static const std::vector<SurgeryTerm> terms = {
        {QStringLiteral("阑尾切除术"), 101, 2, 1200, QStringLiteral("K35.900")},
        {QStringLiteral("腹腔镜阑尾切除术"), 101, 2, 2200, QStringLiteral("K35.900")},
        {QStringLiteral("腹腔镜胆囊切除术"), 101, 3, 2800, QStringLiteral("K80.200")},
        {QStringLiteral("腹股沟疝修补术"), 101, 2, 1500, QStringLiteral("K40.900")},
        {QStringLiteral("甲状腺次全切除术"), 101, 3, 2600, QStringLiteral("E04.900")},
        {QStringLiteral("乳腺肿物切除术"), 101, 1, 800, QStringLiteral("D24.x00")},
        {QStringLiteral("胃大部切除术"), 101, 4, 5200, QStringLiteral("C16.900")},
        {QStringLiteral("结肠癌根治术"), 101, 4, 6800, QStringLiteral("C18.900")},
        {QStringLiteral("肠粘连松解术"), 101, 3, 2400, QStringLiteral("K56.500")},
        {QStringLiteral("体表肿物切除术"), 101, 1, 400, QStringLiteral("T14.100")},
        {QStringLiteral("股骨颈骨折内固定术"), 102, 3, 3600, QStringLiteral("S72.000")},
        {QStringLiteral("人工全髋关节置换术"), 102, 4, 8800, QStringLiteral("M16.900")},
        {QStringLiteral("人工全膝关节置换术"), 102, 4, 8600, QStringLiteral("M17.900")},
        {QStringLiteral("胫腓骨骨折切开复位内固定术"), 102, 3, 3200, QStringLiteral("S82.200")},
        {QStringLiteral("腰椎间盘髓核摘除术"), 102, 3, 4200, QStringLiteral("M51.202")},
        {QStringLiteral("膝关节镜下半月板修整术"), 102, 2, 2600, QStringLiteral("S83.200")},
        {QStringLiteral("骨折内固定物取出术"), 102, 1, 900, QStringLiteral("S72.000")},
        {QStringLiteral("开颅血肿清除术"), 103, 4, 7600, QStringLiteral("S06.500")},
        {QStringLiteral("脑室腹腔分流术"), 103, 3, 4800, QStringLiteral("G91.900")},
        {QStringLiteral("颅骨修补术"), 103, 3, 4400, QStringLiteral("S06.500")},
        {QStringLiteral("慢性硬膜下血肿钻孔引流术"), 103, 2, 2200, QStringLiteral("S06.500")},
        {QStringLiteral("经尿道前列腺电切术"), 104, 3, 3800, QStringLiteral("N40.x00")},
        {QStringLiteral("输尿管镜碎石取石术"), 104, 2, 2900, QStringLiteral("N20.100")},
        {QStringLiteral("经皮肾镜取石术"), 104, 3, 4100, QStringLiteral("N20.000")},
        {QStringLiteral("膀胱镜检查术"), 104, 1, 600, QStringLiteral("N40.x00")},
        {QStringLiteral("冠状动脉旁路移植术"), 105, 4, 18000, QStringLiteral("I25.100")},
        {QStringLiteral("肺叶切除术"), 105, 4, 9600, QStringLiteral("C34.900")},
        {QStringLiteral("胸腔闭式引流术"), 105, 1, 700, QStringLiteral("J93.900")},
        {QStringLiteral("剖宫产术"), 106, 2, 2400, QStringLiteral("O82.900")},
        {QStringLiteral("子宫肌瘤剔除术"), 106, 3, 3100, QStringLiteral("D25.900")},
        {QStringLiteral("全子宫切除术"), 106, 3, 3900, QStringLiteral("D25.900")},
        {QStringLiteral("宫腔镜检查术"), 106, 1, 800, QStringLiteral("D25.900")},
        {QStringLiteral("卵巢囊肿剥除术"), 106, 2, 2500, QStringLiteral("N83.200")},
        {QStringLiteral("白内障超声乳化吸除术"), 107, 2, 3200, QStringLiteral("H25.900")},
        {QStringLiteral("人工晶体植入术"), 107, 2, 2800, QStringLiteral("H25.900")},
        {QStringLiteral("小梁切除术"), 107, 3, 2600, QStringLiteral("H40.900")},
        {QStringLiteral("扁桃体切除术"), 108, 2, 1300, QStringLiteral("J35.000")},
        {QStringLiteral("鼻内镜下鼻窦开放术"), 108, 3, 3400, QStringLiteral("J32.900")},
        {QStringLiteral("声带息肉切除术"), 108, 2, 1600, QStringLiteral("J38.100")},
        {QStringLiteral("清创缝合术"), 0, 1, 300, QStringLiteral("T14.100")},
    };
    return terms;
}

const std::vector<DiagnosisTerm>& commonDiagnoses() {
    static const std::vector<DiagnosisTerm> terms = {
        {QStringLiteral("K35.900"), QStringLiteral("急性阑尾炎")},
        {QStringLiteral("K80.200"), QStringLiteral("胆囊结石")},
        {QStringLiteral("K81.100"), QStringLiteral("慢性胆囊炎")},
        {QStringLiteral("K40.900"), QStringLiteral("腹股沟疝")},
        {QStringLiteral("E04.900"), QStringLiteral("结节性甲状腺肿")},
        {QStringLiteral("D24.x00"), QStringLiteral("乳腺良性肿瘤")},
        {QStringLiteral("C16.900"), QStringLiteral("胃恶性肿瘤")},
        {QStringLiteral("C18.900"), QStringLiteral("结肠恶性肿瘤")},
        {QStringLiteral("K56.500"), QStringLiteral("肠粘连伴梗阻")},
        {QStringLiteral("S72.000"), QStringLiteral("股骨颈骨折")},
        {QStringLiteral("M16.900"), QStringLiteral("髋关节骨关节病")},
        {QStringLiteral("M17.900"), QStringLiteral("膝关节骨关节病")},
        {QStringLiteral("S82.200"), QStringLiteral("胫骨干骨折")},
        {QStringLiteral("M51.202"), QStringLiteral("腰椎间盘突出")},
        {QStringLiteral("S83.200"), QStringLiteral("半月板撕裂")},
        {QStringLiteral("S06.500"), QStringLiteral("创伤性硬膜下血肿")},
        {QStringLiteral("G91.900"), QStringLiteral("脑积水")},
        {QStringLiteral("N40.x00"), QStringLiteral("前列腺增生")},
        {QStringLiteral("N20.100"), QStringLiteral("输尿管结石")},
        {QStringLiteral("N20.000"), QStringLiteral("肾结石")},
        {QStringLiteral("I25.100"), QStringLiteral("冠状动脉粥样硬化性心脏病")},
        {QStringLiteral("C34.900"), QStringLiteral("肺恶性肿瘤")},
        {QStringLiteral("J93.900"), QStringLiteral("气胸")},
        {QStringLiteral("O82.900"), QStringLiteral("剖宫产分娩")},
        {QStringLiteral("D25.900"), QStringLiteral("子宫平滑肌瘤")},
        {QStringLiteral("N83.200"), QStringLiteral("卵巢囊肿")},
        {QStringLiteral("H25.900"), QStringLiteral("老年性白内障")},
        {QStringLiteral("H40.900"), QStringLiteral("青光眼")},
        {QStringLiteral("J35.000"), QStringLiteral("慢性扁桃体炎")},
        {QStringLiteral("J32.900"), QStringLiteral("慢性鼻窦炎")},
        {QStringLiteral("J38.100"), QStringLiteral("声带息肉")},
        {QStringLiteral("T14.100"), QStringLiteral("开放性伤口")},
        {QStringLiteral("I10.x00"), QStringLiteral("高血压")},
        {QStringLiteral("E11.900"), QStringLiteral("2型糖尿病")},
    };
    return terms;
}

namespace {

const std::array<QString, 24> kSites = {
    QStringLiteral("左侧"), QStringLiteral("右侧"), QStringLiteral("双侧"), QStringLiteral("颈部"),
    QStringLiteral("胸壁"), QStringLiteral("腹壁"), QStringLiteral("肝脏"), QStringLiteral("脾脏"),
    QStringLiteral("胰腺"), QStringLiteral("小肠"), QStringLiteral("直肠"), QStringLiteral("肾脏"),
    QStringLiteral("膀胱"), QStringLiteral("尿道"), QStringLiteral("肩关节"), QStringLiteral("肘关节"),
    QStringLiteral("腕关节"), QStringLiteral("踝关节"), QStringLiteral("手指"), QStringLiteral("足部"),
    QStringLiteral("眼睑"), QStringLiteral("鼻腔"), QStringLiteral("咽部"), QStringLiteral("头皮")};

const std::array<QString, 16> kProcedures = {
    QStringLiteral("切除术"), QStringLiteral("修补术"), QStringLiteral("成形术"), QStringLiteral("探查术"),
    QStringLiteral("引流术"), QStringLiteral("活检术"), QStringLiteral("切开复位术"), QStringLiteral("松解术"),
    QStringLiteral("重建术"), QStringLiteral("吻合术"), QStringLiteral("固定术"), QStringLiteral("清创术"),
    QStringLiteral("减压术"), QStringLiteral("肿物切除术"), QStringLiteral("取石术"), QStringLiteral("置管术")};

const std::array<QString, 6> kApproaches = {QString(), QStringLiteral("腹腔镜下"), QStringLiteral("内镜下"),
                                            QStringLiteral("显微镜下"), QStringLiteral("经皮"),
                                            QStringLiteral("机器人辅助")};

const std::array<QString, 12> kDiseases = {
    QStringLiteral("良性肿瘤"), QStringLiteral("恶性肿瘤"), QStringLiteral("囊肿"), QStringLiteral("脓肿"),
    QStringLiteral("损伤"), QStringLiteral("畸形"), QStringLiteral("感染"), QStringLiteral("狭窄"),
    QStringLiteral("结石"), QStringLiteral("出血"), QStringLiteral("异物"), QStringLiteral("息肉")};

// Position n of a mixed-radix count, so every n gives another combination;
// once the combinations run out a running number keeps names apart.
template <std::size_t A, std::size_t B>
QString combined(int n, const std::array<QString, A>& first, const std::array<QString, B>& second) {
    const auto i = static_cast<std::size_t>(n);
    QString text = first[i % A] + second[(i / A) % B];
    if (const std::size_t round = i / (A * B); round > 0) text += QStringLiteral("（%1）").arg(round);
    return text;
}

}  // namespace

SurgeryTerm composedSurgery(int n) {
    const auto approach = kApproaches[static_cast<std::size_t>(n) % kApproaches.size()];
    const int rest = n / static_cast<int>(kApproaches.size());
    const int grade = 1 + n % 4;
    return {approach + combined(rest, kSites, kProcedures), 0, grade, 500.0 + 700.0 * grade + (n % 10) * 50,
            composedDiagnosis(n).code};
}

DiagnosisTerm composedDiagnosis(int n) {
    return {QStringLiteral("Z%1").arg(n, 6, 10, QChar(u'0')), combined(n, kSites, kDiseases)};
}

}  // namespace schema::demo
