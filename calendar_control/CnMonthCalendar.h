// The month calendar control: six weeks of seven days under a title band,
// each day with its number and a Chinese label (solar term, lunar day or
// month, or the stem-branch day), stepped by keys, the mouse, its wheel and
// four small labels in the title band. Every change of day goes through
// setDate, so OnChange fires in one place. Today's outline moves on at
// midnight by itself. Screen readers read it as a table of named day cells
// (CalendarAccessible.h), told of every move of the day.
#pragma once

#include "calendar_control/TextCache.h"
#include "chinese_calendar/CnCalendar.h"
#include "platform/TColor.h"
#include "platform/TDate.h"

#include <QAccessible>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class TCnMonthCalendar;
class TCnNavLabel;

// An event callback that receives the object that raised it; unset is skipped.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Where a day cell's label stands: under the day number, right of it, nowhere.
enum TCnCalStyle { csBottom, csRight, csNone };

// The ten colours a calendar paints with. Every assignment repaints the
// calendar once it is on screen, changed or not.
class TCnCalColors
{
public:
    enum Index {
        BackColorIndex,
        TextColorIndex,
        TitleBackColorIndex,
        TitleTextColorIndex,
        TrailingTextColorIndex,
        SundayColorIndex,
        SaturdayColorIndex,
        WeekTextColorIndex,
        DaySelectColorIndex,
        DaySelectTextColorIndex,
        ColorCount
    };

    explicit TCnCalColors(TCnMonthCalendar* AOwner);
    // A copy would keep the owner and repaint the original calendar when its
    // colours change: colours are copied by Assign.
    TCnCalColors(const TCnCalColors&) = delete;
    TCnCalColors& operator=(const TCnCalColors&) = delete;

    // Copies the ten colours of Source; nothing for none. Repaints nothing.
    void Assign(const TCnCalColors* Source);

    TColor GetColor(int Index) const { return FColors.at(static_cast<size_t>(Index)); }
    void SetColor(int Index, TColor Value);

    TColor BackColor() const { return GetColor(BackColorIndex); }
    TColor TextColor() const { return GetColor(TextColorIndex); }
    TColor TitleBackColor() const { return GetColor(TitleBackColorIndex); }
    TColor TitleTextColor() const { return GetColor(TitleTextColorIndex); }
    TColor TrailingTextColor() const { return GetColor(TrailingTextColorIndex); }
    TColor SundayColor() const { return GetColor(SundayColorIndex); }
    TColor SaturdayColor() const { return GetColor(SaturdayColorIndex); }
    TColor WeekTextColor() const { return GetColor(WeekTextColorIndex); }
    TColor DaySelectColor() const { return GetColor(DaySelectColorIndex); }
    TColor DaySelectTextColor() const { return GetColor(DaySelectTextColorIndex); }

    void setBackColor(TColor Value) { SetColor(BackColorIndex, Value); }
    void setTextColor(TColor Value) { SetColor(TextColorIndex, Value); }
    void setTitleBackColor(TColor Value) { SetColor(TitleBackColorIndex, Value); }
    void setTitleTextColor(TColor Value) { SetColor(TitleTextColorIndex, Value); }
    void setTrailingTextColor(TColor Value) { SetColor(TrailingTextColorIndex, Value); }
    void setSundayColor(TColor Value) { SetColor(SundayColorIndex, Value); }
    void setSaturdayColor(TColor Value) { SetColor(SaturdayColorIndex, Value); }
    void setWeekTextColor(TColor Value) { SetColor(WeekTextColorIndex, Value); }
    void setDaySelectColor(TColor Value) { SetColor(DaySelectColorIndex, Value); }
    void setDaySelectTextColor(TColor Value) { SetColor(DaySelectTextColorIndex, Value); }

    TCnMonthCalendar* const Owner;

private:
    std::array<TColor, ColorCount> FColors;
};

class TCnMonthCalendar : public QWidget
{
    Q_OBJECT
public:
    // The grid: six weeks of seven days, Sunday first.
    static constexpr int kDaysPerWeek = 7;
    static constexpr int kWeeksShown = 6;
    static constexpr int kCellCount = kDaysPerWeek * kWeeksShown;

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
    uint16_t Year() const { return FYear; }
    uint16_t Month() const { return FMonth; }
    uint16_t Day() const { return FDay; }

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

    // Layout: the largest point size from 5 to 72 at which S fits the box,
    // 4 when it fits at none.
    int CalcFontSize(const QString& S, int MaxWidth, int MaxHeight) const;
    // The grid cell that counts whole days from the first cell to ADate.
    QRect GetDateRect(TDate ADate) const;
    // The cell that shows ADate, which differs from GetDateRect in October
    // 1582; empty when no cell shows it.
    QRect CellRectOf(TDate ADate) const;

