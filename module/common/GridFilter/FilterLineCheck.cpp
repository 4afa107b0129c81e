/*
 * Validates filter lines one by one and stops at the first refusal.
 */
#include "module/common/GridFilter/FilterLineCheck.h"

#include "module/framework/MessageDialogs.h"

bool CheckFilterLines(const FilterLines& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines are numbered from 1 in the messages.
        const QString number = QString::number(i + 1);
        // The field is trimmed, so spaces alone count as empty. The value is not trimmed, so
        // spaces count as a value and skip the question.
        if (lines[i].field.trimmed().isEmpty()) {
            ShowWarning(QStringLiteral("第") + number + QStringLiteral(" 过滤项的<列名>不能为空"));
            return false;
        }
        if (lines[i].value.isEmpty() &&
            !AskYesNo(QStringLiteral("第") + number + QStringLiteral(" 过滤项的<列值>为空，确定继续吗？")))
            return false;
    }
    return true;
}
