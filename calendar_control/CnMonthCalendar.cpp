#include "calendar_control/CnMonthCalendar.h"

#include "calendar_control/CalendarAccessible.h"
#include "calendar_control/NavLabel.h"
#include "platform/ErrorReport.h"
#include "platform/Exception.h"

#include <QShowEvent>

namespace {

// "宋体" ships with Windows only. Song (Ming) faces that carry Chinese and
// Latin alike stand in for it, so that "<<" and "<" keep their widths. Qt's
// substitutions are global: every font of the process that asks for "宋体"
// gets the stand-ins from the first calendar on.
const QString kSongFace = QStringLiteral("宋体");
const QStringList kSongStandIns = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};

QFont songFont()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(kSongFace, kSongStandIns);
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(kSongFace);
    font.setPointSize(9);
    return font;
}

} // namespace

TCnMonthCalendar::TCnMonthCalendar(QWidget* AOwner)
    : QWidget(AOwner)
    , FDate(Today())
    , FCalColors(this)
    , lblPrevMonth(InitNavLabel(QStringLiteral("lblPrevMonth"), QStringLiteral("<"), QStringLiteral("上一月"),
          &TCnMonthCalendar::PriorMonth))
    , lblNextMonth(InitNavLabel(QStringLiteral("lblNextMonth"), QStringLiteral(">"), QStringLiteral("下一月"),
          &TCnMonthCalendar::NextMonth))
    , lblPrevYear(InitNavLabel(QStringLiteral("lblPrevYear"), QStringLiteral("<<"), QStringLiteral("上一年"),
          &TCnMonthCalendar::PriorYear))
    , lblNextYear(InitNavLabel(QStringLiteral("lblNextYear"), QStringLiteral(">>"), QStringLiteral("下一年"),
          &TCnMonthCalendar::NextYear))
{
    setHighlight(FDate);
    setToday(FDate);
    resize(360, 240);
    setFont(songFont());
    // Tab focus only: a press takes the focus in mousePressEvent, so that a
    // press on a navigation label, which Qt would pass up to the first
    // parent that takes click focus, leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Every paint fills what it repaints, so the parent never shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FColor = FCalColors.BackColor();
    FShowGanZhi = false;
    setAccessibleName(QStringLiteral("月历"));
    describeSelectedDay();
    watchMidnight();
}

TCnMonthCalendar::~TCnMonthCalendar() = default;

TCnNavLabel* TCnMonthCalendar::InitNavLabel(const QString& Name, const QString& Caption,
    const QString& AccessibleName, void (TCnMonthCalendar::*Step)())
{
    auto* label = new TCnNavLabel(Caption, this);
    label->setObjectName(Name);
    label->setAccessibleName(AccessibleName);
    label->hide();
    label->move(10, 20);
    // The face the control starts with; later changes of its font do not
    // reach the labels.
    QFont labelFont = songFont();
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    label->setFont(labelFont);
    label->setTextColor(qColor(FCalColors.TitleTextColor()));
    label->adjustSize();
    connect(
        label, &ClickableLabel::clicked, this, [this, Step] { ReportFailures([&] { (this->*Step)(); }); });
    return label;
}

void TCnMonthCalendar::setDate(TDate Value)
{
    if (!IsValidDate(Value))
        throw Exception(QStringLiteral("%1 is not a date of the years %2 to %3")
                            .arg(Value, 0, 'g', 17)
                            .arg(kFirstDateYear)
                            .arg(kLastDateYear));
    if (WholeDay(Value) == WholeDay(FDate))
        return;
    const TDate oldFirstDate = FirstDate();
    const QString oldTitle = TitleText();
    const int oldPosition = FGrid.selectedPosition();
    FDate = Value;
    setHighlight(FDate);
    describeSelectedDay();
    const bool otherMonth = FirstDate() != oldFirstDate;
    // Told before OnChange too: a screen reader reads the new day out while
    // its poem loads.
    if (otherMonth)
        CalendarAnnounce::month(this);
    else if (TitleText() != oldTitle)
        CalendarAnnounce::title(this);
    CalendarAnnounce::highlight(*this, oldPosition);
    // What shows the old day, and what will show the new one, taken before
    // OnChange runs: the screen follows the new day even when it fails.
    QRegion stale = otherMonth ? QRegion(FGeometry.titleRect) + FGeometry.daysRect : highlightRegion();
    if (TitleText() != oldTitle)
        stale += FGeometry.titleRect;
    // Requested before OnChange: while a slow handler runs, the new day shows.
    update(stale);
    DoChange();
}

void TCnMonthCalendar::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TCnMonthCalendar::Click()
{
    if (FOnClick)
        FOnClick(this);
}

