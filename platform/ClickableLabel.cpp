/*
 * Tracks a left press in FPressed and emits clicked on the matching release, but only when that
 * release lands inside the label.
 */
#include "platform/ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent)
    : ClickableLabel(QString(), parent)
{
}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        FPressed = true;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    // Cleared before the position test, so a release outside the label ends the press for good.
    FPressed = false;
    // A press dragged out of the label and released there is no click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}
