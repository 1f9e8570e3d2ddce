/*
 * Pushes the wait cursor on construction and pops it on destruction, so nested objects work.
 */
#include "platform/WaitCursor.h"

#include <QApplication>

TWaitCursor::TWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
