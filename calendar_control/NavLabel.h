// A navigation label of the calendar's title band. A plain QLabel lets mouse
// presses fall through to its parent; this one takes its own press and acts
// on a left release inside it, so that a click on "<" never moves the
// calendar's highlight or focus.
#pragma once

#include <QLabel>
#include <functional>

class TCnNavLabel : public QLabel
{
    Q_OBJECT
public:
    TCnNavLabel(const QString& caption, QWidget* parent);

    std::function<void()> OnClick;

    // The text colour, kept against any style sheet of the application.
    void setTextColor(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FPressed = false;
    QColor FTextColor;
};
