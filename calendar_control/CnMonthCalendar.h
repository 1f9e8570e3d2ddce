// The month calendar control: six weeks of seven days under a title band,
// each day with its number and a Chinese label (solar term, lunar day or
// month, or the stem-branch day), stepped by keys, the mouse, its wheel and
// four small labels in the title band. Every change of day goes through
// setDate, so OnChange fires in one place. Today's outline moves on at
// midnight by itself. Screen readers read it as a table of named day cells
// (CalendarAccessible.h), told of every move of the day.
//
// What it shows is held in two values: the month's grid (MonthGrid.h) and
// the layout (CalendarGeometry.h), each remade whole by a pure function and
// read through Grid() and Geometry(). The grid has two writers, the setters
// of the highlighted day and of today; Year() and Month() read it.
#pragma once

#include "calendar_control/CalendarGeometry.h"
#include "calendar_control/CnCalColors.h"
#include "calendar_control/CnCalStyle.h"
#include "calendar_control/PaintFonts.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/MonthGrid.h"
#include "platform/TColor.h"
#include "platform/TDate.h"

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class TCnNavLabel;

// An event callback that receives the object that raised it; unset is skipped.
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TCnMonthCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TCnMonthCalendar(QWidget* AOwner = nullptr);
    ~TCnMonthCalendar() override;

    // The selected date, kept as assigned, time of day included. Another day
    // requests the repaint that shows it, then fires OnChange, so that the new
    // day shows while a slow handler runs; a failure raised by OnChange
    // reaches the caller.
    // Throws Exception for a value that is not a date of the years 1..9999,
    // changing nothing.
    TDate Date() const { return FDate; }
    void setDate(TDate Value);
    uint16_t Year() const { return static_cast<uint16_t>(FGrid.year()); }
    uint16_t Month() const { return static_cast<uint16_t>(FGrid.month()); }
    uint16_t Day() const;

    const TCnCalColors* CalColors() const { return &FCalColors; }
    TCnCalColors* CalColors() { return &FCalColors; }
    // Copies another set's colours; the own set is left alone.
    void setCalColors(const TCnCalColors* Value);

    TCnCalStyle CalStyle() const { return FCalStyle; }
    void setCalStyle(TCnCalStyle Value);
    bool ShowGanZhi() const { return FShowGanZhi; }
    void setShowGanZhi(bool Value);
    bool ShowMonthButton() const { return FShowMonthButton; }
    void setShowMonthButton(bool Value);
    bool ShowYearButton() const { return FShowYearButton; }
    void setShowYearButton(bool Value);

    // The background colour; follows CalColors' BackColor once on screen.
    TColor Color() const { return FColor; }
    void setColor(TColor Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void setOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void setOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

    // Steps that leave the years 1..9999 do nothing.
    void PriorYear();
    void NextYear();
    void PriorMonth();
    void NextMonth();
    void PriorDay();
    void NextDay();
    void PriorWeek();
    void NextWeek();
    void FirstDayOfMonth();
    void LastDayOfMonth();

    // The calendar computations for a date value.
    CnCalendar::TCnLunarDate ToLunar(TDate TheDate) const;
    QString GetJieQi(TDate TheDate) const;
    CnCalendar::TCnGanZhiDate GetGanZhi(TDate TheDate) const;
    QString FormatLunarDay(int32_t Day) const;
    QString FormatLunarMonth(int32_t Month, bool isLeap) const;
    QString FormatLunarYear(int32_t Year) const;

    // Layout: the largest point size from 5 to 72 at which S fits the box in
    // the control's font, 4 when it fits at none.
    int CalcFontSize(const QString& S, int MaxWidth, int MaxHeight) const;
    // The grid cell that counts whole days from the first cell to ADate.
    QRect GetDateRect(TDate ADate) const;
    // The cell that shows ADate, which differs from GetDateRect in October
    // 1582; empty when no cell shows it.
    QRect CellRectOf(TDate ADate) const;

    // What is shown, read-only: the month's cells with the highlighted day
    // and today, and the layout. Today is the day that today's outline and
    // the cells' names mark; only the midnight watch moves it.
    const MonthGrid& Grid() const { return FGrid; }
    const CalendarGeometry& Geometry() const { return FGeometry; }
    // The highlighted day: the selected one but during a drag of the mouse.
    TDate ViewDate() const { return FViewDate; }
    TDate FirstDate() const { return FGrid.firstDate(); }
    // The title as painted: the month, or the stem-branch year and month.
    QString TitleText() const;
    // A day in full, one fact a line: the tooltip of its cell, and the
    // accessible description of the selected day and of each cell.
    static QString DayDetailsText(TDate ADate);
    // The date painted at a point of the client area, if any.
    std::optional<TDate> DateAt(const QPoint& At) const;

    // The window exists once the control is first shown: only then do colour
    // assignments repaint it.
    bool HandleAllocated() const { return FHandleAllocated; }
    // Told by the own colour set of an assignment once the window exists: the
    // background and the navigation labels take the new colours, and the
    // control repaints.
    void CalColorsChanged();

protected:
    virtual void DoChange();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateWnd();
    // The only writers of the highlighted day and of today. Each remakes the
    // grid, of the selected date's month, so that it never shows a highlight,
    // a today or a month that the control no longer holds.
    void setHighlight(TDate Value);
    void setToday(TDate Value);
    void CalcLayout();
    TCnNavLabel* InitNavLabel(const QString& Name, const QString& Caption, const QString& AccessibleName,
        void (TCnMonthCalendar::*Step)());
    void applyNavLabelLook();
    void placeNavLabels();
    void Click();
    void SelectCellAt(int X, int Y);
    // What shows the highlight: the cell last painted highlighted and the
    // cell of the highlighted day.
    QRegion highlightRegion() const;
    void describeSelectedDay();
    // Midnight: today's outline moves on by itself, and a selection that
    // stood on the old today follows it.
    void watchMidnight();
    void armMidnightTimer();
    void followToday();

    // Painting.
    void paintTitle(QPainter& painter);
    void paintWeekHeader(QPainter& painter);
    void paintDayCell(QPainter& painter, int position);
    void DrawAlignedText(QPainter& painter, const QString& S, const QRect& R, int Flags, const QFont& Font);
    void DrawLunarLabel(QPainter& painter, const QRect& R, TDate ADate, const QRect& Cell);
    QColor qColor(TColor Value) const;

    TDate FDate;
    TDate FViewDate = 0;
    TCnCalColors FCalColors;
    // The month of FDate with the highlight on FViewDate and today's outline.
    MonthGrid FGrid;
    CalendarGeometry FGeometry;
    // What FGeometry was made from. A show right after its resize asks for
    // the same layout again, and fitting the fonts is what costs.
    struct LayoutInputs
    {
        QSize client;
        QFont font;
        TCnCalStyle style;
        int32_t day;
        int keptLunarDaySize;
        int dpi;
        bool operator==(const LayoutInputs&) const = default;
    };
    std::optional<LayoutInputs> FLaidOutFor;
    QRect FOldRect;
    bool FShowGanZhi = false;
    TCnCalStyle FCalStyle = csBottom;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnClick;
    bool FShowMonthButton = false;
    bool FShowYearButton = false;
    TColor FColor;
    bool FHandleAllocated = false;

    PaintFonts FFonts;
    // The wheel's turn not yet spent on whole notches.
    int FWheelDelta = 0;
    QTimer FMidnightTimer;

public:
    // The navigation labels, owned by the control. Declared after the colours,
    // which they are made with.
    QLabel* const lblPrevMonth;
    QLabel* const lblNextMonth;
    QLabel* const lblPrevYear;
    QLabel* const lblNextYear;
};
