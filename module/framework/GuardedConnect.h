#pragma once

#include "module/framework/ModuleGuard.h"

#include <QObject>

// Wires a signal to a form's handler so that the handler runs inside the
// module's guard (Guarded): nothing it throws reaches the event loop.
//
//     ConnectGuarded(TBtnSave, &QAction::triggered, this, &TfrmSS_Sssq_Edit::TBtnSaveClick);
//     ConnectGuarded(btnZY, &QPushButton::clicked, this, [this] { btnZYClick(); });
//
// The signal's arguments are not passed on: handlers are named after their
// controls and read what they need from them.
template <class Sender, class Signal, class Receiver, class Form>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver, void (Form::*handler)()) {
    return QObject::connect(sender, signal, receiver,
                            Guarded([receiver, handler] { (static_cast<Form*>(receiver)->*handler)(); }));
}

template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, Guarded(std::move(handler)));
}
