#include "module/common/InputEdit/ApplySearchSettings.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/ModuleState.h"

void ApplySearchSettings(QWidget& form) {
    const SearchSettings& settings = Session().Search;
    const QColor& color = Session().Colors.inputEdit;
    for (TInputEditBDE* edit : form.findChildren<TInputEditBDE*>()) {
        edit->QueryOption.RecordNumber = settings.rowLimit;
        // The settings' numbers are those of the edit's match modes and search fields.
        edit->PPFX = static_cast<TPPFX>(settings.matchMode);
        edit->InputFieldIndex = static_cast<TInputFieldIndex>(settings.searchField);
        // Colours are invalid before the first session: the style's own then stays.
        if (color.isValid()) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, color);
            edit->setPalette(palette);
        }
    }
}
