/*
 * Checks that initializing a module form configures the code-search edits it holds from the
 * session's search settings and colours. SearchPage places one TInputEditBDE inside the base
 * form's container, and InitializeForm copies the row limit, match mode, field choice and input
 * colour into it. The fixture resets the session afterwards, so the changed settings do not leak
 * into other tests.
 */
#include "../ModuleFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitBaseDLLForm.h"

namespace {

class SearchPage : public TBaseDLLForm {
public:
    SearchPage() {
        edtSurgery = new TInputEditBDE(pnlBaseFormContainer);
        edtSurgery->setObjectName(QStringLiteral("edtSurgery"));
    }
    TInputEditBDE* edtSurgery;
};

class InputEditForm : public ModuleFixture {
protected:
    ~InputEditForm() override { Module().session = SessionContext(); }
};

TEST_F(InputEditForm, FormCreationGivesCodeSearchEditsTheSessionSearchSettings) {
    struct Case {
        SearchSettings settings;
        TPPFX mode;
        TInputFieldIndex field;
    };
    const Case cases[] = {
        {{100, SearchSettings::Anywhere, SearchSettings::Pinyin}, pvQHPP, svPYM},
        {{30, SearchSettings::AtStart, SearchSettings::All}, pvXHPP, svALL},
        {{10, SearchSettings::AtStart, SearchSettings::Code}, pvXHPP, svBM},
        {{50, SearchSettings::Anywhere, SearchSettings::Wubi}, pvQHPP, svWBM},
    };
    Module().session.Colors.inputEdit = QColor(1, 2, 3);
    for (const Case& c : cases) {
        Module().session.Search = c.settings;
        SearchPage page;
        // The edit is made read-only before InitializeForm, so the colour check shows that
        // read-only edits are styled too.
        page.edtSurgery->setReadOnly(true);
        page.InitializeForm();
        EXPECT_EQ(page.edtSurgery->QueryOption.RecordNumber, c.settings.rowLimit);
        EXPECT_EQ(page.edtSurgery->PPFX, c.mode) << c.settings.rowLimit;
        EXPECT_EQ(page.edtSurgery->InputFieldIndex, c.field) << c.settings.rowLimit;
        EXPECT_EQ(page.edtSurgery->palette().color(QPalette::Base), QColor(1, 2, 3))
            << "a code-search edit takes the input colour, even read-only";
    }
}

}  // namespace
