// How a form's card controls follow the card kinds in use.

#include "module/framework/HostParameters.h"
#include "module/interfaces/ICK/CardRegister.h"
#include "module/interfaces/ICK/TgtICKParam.h"

#include <QLineEdit>
#include <QPalette>

#include <algorithm>

void TgtICKParam::BindCardControls(QWidget* readButton, QLineEdit* cardEdit, const QColor& colour) {
    // The read button is shown only while IC card kinds are registered.
    const bool icCards = !card_register::IcKinds().isEmpty();
    if (readButton != nullptr) readButton->setVisible(icCards);
    if (cardEdit == nullptr) return;

    const QList<CardKind> magnetic = card_register::MagneticKinds();
    const auto has = [&magnetic](const char* code) {
        return std::any_of(magnetic.cbegin(), magnetic.cend(), [code](const CardKind& k) { return k.code == code; });
    };
    bool masked = false;
    bool readOnly = false;
    // CK takes precedence over JMCK. With CK the edit accepts typing unless the parameter trims to
    // "N", which masks it and makes it read-only. JMCK only masks. With neither, the edit is
    // read-only, and it is masked when IC kinds exist.
    if (has("CK")) {
        const bool typing = GetSystemParameter(QStringLiteral("XT_SGLRKH"), {}).trimmed() != QLatin1String("N");
        masked = !typing;
        readOnly = !typing;
    } else if (has("JMCK")) {
        masked = true;
    } else {
        readOnly = true;
        masked = icCards;
    }
    cardEdit->setReadOnly(readOnly);
    cardEdit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // Only the base colour changes; the rest of the palette is kept.
    QPalette palette = cardEdit->palette();
    palette.setColor(QPalette::Base, colour);
    cardEdit->setPalette(palette);
}
