#include "app/CalendarMenu.h"

#include "calendar_control/CnMonthCalendar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

CalendarMenu::CalendarMenu(TCnMonthCalendar& calendar, QWidget& window)
    : QObject(&window)
    , FCalendar(calendar)
    , FMenu(new QMenu(&window))
    , FToday(new QAction(QStringLiteral("今天"), &window))
    , FReload(new QAction(QStringLiteral("重新载入"), &window))
    , FGoToDate(new QAction(QStringLiteral("转到日期…"), &window))
{
    FMenu->setObjectName(QStringLiteral("pmCalendar"));
    FReload->setShortcut(QKeySequence(Qt::Key_F5));
    FReload->setShortcutContext(Qt::WindowShortcut);
    FGoToDate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    FGoToDate->setShortcutContext(Qt::WindowShortcut);
    // On the window as well, so that F5 and Ctrl+G work wherever the focus is.
    window.addAction(FReload);
    window.addAction(FGoToDate);
    FMenu->addAction(FToday);
    FMenu->addAction(FReload);
    FMenu->addSeparator();
    FMenu->addAction(FGoToDate);
    calendar.installEventFilter(this);
}

bool CalendarMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &FCalendar || event->type() != QEvent::ContextMenu)
        return false;
    const auto* request = static_cast<QContextMenuEvent*>(event);
    // From the keyboard the pointer may be anywhere: the menu opens at the
    // selected day.
    const QPoint at = request->reason() == QContextMenuEvent::Mouse
        ? request->globalPos()
        : FCalendar.mapToGlobal(FCalendar.CellRectOf(FCalendar.Date()).center());
    FMenu->popup(at);
    return true;
}
