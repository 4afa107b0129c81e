// The scheduling panel's look-ups, its drop-downs, the staff lists with
// their one search box, and the keys that move through the fields.

#include "module/surgery/Ssap/UnitSS_Ssap.h"

#include "module/common/CodeCombo.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/LookupPresets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

// Sets up the theatre, infection and method searches and builds one CodeNameListField for each
// staff field. All staff fields share edtStaffSearch. Before each search, beforeSearch points that
// box at doctors or nurses for the field being searched. The method field uses its own search box
// and is also added to staffFields_.
void TfrmSS_Ssap::configureLookups() {
    UseTheatreSearch(*edtSSJH00);
    UseInfectionSearch(*edtGRQK00);
    UseAnaesthesiaMethodSearch(*edtMethodSearch);
    const auto staff = [this](QLineEdit* display, StaffSource source) {
        auto* field =
            new CodeNameListField(*display, *edtStaffSearch, QStringLiteral("ygbh00"), QStringLiteral("zwxm00"), this);
        field->beforeSearch = [source](TInputEditBDE& search) { UseStaffSearch(search, source); };
        staffFields_.push_back(field);
        return field;
    };
    surgeons_ = staff(edtSSYSXM, StaffSource::Doctors);
    assistants_ = staff(edtSSZSXM, StaffSource::Doctors);
    transfusionDoctors_ = staff(edtSXYSXM, StaffSource::Doctors);
    instrumentNurses_ = staff(edtTSHSXM, StaffSource::Nurses);
    circulatingNurses_ = staff(edtGYHSXM, StaffSource::Nurses);
    scrubNurses_ = staff(edtXSHSXM, StaffSource::Nurses);
    anaesthetists_ = staff(edtMZYSXM, StaffSource::Doctors);
    methods_ =
        new CodeNameListField(*edtMZMC00, *edtMethodSearch, QStringLiteral("mzbh00"), QStringLiteral("mzmc00"), this);
    staffFields_.push_back(methods_);
    // One pick gives the theatre's name and its table number.
    connect(edtSSJH00, &TInputEditBDE::rowChosen, this,
            [this] { theatreNumber_ = edtSSJH00->ChosenValue(QStringLiteral("sstbh0")); });
    // Clearing the theatre text also clears the table number, so an emptied theatre does not keep
    // the number of the last pick.
    connect(edtSSJH00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) theatreNumber_.clear();
    });
}

// Fills the five drop-downs, each from a code table with its code and name columns.
void TfrmSS_Ssap::fillChoiceLists() {
    FillCodeCombo(*cmbGLDJMC, QStringLiteral("bm_gldj00"), {}, true, 0, QStringLiteral("gldjbh"),
                  QStringLiteral("gldjmc"));
    FillCodeCombo(*cmbSSKS00, QStringLiteral("vw_bm_ssbm00"), {}, false, -1, QStringLiteral("bmbh00"),
                  QStringLiteral("bmmc00"));
    FillCodeCombo(*cmbSSDJMC, QStringLiteral("bm_ssdj00"), {}, false, -1, QStringLiteral("ssdjbh"),
                  QStringLiteral("ssdjmc"));
    FillCodeCombo(*cmbMZKS00, QStringLiteral("vw_bm_mzbm00"), {}, true, 0, QStringLiteral("bmbh00"),
                  QStringLiteral("bmmc00"));
    FillCodeCombo(*cmbWard, QStringLiteral("vw_bm_bq0000"), {}, true, 0, QStringLiteral("bmbh00"),
                  QStringLiteral("bmmc00"));
}

// Shows the infection text in red when it contains the positive word and in black otherwise.
void TfrmSS_Ssap::showInfectionColour() {
    QPalette palette = edtGRQK00->palette();
    palette.setColor(QPalette::Text, edtGRQK00->text().contains(QStringLiteral("阳性")) ? Qt::red : Qt::black);
    edtGRQK00->setPalette(palette);
}

// Enter and Down go to the next field of the panel, Up to the previous one.
bool TfrmSS_Ssap::moveFocus(QWidget* from, bool forward) {
    QWidget* next = from;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != from
             && !(pnlSchedule->isAncestorOf(next) && next->isEnabled() && next->isVisible()
                  && (next->focusPolicy() & Qt::TabFocus)));
    next->setFocus();
    return true;
}

bool TfrmSS_Ssap::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the date field runs edtSSRQ00Exit under RunGuarded. The focus-out event itself is
    // not consumed and still reaches the base filter.
    if (watched == edtSSRQ00 && event->type() == QEvent::FocusOut) RunGuarded([this] { edtSSRQ00Exit(); });
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* field = qobject_cast<QWidget*>(watched);
    auto* box = qobject_cast<QComboBox*>(watched);
    bool handled = false;
    RunGuarded([&] {
        // Keys are handled only while scheduling; in any other mode they go straight to the base
        // filter.
        if (editMode_ != Scheduling || !field) return;
        // Space in the infection field is checked before the drop-down case: it opens the
        // infection search, and in a drop-down it opens the popup, instead of typing a space.
        if (watched == edtGRQK00 && key.key() == Qt::Key_Space) {
            edtGRQK00->OpenSearch({});
            handled = true;
        } else if (box && key.key() == Qt::Key_Space) {
            box->showPopup();
            handled = true;
        } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Down) {
            handled = moveFocus(field, true);
        } else if (key.key() == Qt::Key_Up) {
            handled = moveFocus(field, false);
        }
    });
    // A key handled above is consumed. Anything else still goes to TBaseDLLForm's filter.
    return handled || TBaseDLLForm::eventFilter(watched, event);
}
