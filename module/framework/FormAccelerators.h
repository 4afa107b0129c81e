#pragma once

#include <QObject>

class QKeyEvent;
class TBaseDLLForm;

// Gives a form's own Alt accelerators ("保存(&S)" on its tool bar or a
// button) precedence over the host's menu bar while the keyboard focus is
// inside the form: Alt+S saves instead of opening the host's "系统(S)" menu.
// Keys the form has no accelerator for go on to the host as before; a
// disabled accelerator keeps its key and does nothing.
//
// Qt offers the key first to the focus widget as a shortcut override, then
// to the shortcut map (the menu bar's mnemonics), then as a key press to the
// focus widget. This filter, on the application, claims the override for
// the form and carries out the accelerator on the key press, before the
// focused edit could take the letter as typing.
class FormAccelerators : public QObject {
public:
    explicit FormAccelerators(TBaseDLLForm& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The visible action or button of the form, enabled or disabled as
    // asked, whose caption marks key with '&' (tool-bar actions first), or null.
    QObject* targetFor(int key, bool enabled) const;
    bool isForThisForm(QObject* watched) const;

    TBaseDLLForm& form_;
};
