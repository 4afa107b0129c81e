// The module's menu actions: which form each one opens. It lives above the
// framework and the business folders because it names every form; the
// framework's catalogue form reads it through CatalogueActions().

#include "module/charging/Sscfhj/UnitSS_Sscfhj_new.h"
#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"
#include "module/framework/FormPreparation.h"
#include "module/framework/UnitAction_SS_TALO.h"
#include "module/printing/GridPrinting.h"
#include "module/printing/Zdybb/UnitSS_Zdybb.h"
#include "module/surgery/Mzap/UnitSS_Mzap.h"
#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"
#include "module/surgery/Ssap/UnitSS_Ssap.h"
#include "module/surgery/Sscx/UnitSS_Sscx.h"
#include "module/surgery/Sskb/UnitSS_SSKB.h"
#include "module/surgery/Sssh/UnitSS_Sssh.h"
#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"
#include "module/surgery/Ssxxll/UnitSS_SSXXLL.h"
#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

namespace {

using A = CatalogueAction;

// Forms not built yet have a null factory: their actions answer
// ReportNotImplemented until the form lands and its factory is filled in.
// The host keeps a copy of names, categories, captions and visibility
// (host/ActionCatalogue.cpp); a host test checks that both agree.
const std::vector<CatalogueAction> kActions = {
    // Actions with a form.
    {"ACT_SS_SSSQ", "手术管理", "手术申请", A::OpenForm, "TfrmSS_Sssq_Edit", &MakeForm<TfrmSS_Sssq_Edit>, nullptr,
     true},
    {"ACT_SS_SSSH", "手术管理", "手术审核", A::OpenForm, "TfrmSS_Sssh", &MakeForm<TfrmSS_Sssh>, nullptr, true},
    {"ACT_SS_SSAP", "手术管理", "手术安排", A::OpenForm, "TfrmSS_Ssap", &MakeForm<TfrmSS_Ssap>, nullptr, true},
    {"ACT_SS_MZAP", "手术管理", "麻醉安排", A::OpenForm, "TfrmSS_Mzap", &MakeForm<TfrmSS_Mzap>, nullptr, true},
    {"ACT_SS_SHDJ", "手术管理", "术后登记", A::OpenForm, "TfrmSS_Shdj_Edit", &MakeForm<TfrmSs_Shdj_Edit>, nullptr,
     true},
    {"ACT_SS_SSXXWH", "手术管理", "手术信息维护", A::OpenForm, "TFrmSS_SSXXWH", &MakeForm<TFrmSS_SSXXWH>, nullptr,
     true},
    {"ACT_SS_SSKB", "手术管理", "手术看板", A::OpenForm, "TfrmSS_SSKB", &MakeForm<TfrmSS_SSKB>, nullptr, true},
    {"ACT_SS_TALO_SSXXLL", "手术管理", "病人手术信息浏览", A::OpenForm, "TfrmSS_SSXXLL", &MakeForm<TfrmSS_SSXXLL>,
     nullptr, true},
    {"ACT_SS_SSGCJL", "手术管理", "手术过程记录", A::OpenForm, "TfrmSS_Ssgcjl", nullptr, nullptr, true},
    {"ACT_SS_MZGCJL", "手术管理", "麻醉过程记录", A::OpenForm, "TfrmSS_Mzgcjl", nullptr, nullptr, true},
    {"ACT_SS_GZZL", "手术管理", "手术工作质量", A::OpenForm, "TfrmSS_Ssgzzl", nullptr, nullptr, true},
    {"ACT_SS_SSHLJL", "手术管理", "手术护理记录", A::OpenForm, "TfrmSS_Sshljl", nullptr, nullptr, true},
    {"ACT_SS_SSJJD", "手术管理", "ACT_SS_SSJJD", A::OpenForm, "TfrmSS_SSJJD", nullptr, nullptr, true},
    {"ACT_SS_SSCX", "手术管理", "手术撤销", A::OpenForm, "TfrmSS_Sscx", &MakeForm<TfrmSS_Sscx>, nullptr, true},
    {"ACT_SS_GH", "手术管理", "挂号", A::OpenForm, "TfrmSS_GH", nullptr, nullptr, true},
    {"ACT_SS_SSFYHJ", "费用管理", "手术费用划价", A::OpenForm, "TfrmSS_SSFYHJ", &MakeForm<TfrmSS_SSFYHJ>,
     "手术费用划价", true},
    {"ACT_SS_MZFYHJ", "费用管理", "麻醉费用划价", A::OpenForm, "TfrmSS_SSFYHJ", &MakeForm<TfrmSS_SSFYHJ>,
     "麻醉费用划价", true},
    {"ACT_SS_SSCFHJ", "费用管理", "手术处方划价", A::OpenForm, "TfrmSS_Sscfhj_new",
     &MakeForm<TfrmSS_Sscfhj_new>, "手术处方划价", true},
    {"ACT_SS_MZCFHJ", "费用管理", "麻醉处方划价", A::OpenForm, "TfrmSS_Sscfhj_new",
     &MakeForm<TfrmSS_Sscfhj_new>, "麻醉处方划价", true},
    {"ACT_SS_LSCFHJ", "费用管理", "非手术零散处方", A::OpenForm, "TfrmSS_Sscfhj_new",
     &MakeForm<TfrmSS_Sscfhj_new>, "非手术零散处方", true},
    {"ACT_SS_SQSSQCYPZB", "药品/器材管理", "手术器材/药品准备(&Y)", A::OpenForm, "TfrmSS_SQSSQCYPZB", nullptr, nullptr,
     false},
    {"ACT_SS_SQMZQCYPZB", "药品/器材管理", "麻醉器材/药品准备", A::OpenForm, "TfrmSS_SQSSQCYPZB", nullptr, nullptr,
     false},
    {"ACT_SS_SHSSQCQL", "药品/器材管理", "术后手术器材清理", A::OpenForm, "TfrmSS_Shssqcql", nullptr, nullptr, false},
    {"ACT_SS_SHMZQCQL", "药品/器材管理", "术后麻醉器材清理", A::OpenForm, "TfrmSS_Shssqcql", nullptr, nullptr, false},
    {"ACT_SS_JYSQ", "药品/器材管理", "借药申请", A::OpenForm, "TfrmSS_Jysqwh", nullptr, nullptr, false},
    {"ACT_SS_LYSQ", "药品/器材管理", "领药申请", A::OpenForm, "TfrmSS_Lysqwh", nullptr, nullptr, true},
    {"ACT_SS_YPJYSQ", "药品/器材管理", "借药申请", A::OpenForm, "TfrmBQ_JYSQWH", nullptr, nullptr, true},
    {"ACT_SS_GYWPSL", "药品/器材管理", "供应室物品申领", A::OpenForm, "TfrmGY_WPLYDJ", nullptr, nullptr, true},
    {"ACT_SS_WPSLCX", "查询", "ACT_SS_WPSLCX", A::OpenForm, "TfrmGY_LYWPCX", nullptr, nullptr, true},
    {"ACT_SS_YZZXQR", "手术管理", "医嘱执行确认", A::OpenForm, "TfrmSS_YZZXQR", nullptr, nullptr, true},
    {"SS_U_SSXGYZ", "手术管理", "手术相关医嘱", A::OpenForm, "TFrmSS_XGYZZX", nullptr, nullptr, true},
    {"ACT_SS_ZDYBB", "查询", "自定义报表", A::OpenForm, "TfrmSS_Zdybb", &MakeForm<TfrmSS_Zdybb>, nullptr, true},

    // Actions whose handler only reports that they are not implemented.
    {"ACT_SS_SSCXSQ", "费用管理", "手术费用冲销申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_SSTYSQ", "费用管理", "手术处方退药申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_MZCXSQ", "费用管理", "麻醉费用冲销申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_MZTYSQ", "费用管理", "麻醉处方退药申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_SSYZFYCX", "费用管理", "手术医嘱费用冲销", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_CJYZZX", "手术管理", "采集医嘱执行", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_YJTF", "费用管理", "退费申请(&T)", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_CLJYSQ", "药品/器材管理", "材料借用申请", A::NotImplemented, nullptr, nullptr, nullptr, false},
    {"ACT_SS_CLLYSQ", "药品/器材管理", "材料领用申请", A::NotImplemented, nullptr, nullptr, nullptr, false},
    {"ACT_SS_XMWH", "维护", "项目维护", A::NotImplemented, nullptr, nullptr, nullptr, true},

    // Actions of the host's menu structure that have no handler in the module.
    {"SS_W_CD", "窗口", "重叠", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_W_PP", "窗口", "平铺", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_W_CloseAllWins", "窗口", "关闭所有子窗口", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_H_XTBZ", "帮助", "帮助", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_H_About", "帮助", "关于...", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSTZD", "查询", "手术通知单", A::NoHandler, nullptr, nullptr, nullptr, false},
    {"SS_Q_YWCX", "查询", "手术业务查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSJCX", "查询", "手术间占用查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRXXCX", "查询", "住院病人信息查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_CXSSCX", "查询", "临时撤销手术查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSSSQK", "查询", "全院(科室)手术情况", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSKSGZL", "查询", "手术科室工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSYSGZL", "查询", "手术医生工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSHSGZL", "查询", "手术护士工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSSRTJ", "查询", "科室收入统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRFYCX", "查询", "病人费用查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSYYTJ", "查询", "科室用药统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_TFTYCX", "查询", "退费/退药查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRYYCX", "查询", "病人用药查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_MZKSGZL", "查询", "麻醉科室工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_MZYSGZL", "查询", "麻醉医生工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSSFXMTJ", "查询", "科室收费项目统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_YGSFXMTJ", "查询", "员工收费项目统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_YGCSJETJ", "查询", "员工创收金额统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_JYJGCX", "查询", "检验结果查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRFYALL", "查询", "病人所有费用查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSYSYYTJ", "查询", "科室医生用药统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_LISCXJK", "查询", "LIS查询接口", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_SSTZDWH", "维护", "手术台维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_ZDZDWH", "维护", "诊断字典别名维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_SSZDWH", "维护", "手术字典维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_HLQCWH", "维护", "手术护理器材维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_MZZDWH", "维护", "麻醉方法字典维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_JLMBWH", "维护", "记录类模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_QCMBWH", "维护", "器材类模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_SSZDDR", "维护", "手术字典导入", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_MBLBWH", "维护", "模板类别维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_FYMBWH", "维护", "费用类模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_HLXMWH", "维护", "手术护理项目维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_READKSET", "维护", "读卡设置", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_GRYZMBWH", "维护", "个人医嘱模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_KSYZMBWH", "维护", "科室医嘱模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_QYYZMBWH", "维护", "全院医嘱模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_JJZTZDWH", "维护", "急救镇痛字典维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_U_SSMZXX", "业务", "手术麻醉信息", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_U_SSYZWH", "业务", "手术医嘱管理", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_U_SSLSCFTF", "业务", "手术医嘱零散处方管理", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"ACT_SS_LSCFTYSQ", "业务", "非手术零散处方退药", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"actWPHSSQ", "业务", "供应室物品回收申请", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"ACT_SS_360CX", "业务", "ACT_SS_360CX", A::NoHandler, nullptr, nullptr, nullptr, true},
};

}  // namespace

// Answers the whole table in its written order. Entries of kind OpenForm name a form class, and
// they carry a MakeForm factory once the form is built. Some entries share a form class and differ
// in the text that follows the factory: TfrmSS_SSFYHJ serves two actions and TfrmSS_Sscfhj_new
// serves three. NotImplemented and NoHandler entries carry no form class, factory or text. The
// last flag differs between entries; for instance, several 药品/器材管理 entries have it false.
const std::vector<CatalogueAction>& CatalogueActions() {
    // Read before any form of the catalogue is made: from then on every form
    // offers its lists for printing.
    static const bool gridsPrint = (AddFormPreparationStep(&OfferGridPrinting), true);
    // gridsPrint is a function-local static, so its initializer, and with it the
    // AddFormPreparationStep call, runs only on the first call, once even when threads race. The
    // comma expression exists only to give the static a value. The cast keeps the otherwise unread
    // variable from drawing an unused-variable warning.
    static_cast<void>(gridsPrint);
    // The vector is const and never changes, so callers may keep this reference and pointers into
    // it.
    return kActions;
}
