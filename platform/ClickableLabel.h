// A label that reports clicks as a push button counts them: a left press
// inside it and the release inside it too. It takes its own presses, so none
// falls through to the widget beneath, and never takes the keyboard focus.
// Assistive tools see it as a button they can press, once the program has
// installed ClickableLabelAccessible.
#pragma once

#include <QLabel>

class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    ClickableLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FPressed = false;
};
