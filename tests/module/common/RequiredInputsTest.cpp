/*
 * Checks CheckRequiredInputs on a form whose name and child controls match an INI file the fixture
 * writes in GBK to the session folder. The form's OBJECT-CAPTION section gives each control, by
 * upper-cased object name, a caption, and its EMPTY section marks each caption N when it must be
 * filled or Y when it may stay empty. The result lists the captions of empty required controls in
 * form order, each after a space and joined by commas, and the first of them gets the focus if it
 * is enabled.
 */
#include "CommonSessionFixture.h"

#include "module/common/RequiredInputs.h"
#include "platform/text/Gbk.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

namespace {

class RequiredInputs : public CommonSessionFixture {
protected:
    RequiredInputs() {
        // The object name must match the section names in kIni, and the order children are added
        // is the order their captions are listed in.
        form.setObjectName(QStringLiteral("frmSS_SSAP"));
        edtRoom = add<QLineEdit>("edtRoom");
        cmbGrade = add<QComboBox>("cmbGrade");
        cmbIncision = add<QComboBox>("cmbIncision");
        cmbIncision->setEditable(true);
        edtRemark = add<QLineEdit>("edtRemark");
    }
    template <class W>
    W* add(const char* name) {
        auto* widget = new W(&form);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    void writeIni(const char* utf8) {
        QFile file(folder.filePath(QStringLiteral("ssmzsetfocus.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(platform::text::utf8ToGbk(utf8)));
    }

    QWidget form;
    QLineEdit* edtRoom;
    QComboBox* cmbGrade;
    QComboBox* cmbIncision;
    QLineEdit* edtRemark;
};

constexpr const char* kIni =
    "[frmSS_SSAPOBJECT-CAPTION]\r\n"
    "EDTROOM=手术间\r\n"
    "CMBGRADE=手术等级\r\n"
    "CMBINCISION=切口等级\r\n"
    "EDTREMARK=备注\r\n"
    "[frmSS_SSAPEMPTY]\r\n"
    "手术间=N\r\n"
    "手术等级=N\r\n"
    "切口等级=N\r\n"
    "备注=Y\r\n";

TEST_F(RequiredInputs, EmptyRequiredControlsAreListedInFormOrder) {
    writeIni(kIni);
    edtRoom->setText(QStringLiteral("   "));
    cmbIncision->setEditText(QString());
    EXPECT_EQ(CheckRequiredInputs(form), QStringLiteral(" 手术间, 手术等级, 切口等级"));

    edtRoom->setText(QStringLiteral("3"));
    // Adding an item gives the non-editable combo box a current text, so it stops counting as
    // empty.
    cmbGrade->addItem(QStringLiteral("三级"));
    cmbIncision->setEditText(QStringLiteral("I"));
    EXPECT_EQ(CheckRequiredInputs(form), QString());
}

TEST_F(RequiredInputs, TheFirstMissingControlGetsTheFocusWhenEnabled) {
    writeIni(kIni);
    form.show();
    form.activateWindow();
    edtRoom->setText(QStringLiteral("3"));
    cmbGrade->setEnabled(false);
    EXPECT_EQ(CheckRequiredInputs(form), QStringLiteral(" 手术等级, 切口等级"));
    EXPECT_NE(form.focusWidget(), cmbGrade);
    cmbGrade->setEnabled(true);
    CheckRequiredInputs(form);
    EXPECT_EQ(form.focusWidget(), cmbGrade);
}

TEST_F(RequiredInputs, NoFileOrNoSectionsMeansNothingIsRequired) {
    EXPECT_EQ(CheckRequiredInputs(form), QString());
    writeIni("[frmOtherOBJECT-CAPTION]\nEDTROOM=手术间\n[frmOtherEMPTY]\n手术间=N\n");
    EXPECT_EQ(CheckRequiredInputs(form), QString());
}

}  // namespace
