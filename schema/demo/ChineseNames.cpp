/*
 * Builds a random Chinese personal name from three fixed character tables: one surname, then one
 * given-name character from the male or female table, and with probability 0.7 a second character
 * from the same table. Every choice draws from the caller's DemoRandom, so the same generator
 * state always gives the same name, and each call advances it by three or four draws.
 */
#include "schema/demo/ChineseNames.h"

#include <array>
#include <span>

namespace schema::demo {

namespace {

// Surnames in rough order of frequency; surnames read differently from their
// everyday reading (单, 曾, 解, ...) are left out so the search codes are right.
constexpr std::array<char16_t, 80> kSurnames = {
    u'王', u'李', u'张', u'刘', u'陈', u'杨', u'黄', u'赵', u'吴', u'周', u'徐', u'孙', u'马', u'朱', u'胡', u'郭',
    u'何', u'林', u'罗', u'高', u'郑', u'梁', u'谢', u'宋', u'唐', u'许', u'韩', u'冯', u'邓', u'曹', u'彭', u'萧',
    u'田', u'董', u'潘', u'袁', u'蔡', u'蒋', u'余', u'于', u'杜', u'叶', u'程', u'魏', u'苏', u'吕', u'丁', u'任',
    u'卢', u'姚', u'沈', u'钟', u'姜', u'崔', u'谭', u'陆', u'范', u'汪', u'廖', u'石', u'金', u'韦', u'贾', u'夏',
    u'付', u'方', u'邹', u'熊', u'白', u'孟', u'秦', u'邱', u'侯', u'江', u'尹', u'薛', u'雷', u'龙', u'黎', u'史'};

constexpr std::array<char16_t, 48> kMaleGiven = {
    u'伟', u'强', u'磊', u'军', u'勇', u'杰', u'涛', u'斌', u'超', u'明', u'刚', u'平', u'辉', u'鹏', u'华', u'飞',
    u'鑫', u'波', u'宇', u'浩', u'凯', u'健', u'俊', u'帆', u'帅', u'旭', u'宁', u'龙', u'林', u'建', u'国', u'志',
    u'文', u'海', u'东', u'峰', u'成', u'亮', u'博', u'晨', u'振', u'德', u'福', u'荣', u'永', u'金', u'春', u'生'};

constexpr std::array<char16_t, 48> kFemaleGiven = {
    u'芳', u'娜', u'敏', u'静', u'丽', u'艳', u'娟', u'霞', u'燕', u'玲', u'婷', u'雪', u'慧', u'琳', u'颖', u'倩',
    u'洁', u'梅', u'兰', u'红', u'萍', u'秀', u'英', u'佳', u'莉', u'丹', u'蕾', u'晶', u'月', u'欣', u'怡', u'萱',
    u'琴', u'云', u'凤', u'桂', u'珍', u'玉', u'淑', u'惠', u'美', u'清', u'春', u'华', u'文', u'雅', u'晓', u'思'};

}  // namespace

QString chineseName(DemoRandom& random, bool male) {
    // The table is picked at run time as a span, so one pick call serves either sex.
    const std::span<const char16_t> given = male ? std::span<const char16_t>(kMaleGiven)
                                                 : std::span<const char16_t>(kFemaleGiven);
    QString name(QChar(random.pick(std::span<const char16_t>(kSurnames))));
    name += QChar(random.pick(given));
    // The second character is an independent pick and may equal the first; a roll below 0.7 gives
    // a three-character name, otherwise two.
    if (random.chance(0.7)) name += QChar(random.pick(given));
    return name;
}

}  // namespace schema::demo
