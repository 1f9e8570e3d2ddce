#include "calendar_control/NavLabel.h"

TCnNavLabel::TCnNavLabel(const QString& caption, QWidget* parent)
    : ClickableLabel(caption, parent)
{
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
