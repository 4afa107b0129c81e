#include "module/framework/UnitAction_SS_TALO.h"

#include "module/common/MessageDialogs.h"
#include "module/framework/HostMessages.h"
#include "module/framework/ModuleState.h"
#include "module/printing/Zdybb/UnitSS_Zdybb.h"
#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include <QAction>
#include <QHash>

namespace {

using A = CatalogueAction;

// Forms not built yet have a null factory: their actions answer
// ReportNotImplemented until the form lands and its factory is filled in.
const std::vector<CatalogueAction> kActions = {
    {"ACT_SS_SSSQ", "手术管理", "手术申请", A::OpenForm, "TfrmSS_Sssq_Edit", &MakeForm<TfrmSS_Sssq_Edit>, nullptr, true},
    {"ACT_SS_SSSH", "手术管理", "手术审核", A::OpenForm, "TfrmSS_Sssh", nullptr, nullptr, true},
    {"ACT_SS_SSAP", "手术管理", "手术安排", A::OpenForm, "TfrmSS_Ssap", nullptr, nullptr, true},
    {"ACT_SS_MZAP", "手术管理", "麻醉安排", A::OpenForm, "TfrmSS_Mzap", nullptr, nullptr, true},
    {"ACT_SS_SHDJ", "手术管理", "术后登记", A::OpenForm, "TfrmSS_Shdj_Edit", nullptr, nullptr, true},
    {"ACT_SS_SSXXWH", "手术管理", "手术信息维护", A::OpenForm, "TFrmSS_SSXXWH", nullptr, nullptr, true},
    {"ACT_SS_TALO_SSXXLL", "手术管理", "病人手术信息浏览", A::OpenForm, "TfrmSS_SSXXLL", nullptr, nullptr, true},
    {"ACT_SS_SSGCJL", "手术管理", "手术过程记录", A::OpenForm, "TfrmSS_Ssgcjl", nullptr, nullptr, true},
    {"ACT_SS_MZGCJL", "手术管理", "麻醉过程记录", A::OpenForm, "TfrmSS_Mzgcjl", nullptr, nullptr, true},
    {"ACT_SS_GZZL", "手术管理", "手术工作质量", A::OpenForm, "TfrmSS_Ssgzzl", nullptr, nullptr, true},
    {"ACT_SS_SSHLJL", "手术管理", "手术护理记录", A::OpenForm, "TfrmSS_Sshljl", nullptr, nullptr, true},
    {"ACT_SS_SSJJD", "手术管理", "ACT_SS_SSJJD", A::OpenForm, "TfrmSS_SSJJD", nullptr, nullptr, true},
    {"ACT_SS_SSCX", "手术管理", "手术撤销", A::OpenForm, "TfrmSS_Sscx", nullptr, nullptr, true},
    {"ACT_SS_GH", "手术管理", "挂号", A::OpenForm, "TfrmSS_GH", nullptr, nullptr, true},
    {"ACT_SS_SSFYHJ", "费用管理", "手术费用划价", A::OpenForm, "TfrmSS_SSFYHJ", nullptr, "手术费用划价", true},
    {"ACT_SS_MZFYHJ", "费用管理", "麻醉费用划价", A::OpenForm, "TfrmSS_SSFYHJ", nullptr, "麻醉费用划价", true},
    {"ACT_SS_SSCFHJ", "费用管理", "手术处方划价", A::OpenForm, "TfrmSS_Sscfhj_new", nullptr, "手术处方划价", true},
    {"ACT_SS_MZCFHJ", "费用管理", "麻醉处方划价", A::OpenForm, "TfrmSS_Sscfhj_new", nullptr, "麻醉处方划价", true},
    {"ACT_SS_LSCFHJ", "费用管理", "非手术零散处方", A::OpenForm, "TfrmSS_Sscfhj_new", nullptr, "非手术零散处方", true},
    {"ACT_SS_SQSSQCYPZB", "药品/器材管理", "手术器材/药品准备(&Y)", A::OpenForm, "TfrmSS_SQSSQCYPZB", nullptr, nullptr, false},
    {"ACT_SS_SQMZQCYPZB", "药品/器材管理", "麻醉器材/药品准备", A::OpenForm, "TfrmSS_SQSSQCYPZB", nullptr, nullptr, false},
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

    {"ACT_SS_SSCXSQ", "", "手术费用冲销申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_SSTYSQ", "", "手术处方退药申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_MZCXSQ", "", "麻醉费用冲销申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_MZTYSQ", "", "麻醉处方退药申请", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_SSYZFYCX", "", "手术医嘱费用冲销", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_CJYZZX", "", "采集医嘱执行", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_YJTF", "", "退费申请(&T)", A::NotImplemented, nullptr, nullptr, nullptr, true},
    {"ACT_SS_CLJYSQ", "", "材料借用申请", A::NotImplemented, nullptr, nullptr, nullptr, false},
    {"ACT_SS_CLLYSQ", "", "材料领用申请", A::NotImplemented, nullptr, nullptr, nullptr, false},
    {"ACT_SS_XMWH", "", "项目维护", A::NotImplemented, nullptr, nullptr, nullptr, true},

    {"SS_W_CD", "", "重叠", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_W_PP", "", "平铺", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_W_CloseAllWins", "", "关闭所有子窗口", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_H_XTBZ", "", "", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_H_About", "", "关于...", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSTZD", "", "手术通知单", A::NoHandler, nullptr, nullptr, nullptr, false},
    {"SS_Q_YWCX", "", "手术业务查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSJCX", "", "手术间占用查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRXXCX", "", "住院病人信息查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_CXSSCX", "", "临时撤销手术查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSSSQK", "", "全院(科室)手术情况", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSKSGZL", "", "手术科室工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSYSGZL", "", "手术医生工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_SSHSGZL", "", "手术护士工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSSRTJ", "", "科室收入统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRFYCX", "", "病人费用查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSYYTJ", "", "科室用药统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_TFTYCX", "", "退费/退药查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRYYCX", "", "病人用药查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_MZKSGZL", "", "麻醉科室工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_MZYSGZL", "", "麻醉医生工作量统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSSFXMTJ", "", "科室收费项目统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_YGSFXMTJ", "", "员工收费项目统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_YGCSJETJ", "", "员工创收金额统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_JYJGCX", "", "检验结果查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_BRFYALL", "", "病人所有费用查询", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_KSYSYYTJ", "", "科室医生用药统计", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_Q_LISCXJK", "", "LIS查询接口", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_SSTZDWH", "", "手术台维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_ZDZDWH", "", "诊断字典别名维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_SSZDWH", "", "手术字典维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_HLQCWH", "", "手术护理器材维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_MZZDWH", "", "麻醉方法字典维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_JLMBWH", "", "记录类模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_QCMBWH", "", "器材类模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_SSZDDR", "", "手术字典导入", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_MBLBWH", "", "模板类别维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_FYMBWH", "", "费用类模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_HLXMWH", "", "手术护理项目维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_READKSET", "", "读卡设置", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_GRYZMBWH", "", "个人医嘱模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_KSYZMBWH", "", "科室医嘱模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_QYYZMBWH", "", "全院医嘱模板维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_S_JJZTZDWH", "", "急救镇痛字典维护", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_U_SSMZXX", "", "手术麻醉信息", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_U_SSYZWH", "", "手术医嘱管理", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"SS_U_SSLSCFTF", "", "手术医嘱零散处方管理", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"ACT_SS_LSCFTYSQ", "", "非手术零散处方退药", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"actWPHSSQ", "", "供应室物品回收申请", A::NoHandler, nullptr, nullptr, nullptr, true},
    {"ACT_SS_360CX", "", "ACT_SS_360CX", A::NoHandler, nullptr, nullptr, nullptr, true},
};

struct FormMaker {
    QString className;
    FormFactory factory;
};

QHash<QString, FormMaker>& registeredMakers() {
    static QHash<QString, FormMaker> makers;
    return makers;
}

FormMaker makerFor(const CatalogueAction& entry) {
    const QString formClass = QString::fromLatin1(entry.formClass);
    const auto registered = registeredMakers().constFind(formClass);
    if (registered != registeredMakers().constEnd()) return *registered;
    if (entry.factory != nullptr) return {formClass, entry.factory};
    return {};
}

}  // namespace

const std::vector<CatalogueAction>& CatalogueActions() { return kActions; }

void RegisterFormFactory(const QString& formClass, const QString& madeClass, FormFactory factory) {
    registeredMakers().insert(formClass, {madeClass, std::move(factory)});
}

void UnregisterFormFactory(const QString& formClass) { registeredMakers().remove(formClass); }

Tfrm_Action_SS_TALO::Tfrm_Action_SS_TALO() {
    setObjectName(QStringLiteral("frm_Action_SS_TALO"));
    ActionListMenu = new QObject(this);
    ActionListMenu->setObjectName(QStringLiteral("ActionListMenu"));
    for (const CatalogueAction& entry : kActions) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), ActionListMenu);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setProperty("category", QString::fromUtf8(entry.category));
        action->setVisible(entry.visible);
        if (entry.kind == CatalogueAction::OpenForm) {
            connect(action, &QAction::triggered, this, Guarded([this, &entry, action] { openForm(entry, *action); }));
        } else if (entry.kind == CatalogueAction::NotImplemented) {
            connect(action, &QAction::triggered, this, Guarded([action] {
                        ReportNotImplemented(action->objectName(), action->text());
                    }));
        }
        entries_.push_back({action, entry.kind != CatalogueAction::NoHandler});
    }
}

