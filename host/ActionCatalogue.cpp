/*
 * Builds, once, the host's copy of the module's menu actions, each with a category, a caption and
 * a visibility, and then marks as built those whose names appear in a fixed list. Callers reach
 * the entries through one shared static list, found by name without case. Two helpers turn a
 * caption's '&' accelerator marks into either the text a user reads or a plain title.
 */
#include "host/ActionCatalogue.h"

#include <QRegularExpression>
#include <QStringList>

namespace host {

namespace {

std::vector<MenuAction> buildActions()
{
    // These category names are shared by the entries below, and each entry names one of them as
    // its menu category.
    const QString surgery = QStringLiteral("手术管理");
    const QString fees = QStringLiteral("费用管理");
    const QString materials = QStringLiteral("药品/器材管理");
    const QString queries = QStringLiteral("查询");
    const QString maintenance = QStringLiteral("维护");
    const QString business = QStringLiteral("业务");
    const QString window = QStringLiteral("窗口");
    const QString help = QStringLiteral("帮助");
    // Passing this as the fourth initializer sets MenuAction::visible to false, so those entries
    // stay out of the menu while the rest keep the default of true.
    const bool hidden = false;

    // Each entry is aggregate-initialized as name, category, caption and, optionally, visibility;
    // built stays false here and is set below. The list's order is the menu's order. Captions can
    // repeat under different names, so only the name identifies an action.
    std::vector<MenuAction> actions = {
        // Actions with a form.
        {"ACT_SS_SSSQ", surgery, "手术申请"},
        {"ACT_SS_SSSH", surgery, "手术审核"},
        {"ACT_SS_SSAP", surgery, "手术安排"},
        {"ACT_SS_MZAP", surgery, "麻醉安排"},
        {"ACT_SS_SHDJ", surgery, "术后登记"},
        {"ACT_SS_SSXXWH", surgery, "手术信息维护"},
        {"ACT_SS_SSKB", surgery, "手术看板"},
        {"ACT_SS_TALO_SSXXLL", surgery, "病人手术信息浏览"},
        {"ACT_SS_SSGCJL", surgery, "手术过程记录"},
        {"ACT_SS_MZGCJL", surgery, "麻醉过程记录"},
        {"ACT_SS_GZZL", surgery, "手术工作质量"},
        {"ACT_SS_SSHLJL", surgery, "手术护理记录"},
        {"ACT_SS_SSJJD", surgery, "ACT_SS_SSJJD"},
        {"ACT_SS_SSCX", surgery, "手术撤销"},
        {"ACT_SS_GH", surgery, "挂号"},
        {"ACT_SS_SSFYHJ", fees, "手术费用划价"},
        {"ACT_SS_MZFYHJ", fees, "麻醉费用划价"},
        {"ACT_SS_SSCFHJ", fees, "手术处方划价"},
        {"ACT_SS_MZCFHJ", fees, "麻醉处方划价"},
        {"ACT_SS_LSCFHJ", fees, "非手术零散处方"},
        {"ACT_SS_SQSSQCYPZB", materials, "手术器材/药品准备(&Y)", hidden},
        {"ACT_SS_SQMZQCYPZB", materials, "麻醉器材/药品准备", hidden},
        {"ACT_SS_SHSSQCQL", materials, "术后手术器材清理", hidden},
        {"ACT_SS_SHMZQCQL", materials, "术后麻醉器材清理", hidden},
        {"ACT_SS_JYSQ", materials, "借药申请", hidden},
        {"ACT_SS_LYSQ", materials, "领药申请"},
        {"ACT_SS_YPJYSQ", materials, "借药申请"},
        {"ACT_SS_GYWPSL", materials, "供应室物品申领"},
        {"ACT_SS_WPSLCX", queries, "ACT_SS_WPSLCX"},
        {"ACT_SS_YZZXQR", surgery, "医嘱执行确认"},
        {"SS_U_SSXGYZ", surgery, "手术相关医嘱"},
        {"ACT_SS_ZDYBB", queries, "自定义报表"},
        // Actions the module answers as not implemented.
        {"ACT_SS_SSCXSQ", fees, "手术费用冲销申请"},
        {"ACT_SS_SSTYSQ", fees, "手术处方退药申请"},
        {"ACT_SS_MZCXSQ", fees, "麻醉费用冲销申请"},
        {"ACT_SS_MZTYSQ", fees, "麻醉处方退药申请"},
        {"ACT_SS_SSYZFYCX", fees, "手术医嘱费用冲销"},
        {"ACT_SS_CJYZZX", surgery, "采集医嘱执行"},
        {"ACT_SS_YJTF", fees, "退费申请(&T)"},
        {"ACT_SS_CLJYSQ", materials, "材料借用申请", hidden},
        {"ACT_SS_CLLYSQ", materials, "材料领用申请", hidden},
        {"ACT_SS_XMWH", maintenance, "项目维护"},
        // Actions of the menu structure that have no function in the module.
        {"SS_W_CD", window, "重叠"},
        {"SS_W_PP", window, "平铺"},
        {"SS_W_CloseAllWins", window, "关闭所有子窗口"},
        {"SS_H_XTBZ", help, "帮助"},
        {"SS_H_About", help, "关于..."},
        {"SS_Q_SSTZD", queries, "手术通知单", hidden},
        {"SS_Q_YWCX", queries, "手术业务查询"},
        {"SS_Q_SSJCX", queries, "手术间占用查询"},
        {"SS_Q_BRXXCX", queries, "住院病人信息查询"},
        {"SS_Q_CXSSCX", queries, "临时撤销手术查询"},
        {"SS_Q_KSSSQK", queries, "全院(科室)手术情况"},
        {"SS_Q_SSKSGZL", queries, "手术科室工作量统计"},
        {"SS_Q_SSYSGZL", queries, "手术医生工作量统计"},
        {"SS_Q_SSHSGZL", queries, "手术护士工作量统计"},
        {"SS_Q_KSSRTJ", queries, "科室收入统计"},
        {"SS_Q_BRFYCX", queries, "病人费用查询"},
        {"SS_Q_KSYYTJ", queries, "科室用药统计"},
        {"SS_Q_TFTYCX", queries, "退费/退药查询"},
        {"SS_Q_BRYYCX", queries, "病人用药查询"},
        {"SS_Q_MZKSGZL", queries, "麻醉科室工作量统计"},
        {"SS_Q_MZYSGZL", queries, "麻醉医生工作量统计"},
        {"SS_Q_KSSFXMTJ", queries, "科室收费项目统计"},
        {"SS_Q_YGSFXMTJ", queries, "员工收费项目统计"},
        {"SS_Q_YGCSJETJ", queries, "员工创收金额统计"},
        {"SS_Q_JYJGCX", queries, "检验结果查询"},
        {"SS_Q_BRFYALL", queries, "病人所有费用查询"},
        {"SS_Q_KSYSYYTJ", queries, "科室医生用药统计"},
        {"SS_Q_LISCXJK", queries, "LIS查询接口"},
        {"SS_S_SSTZDWH", maintenance, "手术台维护"},
        {"SS_S_ZDZDWH", maintenance, "诊断字典别名维护"},
        {"SS_S_SSZDWH", maintenance, "手术字典维护"},
        {"SS_S_HLQCWH", maintenance, "手术护理器材维护"},
        {"SS_S_MZZDWH", maintenance, "麻醉方法字典维护"},
        {"SS_S_JLMBWH", maintenance, "记录类模板维护"},
        {"SS_S_QCMBWH", maintenance, "器材类模板维护"},
        {"SS_S_SSZDDR", maintenance, "手术字典导入"},
        {"SS_S_MBLBWH", maintenance, "模板类别维护"},
        {"SS_S_FYMBWH", maintenance, "费用类模板维护"},
        {"SS_S_HLXMWH", maintenance, "手术护理项目维护"},
        {"SS_S_READKSET", maintenance, "读卡设置"},
        {"SS_S_GRYZMBWH", maintenance, "个人医嘱模板维护"},
        {"SS_S_KSYZMBWH", maintenance, "科室医嘱模板维护"},
        {"SS_S_QYYZMBWH", maintenance, "全院医嘱模板维护"},
        {"SS_S_JJZTZDWH", maintenance, "急救镇痛字典维护"},
        {"SS_U_SSMZXX", business, "手术麻醉信息"},
        {"SS_U_SSYZWH", business, "手术医嘱管理"},
        {"SS_U_SSLSCFTF", business, "手术医嘱零散处方管理"},
        {"ACT_SS_LSCFTYSQ", business, "非手术零散处方退药"},
        {"actWPHSSQ", business, "供应室物品回收申请"},
        {"ACT_SS_360CX", business, "ACT_SS_360CX"},
    };
    // The actions whose form the module has built; the menu offers the
    // others disabled.
    const QStringList built = {QStringLiteral("ACT_SS_SSSQ"),        QStringLiteral("ACT_SS_SSSH"),
                               QStringLiteral("ACT_SS_SSAP"),        QStringLiteral("ACT_SS_MZAP"),
                               QStringLiteral("ACT_SS_SSCX"),        QStringLiteral("ACT_SS_ZDYBB"),
                               QStringLiteral("ACT_SS_SHDJ"),        QStringLiteral("ACT_SS_SSXXWH"),
                               QStringLiteral("ACT_SS_TALO_SSXXLL"), QStringLiteral("ACT_SS_SSFYHJ"),
                               QStringLiteral("ACT_SS_MZFYHJ"),      QStringLiteral("ACT_SS_SSCFHJ"),
                               QStringLiteral("ACT_SS_MZCFHJ"),      QStringLiteral("ACT_SS_LSCFHJ"),
                               QStringLiteral("ACT_SS_SSKB")};
    // QStringList::contains compares with case by default, so a name in built must match the
    // entry's spelling exactly.
    for (MenuAction& action : actions)
        action.built = built.contains(action.name);
    return actions;
}

}  // namespace

const std::vector<MenuAction>& moduleActions()
{
    // This is a function-local static, initialized once on the first call and thread-safe since
    // C++11; references and pointers into it stay valid for the rest of the program.
    static const std::vector<MenuAction> actions = buildActions();
    return actions;
}

const MenuAction* findModuleAction(const QString& name)
{
    // A linear scan where the first name equal without case wins: "act_ss_sssq" finds ACT_SS_SSSQ.
    // The result is null when nothing matches.
    for (const MenuAction& action : moduleActions())
        if (action.name.compare(name, Qt::CaseInsensitive) == 0)
            return &action;
    return nullptr;
}

QString captionWithoutMarks(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Tracing "A&&B": at i=1 the next character is '&', so one '&' is appended and i moves to
        // 2, then 'B' follows, giving "A&B". A lone trailing '&' is dropped.
        if (caption[i] == QLatin1Char('&')) {
            // "&&" stands for one '&'; a single '&' marks the accelerator.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

QString plainCaption(const QString& caption)
{
    QString plain = captionWithoutMarks(caption);
    // "(&Y)" leaves "(Y)" behind: a bracketed accelerator letter is dropped whole.
    static const QRegularExpression accelerator(QStringLiteral("\\([A-Za-z0-9-]\\)$"));
    // The bracket is stripped only when the original caption had an '&', so a caption ending in
    // "(B)" with no accelerator keeps it. Tracing "准备(&Y)": the marks are removed to give "准备(Y)",
    // and the end-anchored pattern, which matches one letter, digit or hyphen, removes "(Y)".
    return caption.contains(QLatin1Char('&')) ? plain.remove(accelerator) : plain;
}

}  // namespace host