    TDate ViewDate() const { return FViewDate; }
    TDate FirstDate() const { return FFirstDate; }
    QRect TitleRect() const { return FTitleRect; }
    QRect WeekRect() const { return FWeekRect; }
    QRect DaysRect() const { return FDaysRect; }
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return FCellHeight; }
    int TitleTextSize() const { return FTitleTextSize; }
    int WeekTextSize() const { return FWeekTextSize; }
    int DaySize() const { return FDaySize; }
    int LunarDaySize() const { return FLunarDaySize; }
    int NavTextSize() const { return LBTextSize; }
    // The title as painted: the month, or the stem-branch year and month.
    QString TitleText() const;
    // A day in full, one fact a line: the tooltip of its cell, and for the
    // selected day the control's accessible description.
    static QString DayDetailsText(TDate ADate);
    // The date painted at a point of the client area, if any.
    std::optional<TDate> DateAt(const QPoint& At) const;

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
    friend class TCnCalColors;
    friend class TCnCalendarAccessible;
    friend class TCnDayCellAccessible;

    // The window exists once the control is first shown: only then do colour
    // assignments repaint it.
    bool HandleAllocated() const { return FHandleAllocated; }
    void CreateWnd();
    void CalcFirstDate();
    // Every navigation step: marks the change as one of keys and methods.
    void navigateTo(TDate Value);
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
    // The grid position that shows ADate; -1 when none does.
    int positionOf(TDate ADate) const;
    // What assistive tools are told: a change of the control (child -1) or
    // of one of its parts, a cell's change, the highlight moved from the cell
    // at oldPosition (-1: none), the month shown, the title.
    void announce(QAccessible::Event what, int child = -1);
    void announceCell(int position, QAccessible::Event what);
    void announceHighlight(int oldPosition);
    void announceMonth();
    void announceTitle();
    // Midnight: today's outline moves on by itself, and a selection that
    // stood on the old today follows it.
    void watchMidnight();
    void armMidnightTimer();
    void followToday();

    // Painting.
    void paintTitle(QPainter& painter);
    void paintWeekHeader(QPainter& painter);
    void paintDayCell(QPainter& painter, int position);
    void DrawAlignedText(
        QPainter& painter, const QString& S, const QRect& R, int Flags, const QFont& Font) const;
    void DrawLunarLabel(QPainter& painter, const QRect& R, TDate ADate, const QRect& Cell) const;
    // The label font, or a smaller one at which S fits the box.
    QFont fittedLabelFont(const QString& S, int MaxWidth, int MaxHeight) const;
    QColor qColor(TColor Value) const;
    QFont canvasFont(int PointSize, bool Bold = false) const;
    void prepareFonts();
    // Grid position 0..kCellCount-1, row by row; positions past the grid
    // continue below it.
    QRect cellRect(int position) const;
    // A day cell split by CalStyle into the band of its number and that of
    // its label (empty for csNone), for sizing and drawing alike.
    struct CellBands
    {
        QRect number;
        QRect label;
    };
    CellBands cellBands(const QRect& cell) const;

    TDate FDate;
    TDate FViewDate;
    TCnCalColors FCalColors;
    uint16_t FYear = 0;
    uint16_t FMonth = 0;
    uint16_t FDay = 0;
    TDate FFirstDate = 0;
    QRect FTitleRect;
    QRect FWeekRect;
    QRect FDaysRect;
    QRect FOldRect;
    // Kept as the control has always set it (true for keys and navigation,
    // false for a mouse release), but read by nothing: every repaint is
    // decided without it.
    bool FNeedUpdate = false;
    int FCellWidth = 0;
    int FCellHeight = 0;
    bool FShowGanZhi = false;
    TCnCalStyle FCalStyle = csBottom;
    int FTitleTextSize = 0;
    int FWeekTextSize = 0;
    int FDaySize = 0;
    int FLunarDaySize = 0;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnClick;
    int LBTextSize = 0;
    bool FShowMonthButton = false;
    bool FShowYearButton = false;
    TColor FColor;
    bool FHandleAllocated = false;

    // The date painted at each position of the grid; none where October 1582
    // leaves a cell empty or a date lies outside the years of a date value.
    std::array<std::optional<TDate>, kCellCount> FCells;
    // Sizes at which labels too wide for their cell fit it, by text and box:
    // a cache of painting, which leaves the control's state as it was.
    mutable QHash<QString, int> FFittedSizes;
    // The fonts that painting uses, made from the control's font whenever
    // that or the fitted sizes change, and the texts laid out in them.
    QFont FTitleFont, FWeekFont, FDayFont, FLunarFont;
    mutable TextCache FTextCache;

    // The wheel's turn not yet spent on whole notches.
    int FWheelDelta = 0;
    // The day whose cell carries today's outline.
    int32_t FToday = 0;
    QTimer FMidnightTimer;

public:
    // The navigation labels, owned by the control. Declared after the colours,
    // which they are made with.
    QLabel* const lblPrevMonth;
    QLabel* const lblNextMonth;
    QLabel* const lblPrevYear;
    QLabel* const lblNextYear;
};
