/*
 * Builds the go-to-date dialog and keeps its Gregorian field and its three lunar fields in step. A
 * Gregorian edit converts through ToLunar and rewrites the lunar fields with their signals
 * blocked. A lunar edit converts through FromLunar and sets the Gregorian date with FSyncing
 * raised, so that gregorianChanged ignores the echo. Each change sets FDay to the day named, or 0
 * when there is none, and showResult puts the day's detail lines or the reason in the label and
 * enables "转到" only when there is a day. The month box stores each month as its number, negated
 * for a leap month.
 */
#include "app/GoToDateDialog.h"

#include "chinese_calendar/DayDetails.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace CnCalendar;

namespace {

// The lunar years whose months fall on days of the calendar (1-01-01 is in
// the lunar year 0) and that the conversion knows.
constexpr int kFirstFieldYear = 0;
constexpr int kLastFieldYear = kLastLunarYear;

// QString::fromStdString reads the bytes as UTF-8.
QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// A date value's day as the fields' date.
QDate qDateOf(TDate value)
{
    Integer y = 0, m = 0, d = 0;
    // A value that DecodeDate rejects gives a null QDate, which the constructor tests with
    // isValid.
    if (!DecodeDate(value, y, m, d))
        return {};
    return QDate(y, m, d);
}

// IsLeap is passed on, so a leap month gets its leap name.
QString monthName(const TCnLunarDate& lunar)
{
    return fromUtf8(FormatLunarMonth(lunar.Month, lunar.IsLeap));
}

} // namespace

GoToDateDialog::GoToDateDialog(TDate initial, QWidget* parent)
    : QDialog(parent)
    , FGregorian(new QDateEdit(this))
    , FLunarYear(new QSpinBox(this))
    , FLunarMonth(new QComboBox(this))
    , FLunarDay(new QComboBox(this))
    , FResult(new QLabel(this))
    , FGo(nullptr)
{
    setObjectName(QStringLiteral("dlgGoToDate"));
    setWindowTitle(QStringLiteral("转到日期"));

    FGregorian->setObjectName(QStringLiteral("edtGregorian"));
    FGregorian->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    FGregorian->setDateRange(QDate(kFirstDateYear, 1, 1), QDate(kLastDateYear, 12, 31));
    FGregorian->setAccessibleName(QStringLiteral("公历日期"));
    FGregorian->setAccessibleDescription(QStringLiteral("年-月-日；1582年10月15日以前为儒略历"));

    FLunarYear->setObjectName(QStringLiteral("edtLunarYear"));
    // The same bounds that setLunarDate checks before it touches the fields.
    FLunarYear->setRange(kFirstFieldYear, kLastFieldYear);
    FLunarYear->setSuffix(QStringLiteral("年"));
    FLunarYear->setAccessibleName(QStringLiteral("农历年"));
    FLunarMonth->setObjectName(QStringLiteral("cbLunarMonth"));
    FLunarMonth->setAccessibleName(QStringLiteral("农历月"));
    FLunarMonth->setAccessibleDescription(QStringLiteral("有闰月的年份列出闰月"));
    FLunarDay->setObjectName(QStringLiteral("cbLunarDay"));
    FLunarDay->setAccessibleName(QStringLiteral("农历日"));
    // Each item carries its day number as data and sits at index day minus 1, which setLunarDate
    // and showLunar rely on.
    for (Integer d = 1; d <= 30; ++d)
        FLunarDay->addItem(fromUtf8(FormatLunarDay(d)), d);

    FResult->setObjectName(QStringLiteral("lblResult"));
    FResult->setAccessibleDescription(QStringLiteral("换算结果"));
    FResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FResult->setWordWrap(true);
    // Room for the longest result, so that the dialog does not jump.
    FResult->setMinimumHeight(FResult->fontMetrics().lineSpacing() * 5);
    FResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("公历(&S)"), FGregorian);
    form->addRow(QStringLiteral("农历年(&Y)"), FLunarYear);
    form->addRow(QStringLiteral("农历月(&M)"), FLunarMonth);
    form->addRow(QStringLiteral("农历日(&D)"), FLunarDay);

    auto* buttons = new QDialogButtonBox(this);
    // FGo has to exist before the first showResult, which the call to gregorianChanged at the end
    // of the constructor makes.
    FGo = buttons->addButton(QStringLiteral("转到"), QDialogButtonBox::AcceptRole);
    FGo->setObjectName(QStringLiteral("btnGo"));
    FGo->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Accepting while the fields name no day does nothing, and the dialog stays open.
        if (FDay == 0)
            return;
        accept();
        // accept() comes first, so the dialog's result is already Accepted when the day is
        // reported.
        emit dayChosen(FDay);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FResult);
    layout->addWidget(buttons);

    setTabOrder(FGregorian, FLunarYear);
    setTabOrder(FLunarYear, FLunarMonth);
    setTabOrder(FLunarMonth, FLunarDay);
    setTabOrder(FLunarDay, FGo);
    setTabOrder(FGo, cancel);

    connect(FGregorian, &QDateEdit::dateChanged, this, [this] { gregorianChanged(); });
    // A year change goes through lunarYearChanged, because the month list depends on the year.
    connect(FLunarYear, &QSpinBox::valueChanged, this, [this] { lunarYearChanged(); });
    connect(FLunarMonth, &QComboBox::currentIndexChanged, this, [this] { lunarChanged(); });
    connect(FLunarDay, &QComboBox::currentIndexChanged, this, [this] { lunarChanged(); });

    const QDate start = qDateOf(initial);
    {
        // Blocked, so that the conversion runs once, at the end, after the month box has items.
        const QSignalBlocker blocker(FGregorian);
        // A day that qDateOf cannot decode opens the dialog on today.
        FGregorian->setDate(start.isValid() ? start : QDate::currentDate());
    }
    // Fills the month box for the spin box's starting year, because gregorianChanged refills it
    // only when the day converts to a lunar date within the fields' years.
    fillMonths(FLunarYear->value(), 1);
    gregorianChanged();
    FGregorian->setFocus();
}