bool Tfrm_Action_SS_TALO::ExecuteActionByName(const QString& actionName, const QString& param) {
    QString quotedCaption;
    for (const Entry& entry : entries_) {
        if (entry.action->objectName().compare(actionName, Qt::CaseInsensitive) != 0) continue;
        // The hint carries the parameter to the handler.
        entry.action->setStatusTip(param);
        quotedCaption = QLatin1Char('"') + entry.action->text() + QLatin1Char('"');
        if (entry.hasHandler) {
            entry.action->trigger();
            return true;
        }
        break;
    }
    ShowInfo(ModuleFileName() + QStringLiteral("找不到菜单") + quotedCaption + QStringLiteral("对应的功能模块"));
    RequestCloseActivePage(actionName);
    return false;
}

void Tfrm_Action_SS_TALO::openForm(const CatalogueAction& entry, const QAction& action) {
    const FormMaker maker = makerFor(entry);
    if (!maker.factory) {
        ReportNotImplemented(action.objectName(), action.text());
        return;
    }
    TBaseDLLForm* form =
        FindOrCreateEmbeddedForm(maker.className, maker.factory, nullptr, action.objectName(), action.statusTip());
    if (form == nullptr || entry.businessKind == nullptr) return;
    if (auto* receiver = dynamic_cast<BusinessKindReceiver*>(form))
        receiver->SetBusinessKind(QString::fromUtf8(entry.businessKind));
}
