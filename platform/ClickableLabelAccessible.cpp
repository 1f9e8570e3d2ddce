/*
 * Supplies the accessibility interface for ClickableLabel through a factory that Qt consults per
 * object. The interface reports a button role, falls back to the label's text for its name, and
 * turns the press action into a deferred clicked signal.
 */
#include "platform/ClickableLabelAccessible.h"

#include "platform/ClickableLabel.h"

#include <QPointer>
#include <QTimer>

namespace {

QAccessibleInterface* clickableLabelInterface(const QString& className, QObject* object)
{
    // Any other class name returns nullptr, leaving the object to Qt's other factories.
    if (className != QLatin1String(ClickableLabel::staticMetaObject.className()))
        return nullptr;
    auto* label = qobject_cast<ClickableLabel*>(object);
    return label ? new ClickableLabelAccessible(label) : nullptr;
}

} // namespace

ClickableLabelAccessible::ClickableLabelAccessible(ClickableLabel* label)
    : QAccessibleWidget(label, QAccessible::Button)
{
}

QString ClickableLabelAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty())
        return own;
    return static_cast<const ClickableLabel*>(widget())->text();
}

QStringList ClickableLabelAccessible::actionNames() const
{
    return {pressAction()};
}

void ClickableLabelAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction())
        return;
    // The QPointer covers a label destroyed before the turn comes; a label disabled in the
    // meantime emits nothing.
    QTimer::singleShot(0, widget(), [label = QPointer(static_cast<ClickableLabel*>(widget()))] {
        if (label && label->isEnabled())
            emit label->clicked();
    });
}

void ClickableLabelAccessible::install()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(clickableLabelInterface);
}