QString GoToDateDialog::resultText() const
{
    return FResult->text();
}

bool GoToDateDialog::setLunarDate(const TCnLunarDate& lunar)
{
    if (lunar.Year < kFirstFieldYear || lunar.Year > kLastFieldYear || lunar.Day < 1 || lunar.Day > 30)
        return false;
    // Setting the year refills the month box through lunarYearChanged, so the month below is
    // looked up among that year's months.
    FLunarYear->setValue(lunar.Year);
    // A leap month is found by its negated number.
    const int month = FLunarMonth->findData(lunar.IsLeap ? -lunar.Month : lunar.Month);
    if (month < 0)
        return false;
    FLunarMonth->setCurrentIndex(month);
    FLunarDay->setCurrentIndex(lunar.Day - 1);
    return true;
}

// The year's months, 正月 first, the leap month after its month; the month
// of the same number stays chosen (its leap month where the year has it and
// it was chosen).
void GoToDateDialog::fillMonths(Integer year, Integer keepNumber)
{
    // Blocked so that clearing and refilling the box does not run lunarChanged for each passing
    // index; the callers run the conversion themselves.
    const QSignalBlocker blocker(FLunarMonth);
    FLunarMonth->clear();
    const Integer leapMonth = LeapMonthOfYear(year);
    for (Integer m = 1; m <= 12; ++m) {
        FLunarMonth->addItem(fromUtf8(FormatLunarMonth(m, false)), m);
        if (m == leapMonth)
            FLunarMonth->addItem(fromUtf8(FormatLunarMonth(m, true)), -m);
    }
    // Example: keepNumber -4 in a year with no leap fourth month finds no -4 and falls back to 4,
    // the ordinary fourth month. An empty box before the first fill gives 0, which matches
    // nothing, so the first month is chosen.
    int index = FLunarMonth->findData(keepNumber);
    if (index < 0)
        index = FLunarMonth->findData(std::abs(keepNumber));
    FLunarMonth->setCurrentIndex(std::max(index, 0));
}

void GoToDateDialog::showLunar(const TCnLunarDate& lunar)
{
    // Year and day are blocked so that setting them does not run lunarChanged, which would write
    // the Gregorian date back; the month box is blocked inside fillMonths.
    const QSignalBlocker yearBlocker(FLunarYear);
    const QSignalBlocker dayBlocker(FLunarDay);
    FLunarYear->setValue(lunar.Year);
    fillMonths(lunar.Year, lunar.IsLeap ? -lunar.Month : lunar.Month);
    FLunarDay->setCurrentIndex(lunar.Day - 1);
}

