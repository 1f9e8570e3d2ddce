#include "app/ClickableImage.h"

#include <QMouseEvent>

ClickableImage::ClickableImage(QWidget* parent)
    : QLabel(parent)
{
}

void ClickableImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    QLabel::mousePressEvent(event);
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = FPressed && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged out of the picture and released is no click.
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}
