#pragma once

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Types key into a ";" list field (which opens its search box), then picks
// the match of text, as a user adds a name to the list.
inline void AddToListField(QLineEdit* field, TInputEditBDE* search, char key, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, key);
    ASSERT_NE(search->Popup(), nullptr);
    search->Popup()->edtInput->setText(text);
    search->Popup()->ChooseCurrent();
}
