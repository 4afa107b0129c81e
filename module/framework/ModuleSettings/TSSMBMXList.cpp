/*
 * Both lookups walk Items in order and stop at the first match; Number2 is compared with exact
 * double equality.
 */
#include "module/framework/ModuleSettings/TSSMBMXList.h"

double TSSMBMXList::Number5ForNumber2(double number2) const {
    if (number2 <= 0) return -1;
    for (const TSSMBMXItem& item : Items)
        if (item.Number2 == number2 && item.Number5 > 0) return item.Number5;
    return -1;
}

double TSSMBMXList::FirstPositiveNumber5() const {
    for (const TSSMBMXItem& item : Items)
        if (item.Number5 > 0) return item.Number5;
    return -1;
}
