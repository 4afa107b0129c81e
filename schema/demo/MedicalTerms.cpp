/*
 * Supplies the demo's clinical dictionaries: fixed tables of common surgeries and diagnoses, built
 * once on first use, and generated entries for any index. composition(n) maps an index to a body
 * site, a disease and a round suffix. composedSurgery and composedDiagnosis both call it with the
 * same n, so the n-th surgery carries the code that composedDiagnosis(n) produces and names the
 * same site. PatientGroup::includes together with ageOn lets callers check whether a patient of a
 * given sex and age fits a term.
 */
#include "schema/demo/MedicalTerms.h"

#include <algorithm>
#include <array>

namespace schema::demo {

// Sex::Any passes both sexes; a Male group rejects women and a Female group rejects men. Both age
// ends count, so women(20, 45) includes a woman of 45 but not one of 46.
bool PatientGroup::includes(bool male, int age) const {
    if (sex == Sex::Male && !male) return false;
    if (sex == Sex::Female && male) return false;
    return age >= minAge && age <= maxAge;
}

// Compares month and then day instead of day-of-year, so leap years do not shift the birthday.
// Born 2000-06-15: on 2024-06-14 the result is 24 - 1 = 23, and on 2024-06-15 it is 24. A day
// before the birth year gives a negative count.
int ageOn(const QDate& birthDate, const QDate& day) {
    int years = day.year() - birthDate.year();
    if (day.month() < birthDate.month() || (day.month() == birthDate.month() && day.day() < birthDate.day())) --years;
    return years;
}

QString gradeName(int grade) {
    static const std::array<QString, 4> names = {QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大"),
                                                 QStringLiteral("特大")};
    // Clamping keeps the index inside the four names: grade 0 yields the first name and grade 9
    // the last.
    return names[static_cast<std::size_t>(std::clamp(grade, 1, 4) - 1)];
}

namespace {

// Fields are in PatientGroup order: sex, then minimum and maximum age.
PatientGroup anyone(int minAge, int maxAge) { return {Sex::Any, minAge, maxAge}; }
PatientGroup men(int minAge, int maxAge) { return {Sex::Male, minAge, maxAge}; }
PatientGroup women(int minAge, int maxAge) { return {Sex::Female, minAge, maxAge}; }

}  // namespace

// Age ranges are those in which a ward would commonly see the operation:
// no cataract surgery for the young, no caesarean outside child-bearing age.
const std::vector<SurgeryTerm>& commonSurgeries() {
    // Built on the first call and returned by reference afterwards. Fields follow SurgeryTerm
    // order: name, department, grade, price, diagnosis code, patient group, companion. Every
    // diagnosis code used here has an entry in commonDiagnoses, and each non-empty companion is
    // the name of another entry in this table.
    static const std::vector<SurgeryTerm> terms = {
        {QStringLiteral("阑尾切除术"), 101, 2, 1200, QStringLiteral("K35.900"), anyone(5, 85), {}},
        {QStringLiteral("腹腔镜阑尾切除术"), 101, 2, 2200, QStringLiteral("K35.900"), anyone(8, 80), {}},
        {QStringLiteral("腹腔镜胆囊切除术"), 101, 3, 2800, QStringLiteral("K80.200"), anyone(18, 85), {}},
        {QStringLiteral("腹股沟疝修补术"), 101, 2, 1500, QStringLiteral("K40.900"), anyone(1, 90), {}},
        {QStringLiteral("甲状腺次全切除术"), 101, 3, 2600, QStringLiteral("E04.900"), anyone(18, 80), {}},
        {QStringLiteral("乳腺肿物切除术"), 101, 1, 800, QStringLiteral("D24.x00"), women(15, 75), {}},
        {QStringLiteral("胃大部切除术"), 101, 4, 5200, QStringLiteral("C16.900"), anyone(35, 85), {}},
        {QStringLiteral("结肠癌根治术"), 101, 4, 6800, QStringLiteral("C18.900"), anyone(35, 90),
         QStringLiteral("肠粘连松解术")},
        {QStringLiteral("肠粘连松解术"), 101, 3, 2400, QStringLiteral("K56.500"), anyone(18, 90), {}},
        {QStringLiteral("体表肿物切除术"), 101, 1, 400, QStringLiteral("D17.900"), anyone(5, 90), {}},
        {QStringLiteral("清创缝合术"), 101, 1, 300, QStringLiteral("T14.100"), anyone(1, 90), {}},
        {QStringLiteral("股骨颈骨折内固定术"), 102, 3, 3600, QStringLiteral("S72.000"), anyone(18, 90), {}},
        {QStringLiteral("人工全髋关节置换术"), 102, 4, 8800, QStringLiteral("M16.900"), anyone(45, 90), {}},
        {QStringLiteral("人工全膝关节置换术"), 102, 4, 8600, QStringLiteral("M17.900"), anyone(50, 90), {}},
        {QStringLiteral("胫腓骨骨折切开复位内固定术"), 102, 3, 3200, QStringLiteral("S82.200"), anyone(12, 85), {}},
        {QStringLiteral("腰椎间盘髓核摘除术"), 102, 3, 4200, QStringLiteral("M51.202"), anyone(20, 75), {}},
        {QStringLiteral("膝关节镜下半月板修整术"), 102, 2, 2600, QStringLiteral("S83.200"), anyone(14, 65), {}},
        {QStringLiteral("骨折内固定物取出术"), 102, 1, 900, QStringLiteral("S72.000"), anyone(18, 85), {}},
        {QStringLiteral("开颅血肿清除术"), 103, 4, 7600, QStringLiteral("S06.500"), anyone(1, 90), {}},
        {QStringLiteral("脑室腹腔分流术"), 103, 3, 4800, QStringLiteral("G91.900"), anyone(0, 90), {}},
        {QStringLiteral("颅骨修补术"), 103, 3, 4400, QStringLiteral("M95.200"), anyone(1, 85), {}},
        {QStringLiteral("慢性硬膜下血肿钻孔引流术"), 103, 2, 2200, QStringLiteral("I62.000"), anyone(50, 95), {}},
        {QStringLiteral("经尿道前列腺电切术"), 104, 3, 3800, QStringLiteral("N40.x00"), men(50, 95),
         QStringLiteral("膀胱镜检查术")},
        {QStringLiteral("输尿管镜碎石取石术"), 104, 2, 2900, QStringLiteral("N20.100"), anyone(18, 85), {}},
        {QStringLiteral("经皮肾镜取石术"), 104, 3, 4100, QStringLiteral("N20.000"), anyone(18, 85), {}},
        {QStringLiteral("膀胱镜检查术"), 104, 1, 600, QStringLiteral("R31.x00"), anyone(18, 90), {}},
        {QStringLiteral("冠状动脉旁路移植术"), 105, 4, 18000, QStringLiteral("I25.100"), anyone(40, 85), {}},
        {QStringLiteral("肺叶切除术"), 105, 4, 9600, QStringLiteral("C34.900"), anyone(35, 85),
         QStringLiteral("胸腔闭式引流术")},
        {QStringLiteral("胸腔闭式引流术"), 105, 1, 700, QStringLiteral("J93.900"), anyone(15, 90), {}},
        {QStringLiteral("剖宫产术"), 106, 2, 2400, QStringLiteral("O82.900"), women(20, 45), {}},
        {QStringLiteral("子宫肌瘤剔除术"), 106, 3, 3100, QStringLiteral("D25.900"), women(25, 50),
         QStringLiteral("宫腔镜检查术")},
        {QStringLiteral("全子宫切除术"), 106, 3, 3900, QStringLiteral("D25.900"), women(35, 70), {}},
        {QStringLiteral("宫腔镜检查术"), 106, 1, 800, QStringLiteral("N84.000"), women(25, 60), {}},
        {QStringLiteral("卵巢囊肿剥除术"), 106, 2, 2500, QStringLiteral("N83.200"), women(16, 55), {}},
        {QStringLiteral("白内障超声乳化吸除术"), 107, 2, 3200, QStringLiteral("H25.900"), anyone(55, 95),
         QStringLiteral("人工晶体植入术")},
        {QStringLiteral("人工晶体植入术"), 107, 2, 2800, QStringLiteral("H25.900"), anyone(55, 95), {}},
        {QStringLiteral("小梁切除术"), 107, 3, 2600, QStringLiteral("H40.900"), anyone(30, 90), {}},
        {QStringLiteral("扁桃体切除术"), 108, 2, 1300, QStringLiteral("J35.000"), anyone(4, 40), {}},
        {QStringLiteral("鼻内镜下鼻窦开放术"), 108, 3, 3400, QStringLiteral("J32.900"), anyone(14, 75), {}},
        {QStringLiteral("声带息肉切除术"), 108, 2, 1600, QStringLiteral("J38.100"), anyone(18, 75), {}},
    };
    return terms;
}

const std::vector<DiagnosisTerm>& commonDiagnoses() {
    // Holds more codes than the surgeries use: K81.100, I10.x00 and E11.900 belong to no entry in
    // commonSurgeries. No code here begins with "Z", which keeps the composed codes apart from
    // these.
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
        {QStringLiteral("D17.900"), QStringLiteral("脂肪瘤")},
        {QStringLiteral("S72.000"), QStringLiteral("股骨颈骨折")},
        {QStringLiteral("M16.900"), QStringLiteral("髋关节骨关节病")},
        {QStringLiteral("M17.900"), QStringLiteral("膝关节骨关节病")},
        {QStringLiteral("S82.200"), QStringLiteral("胫骨干骨折")},
        {QStringLiteral("M51.202"), QStringLiteral("腰椎间盘突出")},
        {QStringLiteral("S83.200"), QStringLiteral("半月板撕裂")},
        {QStringLiteral("S06.500"), QStringLiteral("创伤性硬膜下血肿")},
        {QStringLiteral("G91.900"), QStringLiteral("脑积水")},
        {QStringLiteral("M95.200"), QStringLiteral("颅骨缺损")},
        {QStringLiteral("I62.000"), QStringLiteral("慢性硬膜下血肿")},
        {QStringLiteral("N40.x00"), QStringLiteral("前列腺增生")},
        {QStringLiteral("N20.100"), QStringLiteral("输尿管结石")},
        {QStringLiteral("N20.000"), QStringLiteral("肾结石")},
        {QStringLiteral("R31.x00"), QStringLiteral("血尿")},
        {QStringLiteral("I25.100"), QStringLiteral("冠状动脉粥样硬化性心脏病")},
        {QStringLiteral("C34.900"), QStringLiteral("肺恶性肿瘤")},
        {QStringLiteral("J93.900"), QStringLiteral("气胸")},
        {QStringLiteral("O82.900"), QStringLiteral("剖宫产分娩")},
        {QStringLiteral("D25.900"), QStringLiteral("子宫平滑肌瘤")},
        {QStringLiteral("N84.000"), QStringLiteral("子宫内膜息肉")},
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

// A body site with the department that operates on it. Its sex becomes the patient group of every
// composed surgery at that site, so sites on one sex's anatomy yield operations for that sex only.
struct Site {
    const char16_t* name;
    int departmentId;
    Sex sex;
};

// There are 24 sites, and each belongs to one of departments 101 to 108. With the 10 diseases this
// gives 240 pairs per round of composition.
const std::array<Site, 24> kSites = {{
    {u"甲状腺", 101, Sex::Any}, {u"肝脏", 101, Sex::Any},   {u"脾脏", 101, Sex::Any},   {u"胰腺", 101, Sex::Any},
    {u"小肠", 101, Sex::Any},   {u"直肠", 101, Sex::Any},   {u"腹壁", 101, Sex::Any},   {u"肩关节", 102, Sex::Any},
    {u"肘关节", 102, Sex::Any}, {u"腕关节", 102, Sex::Any}, {u"踝关节", 102, Sex::Any}, {u"手指", 102, Sex::Any},
    {u"足部", 102, Sex::Any},   {u"头皮", 103, Sex::Any},   {u"肾脏", 104, Sex::Any},   {u"膀胱", 104, Sex::Any},
    {u"阴囊", 104, Sex::Male},  {u"胸壁", 105, Sex::Any},   {u"纵隔", 105, Sex::Any},   {u"子宫", 106, Sex::Female},
    {u"外阴", 106, Sex::Female}, {u"眼睑", 107, Sex::Any},  {u"鼻腔", 108, Sex::Any},   {u"咽部", 108, Sex::Any},
}};

// A disease and the operation that treats it, with that operation's grade.
struct Disease {
    const char16_t* name;
    const char16_t* operation;
    int grade;
};

// The grade gives the composed surgery its grade and most of its price.
const std::array<Disease, 10> kDiseases = {{
    {u"良性肿瘤", u"肿物切除术", 2},
    {u"恶性肿瘤", u"根治性切除术", 4},
    {u"囊肿", u"囊肿切除术", 2},
    {u"脓肿", u"切开引流术", 1},
    {u"损伤", u"修补术", 3},
    {u"畸形", u"矫形术", 3},
    {u"感染", u"清创术", 1},
    {u"瘢痕", u"瘢痕松解术", 2},
    {u"出血", u"止血术", 3},
    {u"异物", u"异物取出术", 1},
}};

// Position n of a mixed-radix count over sites and diseases, so every n
// gives another pair; once the pairs run out a running number keeps names
// apart.
struct Composition {
    const Site& site;
    const Disease& disease;
    // Empty during the first 240 indices; after that it carries the round number in full-width
    // parentheses. site and disease refer to elements of the namespace-scope arrays, which last
    // for the whole program.
    QString suffix;
};

// The site changes with every index, while the disease advances once per 24 indices. For n = 25
// this gives site 1, disease 1 and round 0, with no suffix. For n = 245 it gives site 5 (245 %
// 24), disease 0 ((245 / 24) % 10) and round 1, so the suffix is "（1）".
Composition composition(int n) {
    const auto i = static_cast<std::size_t>(n);
    const std::size_t round = i / (kSites.size() * kDiseases.size());
    return {kSites[i % kSites.size()], kDiseases[(i / kSites.size()) % kDiseases.size()],
            round > 0 ? QStringLiteral("（%1）").arg(round) : QString()};
}

}  // namespace

SurgeryTerm composedSurgery(int n) {
    const Composition c = composition(n);
    const int grade = c.disease.grade;
    // The name is site + operation + suffix, and the composed diagnosis name is site + disease +
    // suffix, so both share the site and the round.
    return {QString::fromUtf16(c.site.name) + QString::fromUtf16(c.disease.operation) + c.suffix,
            c.site.departmentId,
            grade,
            500.0 + 700.0 * grade + (n % 10) * 50,
            composedDiagnosis(n).code,
            {c.site.sex, 18, 90},
            {}};
}

DiagnosisTerm composedDiagnosis(int n) {
    const Composition c = composition(n);
    // Code "Z" followed by n zero-padded to six digits, e.g. n = 25 gives "Z000025". Indices above
    // 999999 simply produce longer codes.
    return {QStringLiteral("Z%1").arg(n, 6, 10, QChar(u'0')),
            QString::fromUtf16(c.site.name) + QString::fromUtf16(c.disease.name) + c.suffix};
}

}  // namespace schema::demo
