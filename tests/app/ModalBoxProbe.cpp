/*
 * A 5 ms timer polls for the active modal message box; each visible one has its title, text, icon
 * and button captions recorded, then its first button is clicked to close it.
 */
#include "ModalBoxProbe.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxProbe::ModalBoxProbe()
{
    connect(&FTimer, &QTimer::timeout, this, &ModalBoxProbe::poll);
    FTimer.start(5);
}

void ModalBoxProbe::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    TSeenBox seen {box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons())
        seen.buttons.append(button->text());
    FBoxes.append(seen);
    box->buttons().front()->click();
}
