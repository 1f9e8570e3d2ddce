// The glow of a link-style button: a shadow without offset around its
// caption, lit while the pointer is over the button, while it is held down
// and while it has the keyboard focus.
#pragma once

#include <QObject>

class QAbstractButton;
class QGraphicsDropShadowEffect;

class LinkGlow : public QObject
{
    Q_OBJECT
public:
    // Installs itself on button, which owns it.
    explicit LinkGlow(QAbstractButton* button);

    bool isLit() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QAbstractButton* FButton;
    QGraphicsDropShadowEffect* FEffect;
};