uint16_t TCnMonthCalendar::Day() const
{
    int32_t year, month, day;
    DecodeDate(FDate, year, month, day);
    return static_cast<uint16_t>(day);
}

void TCnMonthCalendar::setHighlight(TDate Value)
{
    int32_t year, month, day;
    DecodeDate(FDate, year, month, day);
    FViewDate = Value;
    FGrid = MonthGrid::of(year, month, FViewDate, FGrid.today());
}

void TCnMonthCalendar::setToday(TDate Value)
{
    int32_t year, month, day;
    DecodeDate(FDate, year, month, day);
    FGrid = MonthGrid::of(year, month, FViewDate, Value);
}

void TCnMonthCalendar::setCalColors(const TCnCalColors* Value)
{
    if (Value == &FCalColors)
        return;
    FCalColors.Assign(Value);
    // The labels are widgets of their own, which no repaint of the calendar
    // recolours: they take the new title text colour now.
    applyNavLabelLook();
}

void TCnMonthCalendar::CalColorsChanged()
{
    setColor(FCalColors.BackColor());
    applyNavLabelLook();
    update();
}

void TCnMonthCalendar::setColor(TColor Value)
{
    FColor = Value;
    update();
}

void TCnMonthCalendar::setCalStyle(TCnCalStyle Value)
{
    if (Value == FCalStyle)
        return;
    FCalStyle = Value;
    CalcLayout();
    update();
}

void TCnMonthCalendar::setShowGanZhi(bool Value)
{
    if (Value == FShowGanZhi)
        return;
    FShowGanZhi = Value;
    update();
    CalendarAnnounce::title(this);
}

void TCnMonthCalendar::setShowMonthButton(bool Value)
{
    FShowMonthButton = Value;
    lblPrevMonth->setVisible(Value);
    lblNextMonth->setVisible(Value);
}

void TCnMonthCalendar::setShowYearButton(bool Value)
{
    FShowYearButton = Value;
    lblNextYear->setVisible(Value);
    lblPrevYear->setVisible(Value);
}

// IncDay and IncMonth return the value unchanged where a step would leave
// the years 1..9999, so such a step changes nothing.
void TCnMonthCalendar::PriorYear()
{
    setDate(IncMonth(FDate, -12));
}

void TCnMonthCalendar::NextYear()
{
    setDate(IncMonth(FDate, 12));
}

void TCnMonthCalendar::PriorMonth()
{
    setDate(IncMonth(FDate, -1));
}

void TCnMonthCalendar::NextMonth()
{
    setDate(IncMonth(FDate, 1));
}

void TCnMonthCalendar::PriorDay()
{
    setDate(IncDay(FDate, -1));
}

void TCnMonthCalendar::NextDay()
{
    setDate(IncDay(FDate, 1));
}

void TCnMonthCalendar::PriorWeek()
{
    setDate(IncDay(FDate, -7));
}

void TCnMonthCalendar::NextWeek()
{
    setDate(IncDay(FDate, 7));
}

void TCnMonthCalendar::FirstDayOfMonth()
{
    setDate(EncodeDate(Year(), Month(), 1));
}

void TCnMonthCalendar::LastDayOfMonth()
{
    setDate(EncodeDate(Year(), Month(), GregorianDaysInMonth(Year(), Month())));
}

CnCalendar::TCnLunarDate TCnMonthCalendar::ToLunar(TDate TheDate) const
{
    return CnCalendar::ToLunar(TheDate);
}

QString TCnMonthCalendar::GetJieQi(TDate TheDate) const
{
    return QString::fromStdString(CnCalendar::GetJieQi(TheDate));
}

CnCalendar::TCnGanZhiDate TCnMonthCalendar::GetGanZhi(TDate TheDate) const
{
    return CnCalendar::GetGanZhi(TheDate);
}

QString TCnMonthCalendar::FormatLunarDay(int32_t Day) const
{
    return QString::fromStdString(CnCalendar::FormatLunarDay(Day));
}

QString TCnMonthCalendar::FormatLunarMonth(int32_t Month, bool isLeap) const
{
    return QString::fromStdString(CnCalendar::FormatLunarMonth(Month, isLeap));
}

QString TCnMonthCalendar::FormatLunarYear(int32_t Year) const
{
    return QString::fromStdString(CnCalendar::FormatLunarYear(Year));
}

void TCnMonthCalendar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FHandleAllocated)
        CreateWnd();
}

void TCnMonthCalendar::CreateWnd()
{
    FHandleAllocated = true;
    CalcLayout();
    // Colours assigned before the control was on screen take effect now.
    setColor(FCalColors.BackColor());
}
