/*
 * Polls every 5 ms from the event loop, so it acts only while the test spins one, for example
 * inside a box's own exec. Each poll handles at most one message box: it records the box, then
 * presses its first button, or calls done(0) when the box has none. Any other modal window is
 * tracked by identity and timed from when it first appears.
 */
#include "ModalBoxProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

ModalBoxProbe::ModalBoxProbe(std::chrono::milliseconds patience)
    : FPatience(patience)
{
    connect(&FTimer, &QTimer::timeout, this, &ModalBoxProbe::poll);
    FTimer.start(5);
}

void ModalBoxProbe::poll()
{
    QWidget* otherModal = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            TSeenBox seen {box->windowTitle(), box->text(), box->icon(), {}, box->standardButtons(),
                box->parentWidget(), box->parentWidget() && box->parentWidget()->isVisible()};
            for (QAbstractButton* button : box->buttons())
                seen.buttons.append(button->text());
            FBoxes.append(seen);
            if (box->buttons().isEmpty())
                box->done(0);
            else
                box->buttons().front()->click();
            return;
        }
        if (window->isModal())
            otherModal = window;
    }
    // A different modal window, or none, restarts the clock. Only the same window, still open past
    // the patience, fails the test.
    if (otherModal != FOtherModal) {
        FOtherModal = otherModal;
        FOtherModalOpen.start();
    } else if (otherModal && FOtherModalOpen.elapsed() > FPatience.count()) {
        ADD_FAILURE() << "a modal window stayed open: " << otherModal->windowTitle().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(otherModal))
            dialog->reject();
        else
            otherModal->close();
    }
}
