#pragma once

#include "module/charging/FeeDialogs/ChargeSheetText.h"
#include "module/framework/Writing/Outcome.h"
#include "platform/db/Database.h"

#include <QString>

#include <vector>

// Fee templates: a department's named sets of charge items and counts
// (SS_FYMB00 with its lines SS_FYMBMX), saved from an order's fee lines and
// applied to another surgery. The steps, without widgets.

struct FeeTemplateDraft {
    qint64 department = 0;  // KSBH00
    qint64 operatorId = 0;  // CZY000
    QString name;           // trimmed before use
    std::vector<ChargeCount> lines;
};

// The lines' refusal: none, or a line without a positive count.
writing::Check FeeTemplateLinesCheck(const std::vector<ChargeCount>& lines);

// Refuses an empty name, no lines, a line whose count is not positive, or a
// name the department already uses; otherwise writes the header and its
// lines in one transaction. On success the outcome's message carries
// "模板保存成功！".
writing::Outcome SaveFeeTemplate(const FeeTemplateDraft& draft);

// Deletes a template of the department with its lines in one transaction;
// a template that is gone (or another department's) is refused.
writing::Outcome DeleteFeeTemplate(qint64 templateId, qint64 department);

// The department's templates: MBID00, MBMC00, CZYXM0 (operator name),
// CZRQ00, by name.
QString FeeTemplatesSql(qint64 department, platform::db::Params& params);
// A template's lines in order: XH0000, SFXMID, SFXMMC, DW0000, SFSL00.
QString FeeTemplateLinesSql(qint64 templateId, platform::db::Params& params);
// The same lines as pairs; database errors pass to the caller.
std::vector<ChargeCount> FeeTemplateLines(qint64 templateId);

// An order's fee lines (vw_ss_ywjj00, by line number) as item and count
// (SFXS00) pairs; database errors pass to the caller.
std::vector<ChargeCount> OrderFeeLines(qint64 order);