void GoToDateDialog::gregorianChanged()
{
    // Raised while lunarChanged writes the Gregorian date; without this check the echo would
    // convert again and could overwrite the lunar fields just chosen.
    if (FSyncing)
        return;
    const QDate date = FGregorian->date();
    FDay = EncodeDate(date.year(), date.month(), date.day());
    const TCnLunarDate lunar = ToLunar(FDay);
    // Only a lunar date with a day in the fields' years is shown; otherwise the lunar fields keep
    // their previous values.
    if (lunar.Day >= 1 && lunar.Year >= kFirstFieldYear)
        showLunar(lunar);
    QStringList lines;
    for (const std::string& line : DayDetailLines(FDay))
        lines << fromUtf8(line);
    if (lines.isEmpty()) {
        // The ten days of the reform, which the calendar leaves empty.
        FDay = 0;
        showResult(QStringLiteral("1582年10月5日至14日在历法改革中删去，月历上没有这几天"), false);
        return;
    }
    showResult(lines.join(QLatin1Char('\n')), true);
}

void GoToDateDialog::lunarYearChanged()
{
    // The current month's signed number is passed on. Example: a leap sixth month chosen and a new
    // year without one leaves the ordinary sixth month chosen.
    fillMonths(FLunarYear->value(), FLunarMonth->currentData().toInt());
    lunarChanged();
}

void GoToDateDialog::lunarChanged()
{
    // A negative number stands for the leap month of its absolute value.
    const Integer number = FLunarMonth->currentData().toInt();
    const TCnLunarDate lunar {
        FLunarYear->value(), std::abs(number), FLunarDay->currentData().toInt(), number < 0};
    const TCnLunarDay found = FromLunar(lunar);
    // A lunar date with no day leaves FDay at 0 and puts the reason in the label.
    if (found.Problem != LunarDayProblem::None) {
        FDay = 0;
        showResult(reasonText(lunar, found), false);
        return;
    }
    FDay = found.Value;
    // The flag stays up only around the one setDate, whose dateChanged signal reaches
    // gregorianChanged at once.
    FSyncing = true;
    FGregorian->setDate(qDateOf(FDay));
    FSyncing = false;
    QStringList lines;
    for (const std::string& line : DayDetailLines(FDay))
        lines << fromUtf8(line);
    showResult(lines.join(QLatin1Char('\n')), true);
}

void GoToDateDialog::showResult(const QString& text, bool found)
{
    FResult->setText(text);
    // The button is enabled only when there is a day to go to.
    FGo->setEnabled(found);
    // Where the focus comes to the button, a screen reader says where it goes.
    FGo->setAccessibleDescription(found ? text.section(QLatin1Char('\n'), 0, 1) : text);
}

QString GoToDateDialog::reasonText(const TCnLunarDate& lunar, const TCnLunarDay& day)
{
    // Built once for the cases below that name the year and month.
    const QString month = QStringLiteral("农历%1年%2").arg(lunar.Year).arg(monthName(lunar));
    switch (day.Problem) {
    case LunarDayProblem::None:
        return {};
    case LunarDayProblem::YearOutsideRange:
        return QStringLiteral("农历年份须在%1至%2年之间").arg(kFirstLunarYear).arg(kLastLunarYear);
    case LunarDayProblem::MonthOutside:
        return QStringLiteral("农历月份须在一月至十二月之间");
    case LunarDayProblem::NoSuchLeapMonth:
        // LeapMonth above 0 names the leap month that the year does have; otherwise the year has
        // none.
        return day.LeapMonth > 0 ? QStringLiteral("农历%1年没有%2，闰月是%3")
                                       .arg(lunar.Year)
                                       .arg(monthName(lunar), fromUtf8(FormatLunarMonth(day.LeapMonth, true)))
                                 : QStringLiteral("农历%1年没有闰月").arg(lunar.Year);
    case LunarDayProblem::NoSuchMonth:
        return QStringLiteral("%1不存在：这一年之后月份的计数改变了").arg(month);
    case LunarDayProblem::DayOutside:
        return QStringLiteral("%1只有%2天，没有%3")
            .arg(month)
            .arg(day.MonthDays)
            .arg(fromUtf8(FormatLunarDay(lunar.Day)));
    case LunarDayProblem::DayOutsideRange:
        return QStringLiteral("这一天在农历换算的年份（公元前849年至公元2800年）之外");
    case LunarDayProblem::NoDate:
        return QStringLiteral("这一天不在任何日期上");
    case LunarDayProblem::NoDateValue:
        // Days before kFirstDateYear get their own message; later ones are given as a Julian date.
        if (day.Year < kFirstDateYear)
            return QStringLiteral("这一天在公元1年之前，月历上没有这一天");
        return QStringLiteral("这一天是儒略历%1年%2月%3日，月历上没有这一天")
            .arg(day.Year)
            .arg(day.Month)
            .arg(day.Day);
    }
    // Reached only by a Problem value that none of the cases lists.
    return {};
}
