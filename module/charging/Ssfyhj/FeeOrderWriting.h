#pragma once

#include "module/charging/Ssfyhj/FeeContext.h"
#include "module/charging/Ssfyhj/FeeOrderList.h"
#include "module/framework/Writing/Outcome.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <functional>

// The writing steps of fee orders and their lines: new orders, new lines,
// saved and deleted lines, deleted orders and the self-pay flag. Each step is
// one transaction: after any refusal or failure nothing of it stays written.
// Orders are made through SP_YJ_YJSQWH and lines through SP_YJ_YWJJCZ, never
// written directly. After new lines the insurance cost-control link decides
// whether they stay.

// A condition the item selection dialogs append to their list, with its
// values bound (see module/common/ItemSelection/SelectItems.h).
struct ItemCondition {
    QString sql;
    platform::db::Params params;
};

// Treatment items at the patient's charge level; where the hospital's
// branches are kept apart, only items not limited to other branches.
// The list with materials has no charge level: there only the branch rule.
ItemCondition TreatmentItemCondition(const PricingSurgery& surgery, const FeeSettings& settings);
// The same for charge items.
ItemCondition ChargeItemCondition(const PricingSurgery& surgery);

// The checks the new-order steps run per item; each may ask the user. Unset:
// CheckNoEscortRestriction and CheckRegistrationCategoryItem of
// module/charging/PricingCommon/PricingChecks.h. Tests put their own.
struct NewOrderChecks {
    // The no-escort restriction of a treatment or charge item.
    std::function<writing::Check(qint64 item)> noEscort;
    // The registration category's allowed items, for the item a new order is
    // made with.
    std::function<writing::Check(qint64 item)> registrationCategory;
};

// What a new-order step answers: the outcome and the order that took the lines.
struct NewOrderResult {
    writing::Outcome outcome;
    qint64 order = 0;
};

// New order from treatment items ("诊疗"/"新开").
struct TreatmentOrderRequest {
    PricingSurgery surgery;
    OrderValues entry;
    qint64 focusedOrder = 0;       // when set, the lines go into it
    QList<qint64> treatmentItems;  // the first one makes a new order
    QList<qint64> chargeItems;     // with materials: the charge items chosen
    QString bodySite;              // BWMC00
    QString purpose;               // BQZY00
};

// Reads the answer of SelectTreatmentItems (withMaterials false) or of
// SelectTreatmentItemsWithMaterials (true) into request; false when nothing
// was chosen.
bool ReadTreatmentSelection(const QString& selection, bool withMaterials, TreatmentOrderRequest& request);

// Without materials the charge items mapped to the treatment items
// (XT_ZLSFGX, count SFCS00), with materials the chosen charge items (count
// 1); each becomes a line with the coefficient as its multiple. Refusals:
// "该诊疗项目没对应的收费项目，请重新选择！", "所选项目不能单独申请,请重新选择项目",
// the checks', "出错!" / "定价时发生出错!" with the procedure's text, and a
// cost-control refusal. With quickCharge the form then saves its line grid
// (SaveFeeLines).
NewOrderResult NewOrderFromTreatmentItems(const TreatmentOrderRequest& request, const FeeSession& session,
                                          const FeeSettings& settings, const NewOrderChecks& checks = {});

// New lines from material charge items ("材料").
struct ChargeItemLinesRequest {
    PricingSurgery surgery;
    OrderValues entry;
    qint64 focusedOrder = 0;  // when set, the lines go into it, else into a new order
    QList<qint64> chargeItems;
};

// The notices (CWNR00) of the chosen charge items, one a line; empty when none.
QString ChargeItemNotice(const QList<qint64>& chargeItems);

// Each item a line with the coefficient as its count. Refusal when none is
// found: "该诊疗项目没对应的收费项目，请重新选择或者直接用下面收费项目开！".
NewOrderResult NewLinesFromChargeItems(const ChargeItemLinesRequest& request, const FeeSession& session,
                                       const FeeSettings& settings);

