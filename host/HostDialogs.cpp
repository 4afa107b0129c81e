/*
 * Builds the host's own information and yes/no boxes with explicitly added buttons and runs them
 * through platform::ui::execModal instead of calling exec directly.
 */
#include "host/HostDialogs.h"

#include "platform/ui/ModalSeam.h"

#include <QMessageBox>
#include <QPushButton>

namespace host {

void showHostMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    platform::ui::execModal(box);
}

bool askHostQuestion(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    // No is both the default and the escape button, so Enter or Escape answers false; only a click
    // on yes returns true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    platform::ui::execModal(box);
    return box.clickedButton() == yes;
}

}  // namespace host
