/*
 * A navigation label with a pointing-hand cursor and a translucent background, whose text colour
 * is set through its palette's WindowText role.
 */
#include "calendar_control/NavLabel.h"

TCnNavLabel::TCnNavLabel(const QString& caption, QWidget* parent)
    : ClickableLabel(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TCnNavLabel::setTextColor(const QColor& color)
{
    QPalette textColor = palette();
    textColor.setColor(QPalette::WindowText, color);
    setPalette(textColor);
}
