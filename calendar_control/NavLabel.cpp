#include "calendar_control/NavLabel.h"

#include <QMouseEvent>

TCnNavLabel::TCnNavLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TCnNavLabel::setTextColor(const QColor& color)
{
    if (color == FTextColor && !styleSheet().isEmpty())
        return;
    FTextColor = color;
    // The widget's own sheet wins over the application's rule for every widget.
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
}

void TCnNavLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        FPressed = true;
}

void TCnNavLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    if (rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}