// A charge item and its count, from the charge sheet's "item=count,..." text.
struct ChargePair {
    qint64 chargeItem = 0;
    double count = 0;
};
// The pairs of text; false when a pair is not "number=positive count".
bool ParseChargePairs(const QString& text, QList<ChargePair>& pairs);

// New order by charge items: made with the common treatment item
// (XT_FJGYXMID), each pair a line. "未配置附加公用项目ID, 不能按收费项目开单！"
// without that item.
struct ChargePairOrderRequest {
    PricingSurgery surgery;
    OrderValues entry;
    QString pairs;  // "item=count,..."
};
NewOrderResult NewOrderFromChargePairs(const ChargePairOrderRequest& request, const FeeSession& session,
                                       const FeeSettings& settings, const NewOrderChecks& checks = {});

// New sub-order ("新增子单"): the pairs become lines of the surgery's master
// order (SF_SS_GETZDDJH). A surgery without orders gets a new order by charge
// items with chargeItemOrders, else is refused with
// "系统限制没有医技主单不允许进行收费项目开单，操作终止". Other refusals:
// "本医技单已经被冲销，不能再新增子单" (the focused order is reversed) and
// "主单不存在，请先增加主单" (no order left that can be the master).
struct SubOrderRequest {
    PricingSurgery surgery;
    OrderValues entry;
    qint64 focusedReversal = 0;  // CXDJH0 of the focused order
    QString pairs;               // "item=count,..."
};
NewOrderResult NewSubOrder(const SubOrderRequest& request, const FeeSession& session, const FeeSettings& settings,
                           const NewOrderChecks& checks = {});

// A row of the edited line grid.
struct FeeLineEdit {
    qint64 line = 0;               // ID0000; 0 for a new row
    qint64 chargeItem = 0;         // SFXMID
    QString name;                  // SFXMMC; a row without it is dropped
    QString price;                 // JJJE00
    QString count;                 // SFCS00
    QString coefficient;           // SFXS00
    qint64 stockDetail = 0;        // PBHMXID
    qint64 material = 0;           // YPNM00
    QString batchBarcode;          // PCTXM0
    qint64 packageMaterial = 0;    // BZYPNM
    QString expiry;                // YPSXRQ
    bool packageRequired = false;  // a material that must go into a chosen package
};

// What saving the lines answers; row and column (the grid's field) name
// where the cursor goes after a refusal of the first pass.
struct SaveLinesResult {
    writing::Outcome outcome;
    int row = -1;
    QString column;
};

// "保存": checks every row ("单价不能为空！", "系数不能为空！",
// "请选择“打包”的医保耗材！"), then changes rows with a line number and adds
// the others, then asks cost control. "保存成功！"; a database error
// "保存出错!".
SaveLinesResult SaveFeeLines(qint64 order, const QList<FeeLineEdit>& lines, const PricingSurgery& surgery,
                             const FeeSession& session);

// A selected line to delete.
struct FeeLineKey {
    qint64 line = 0;        // ID0000
    qint64 chargeItem = 0;  // SFXMID
};

// "删除" of lines: asks "您确定要删除选定项目吗？" (several:
// "您确定要一次删除多个项目吗？"); without mappedLinesDeletable a line of the
// order's treatment item is refused with "为所开诊疗项目的收费项目，不允许删除！".
writing::Outcome DeleteFeeLines(qint64 order, const QList<FeeLineKey>& lines, const FeeSettings& settings);

// "删除" of orders: asks as above, then SP_YJ_YJSQWH POPFLAG 3 for each.
writing::Outcome DeleteUnchargedOrders(const QList<FeeOrderRow>& orders, const PricingSurgery& surgery,
                                       const FeeSession& session);

// The self-pay flag ("1"/"0") of an uncharged order. A charged or executed
// order keeps its flag: "修改出错!" with "项目已收费或已执行，不可修改自费标志！".
writing::Outcome SetSelfPay(const FeeOrderRow& order, const QString& value);
