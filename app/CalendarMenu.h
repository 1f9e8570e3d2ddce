// The calendar's context menu on the main window, opened by a right click on
// the calendar or by the menu key while it has the focus: "今天" goes back to
// today, "重新载入" loads the selected day's poem again, "转到日期…" opens the
// dialog that takes a Gregorian or a lunar date. The reload action is also
// the window's F5, the go-to action its Ctrl+G.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TCnMonthCalendar;

class CalendarMenu : public QObject
{
    Q_OBJECT
public:
    // The actions belong to the window; the menu opens over the calendar.
    CalendarMenu(TCnMonthCalendar& calendar, QWidget& window);

    QMenu* menu() const { return FMenu; }
    QAction* todayAction() const { return FToday; }
    QAction* reloadAction() const { return FReload; }
    QAction* goToDateAction() const { return FGoToDate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCnMonthCalendar& FCalendar;
    QMenu* FMenu;
    QAction* FToday;
    QAction* FReload;
    QAction* FGoToDate;
};
