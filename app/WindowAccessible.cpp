#include "app/WindowAccessible.h"

#include "app/Unit1.h"
#include "calendar_control/CalendarAccessible.h"
#include "platform/ClickableLabelAccessible.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Qt shows any frame as a frame, the role of a top-level window.
    auto* frame = qobject_cast<QFrame*>(object);
    if (className == QLatin1String("QFrame") && frame && qobject_cast<TForm1*>(frame->parent()))
        return new QAccessibleWidget(frame, QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(windowInterface);
    InstallCalendarAccessibility();
    ClickableLabelAccessible::install();
}
