/*
 * Records and drives modal dialogs for tests. The constructor installs drive as the modal driver
 * and keeps the driver it replaced, which the destructor puts back, so scripts can nest. Each
 * dialog reaching drive is recorded first. The next queued step then handles it, or it is rejected
 * when none is left, and its closing result is stored in its record. clickButton, closeWith and
 * then queue steps; problems_ gathers what went wrong.
 */
#include "platform/ui/ModalScript.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVariant>

#include <utility>

namespace platform::ui {

QString dialogText(const QDialog& dialog) {
    // A set property wins over the labels, even when labels exist.
    const QVariant own = dialog.property(kModalTextProperty);
    if (own.isValid()) return own.toString();
    QStringList lines;
    // findChildren searches the whole child tree, so labels inside nested widgets also count.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) lines << label->text();
    return lines.join('\n');
}

namespace {

QAbstractButton* visibleButton(QDialog& dialog, const QString& caption) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == caption && button->isVisibleTo(&dialog) && button->isEnabled()) return button;
    return nullptr;
}

}  // namespace

ModalScript::ModalScript() {
    previous_ = setModalDriver([this](QDialog& dialog) { return drive(dialog); });
}

ModalScript::~ModalScript() { setModalDriver(std::move(previous_)); }

ModalScript& ModalScript::clickButton(const QString& caption) {
    return then([this, caption](QDialog& dialog) {
        if (QAbstractButton* button = visibleButton(dialog, caption)) {
            button->click();
            return;
        }
        problems_ << QStringLiteral("no button \"%1\" on \"%2\"").arg(caption, dialog.windowTitle());
        // Rejecting still closes the dialog and stores a result, so drive does not report it as
        // left open too.
        dialog.reject();
    });
}

ModalScript& ModalScript::closeWith(int result) {
    return then([result](QDialog& dialog) { dialog.done(result); });
}

ModalScript& ModalScript::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

QStringList ModalScript::shownTexts() const {
    QStringList texts;
    for (const ShownDialog& d : shown_) texts << d.text;
    return texts;
}

void ModalScript::clear() {
    steps_.clear();
    shown_.clear();
    problems_.clear();
}

int ModalScript::drive(QDialog& dialog) {
    ShownDialog record;
    record.className = QString::fromLatin1(dialog.metaObject()->className());
    record.title = dialog.windowTitle();
    record.text = dialogText(dialog);
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog) && !button->text().isEmpty()) record.buttons << button->text();
    // An index, not a reference: a step may open further dialogs, whose records can reallocate
    // shown_.
    const std::size_t index = shown_.size();
    shown_.push_back(record);

    // A result no step set stays recognisable: done() always stores one.
    dialog.setResult(-1);
    // A step may delete the dialog; the QPointer notices it before result() is read.
    QPointer<QDialog> alive(&dialog);
    if (steps_.empty()) {
        dialog.reject();
    } else {
        // The step is taken off the queue before it runs, so a dialog it opens receives the
        // following step.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(dialog);
    }
    // The record keeps its default result of 0 here.
    if (alive.isNull()) {
        problems_ << QStringLiteral("dialog \"%1\" was destroyed by its step").arg(record.title);
        return -1;
    }
    // -1 means no step closed the dialog; reject() stores a rejected result in its place.
    if (dialog.result() == -1) {
        problems_ << QStringLiteral("dialog \"%1\" was left open").arg(record.title);
        dialog.reject();
    }
    shown_[index].result = dialog.result();
    return dialog.result();
}

}  // namespace platform::ui
