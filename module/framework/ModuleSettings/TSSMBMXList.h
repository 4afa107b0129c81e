#pragma once

#include <QList>
#include <QString>

// One line of a fee template as the fee template functions carry it; a new
// line starts with the values below.
struct TSSMBMXItem {
    int Id = -1;
    double Number1 = -1;
    double Number2 = -1;
    double Number3 = -1;
    double Number4 = 0;
    double Number5 = -1;
    QString Text1;
    QString Text2;
};

// The lines of a fee template. Copying a list replaces every line of the
// target.
struct TSSMBMXList {
    QList<TSSMBMXItem> Items;

    // Number5 of the first line whose Number2 equals number2 and whose
    // Number5 is positive; -1 when none or when number2 is not positive.
    double Number5ForNumber2(double number2) const;
    // Number5 of the first line with a positive Number5; -1 when none.
    double FirstPositiveNumber5() const;
};
