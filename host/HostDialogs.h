#pragma once

#include <QString>

class QWidget;

namespace host {

// The host's own message boxes, shown through the modal seam.
void showHostMessage(QWidget* parent, const QString& title, const QString& text);
// True when the operator answers yes.
bool askHostQuestion(QWidget* parent, const QString& title, const QString& text);

}  // namespace host
