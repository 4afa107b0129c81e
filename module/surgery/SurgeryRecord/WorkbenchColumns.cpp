/*
 * Builds the column definitions of the surgery workbench's grid. Each entry pairs a field name
 * with its header text and a width. The list's order is the order the grid shows. Two headers
 * repeat over different fields: "台次" over SSTC00 and SSTCZF, and "手术状态" over SSZTMC and SSZT00.
 * Only the field name tells such columns apart.
 */
#include "module/surgery/SurgeryRecord/WorkbenchColumns.h"

#include "platform/ui/GridColumns.h"

using platform::ui::Column;

// A new list is built on every call, so a caller may hide, reorder or resize columns in its copy
// without affecting another grid that uses the same definitions.
QList<platform::ui::GridColumnDef> WorkbenchColumns() {
    return {Column("XZ0000", "选择", 36),          Column("YYRQSJ", "预约时间", 135),
            Column("SQRQSJ", "申请时间", 135),     Column("BRLB00", "门诊/住院", 60),
            Column("ZYHGHH", "住院号/挂号号", 90), Column("XM0000", "姓名", 60),
            Column("XB0000", "性别", 35),          Column("NL0000", "年龄", 40),
            Column("SQBQMC", "病区", 80),          Column("SQCWH0", "申请床号", 55),
            Column("RYCWH0", "床号", 40),          Column("SQKSMC", "申请科室", 80),
            Column("SSYSXM", "手术医生", 70),      Column("GLDJMC", "隔离标志", 55),
            Column("GRQK00", "感染情况", 70),      Column("CRBXX1", "传染病信息", 90),
            Column("PSJG00", "皮试结果", 60),      Column("HSJYJG", "核酸检测结果", 80),
            Column("SSMC00", "申请手术名称", 160), Column("SSSSMC", "实施手术名称", 160),
            Column("SSJH00", "手术间", 50),        Column("SSZTMC", "手术状态", 60),
            Column("SSJXMC", "手术进行状态", 80),  Column("SSTC00", "台次", 40),
            Column("SSTCZF", "台次", 40),          Column("JZBZMC", "手术类型", 60),
            Column("MZMC00", "麻醉方法", 90),      Column("MZYSX0", "麻醉医生", 70),
            Column("SSKSMC", "执行科室", 80),      Column("MZKSMC", "麻醉科室", 80),
            Column("MZAPMC", "麻醉安排", 60),      Column("BWMC00", "手术部位", 70),
            Column("SSZSXM", "手术助手", 90),      Column("TSHSX1", "第一台上护士", 80),
            Column("XHHSX1", "第一巡回护士", 80),  Column("TSHSX2", "第二台上护士", 80),
            Column("XHHSX2", "第二巡回护士", 80),  Column("SSDJMC", "手术等级", 60),
            Column("SSDH00", "手术单号", 70),      Column("TZDDY0", "打印", 35),
            Column("SSZT00", "手术状态", 35),      Column("SQYSXM", "申请医生", 70),
            Column("BZ0000", "备注信息", 120),     Column("SFTSMC", "特殊", 40),
            Column("ZDLSXM", "指导老师", 70),      Column("HDRQSJ", "病区提交时间", 135),
            Column("CXYXM0", "撤消操作员", 70),    Column("CXKSMC", "撤消操作科室", 80),
            Column("CXRQ00", "撤消日期", 75),      Column("CXSJ00", "撤消时间", 65)};
}
