/*
 * Lights a zero-offset drop shadow around a button, in the palette's highlight colour, while the
 * pointer is over it, while it is held down and while it has the focus. The event filter and the
 * button's pressed and released signals all call update, which works out both the colour and
 * whether the effect is on.
 */
#include "app/LinkGlow.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPalette>

namespace {
constexpr qreal kGlowRadius = 7 * 2; // the effect's blur radius spans both sides of the glow
}

LinkGlow::LinkGlow(QAbstractButton* button)
    : QObject(button)
    , FButton(button)
    , FEffect(new QGraphicsDropShadowEffect(button))
{
    FEffect->setOffset(0, 0);
    FEffect->setBlurRadius(kGlowRadius);
    FEffect->setColor(button->palette().color(QPalette::Highlight));
    // Off until the first update decides.
    FEffect->setEnabled(false);
    button->setGraphicsEffect(FEffect);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::pressed, this, &LinkGlow::update);
    connect(button, &QAbstractButton::released, this, &LinkGlow::update);
}

bool LinkGlow::isLit() const
{
    return FEffect->isEnabled();
}

bool LinkGlow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    // Events always pass on; the filter only watches.
    return QObject::eventFilter(watched, event);
}

void LinkGlow::update()
{
    // Read again each time, so a palette change reaches the glow.
    FEffect->setColor(FButton->palette().color(QPalette::Highlight));
    FEffect->setEnabled(FButton->underMouse() || FButton->isDown() || FButton->hasFocus());
}
