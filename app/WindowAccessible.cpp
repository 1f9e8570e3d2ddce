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
    // Qt shows a plain frame as a frame, the role of a top-level window: the
    // window's panel is a pane. Other frames keep Qt's answer.
    if (className == QLatin1String("QFrame"))
        if (const auto* form = qobject_cast<TForm1*>(object->parent()); form && object == form->pnl1)
            return new QAccessibleWidget(form->pnl1, QAccessible::Pane);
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
