/*
 * Records accessibility updates. The constructor turns the platform's accessibility on, installs
 * record as Qt's update handler and points recorded at its own list. The destructor restores the
 * handler, clears recorded and puts the platform's state back. The static handler reaches the list
 * only through recorded, so only one recorder works at a time.
 */
#include "AccessibleEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

std::vector<TSeenAccessibleEvent>* recorded = nullptr;

QPlatformAccessibility* platformAccessibility()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

AccessibleEvents::AccessibleEvents()
    : FWasActive(QAccessible::isActive())
{
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->setActive(true);
    FPreviousHandler = QAccessible::installUpdateHandler(record);
    recorded = &FEvents;
}

AccessibleEvents::~AccessibleEvents()
{
    QAccessible::installUpdateHandler(FPreviousHandler);
    // Cleared so that record, if it is still called, drops events instead of writing into a
    // destroyed list.
    recorded = nullptr;
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->setActive(FWasActive);
}

void AccessibleEvents::record(QAccessibleEvent* event)
{
    if (!recorded)
        return;
    QAccessibleInterface* target = event->accessibleInterface();
    recorded->push_back({event->type(), target ? target->role() : QAccessible::NoRole,
        target ? target->text(QAccessible::Name) : QString()});
}

QStringList AccessibleEvents::namesOf(QAccessible::Event type) const
{
    QStringList names;
    for (const TSeenAccessibleEvent& event : FEvents)
        if (event.type == type)
            names.append(event.name);
    return names;
}
