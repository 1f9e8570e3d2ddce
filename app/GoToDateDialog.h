// "转到日期…": a small dialog that takes a day as a Gregorian date or as a
// lunar date (year, month with the year's leap month where it has one, day)
// and shows the other side of the conversion as it is typed, with the day in
// full as the calendar's tooltip gives it, or why the lunar date does not
// exist. "转到" reports the day; the window moves the calendar there.
#pragma once

#include "chinese_calendar/CnCalendar.h"
#include "platform/TDate.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

class GoToDateDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens on the day of `initial`.
    explicit GoToDateDialog(TDate initial, QWidget* parent = nullptr);

    // The day that the fields name, 0 while they name none.
    TDate day() const { return FDay; }
    // What the dialog says of that day: its lines in full, or the reason.
    QString resultText() const;

    QDateEdit* gregorianEdit() const { return FGregorian; }
    QSpinBox* lunarYearEdit() const { return FLunarYear; }
    QComboBox* lunarMonthBox() const { return FLunarMonth; }
    QComboBox* lunarDayBox() const { return FLunarDay; }
    QLabel* resultLabel() const { return FResult; }
    QPushButton* goButton() const { return FGo; }

    // Selects a lunar date in the lunar fields, as a person would; false,
    // changing nothing, when the year lies outside the field's range or the
    // year has no such month.
    bool setLunarDate(const CnCalendar::TCnLunarDate& lunar);

    // Chinese: why a lunar date has no day in the calendar.
    static QString reasonText(const CnCalendar::TCnLunarDate& lunar, const CnCalendar::TCnLunarDay& day);

signals:
    // "转到": the day to show.
    void dayChosen(TDate day);

private:
    void gregorianChanged();
    void lunarYearChanged();
    void lunarChanged();
    void fillMonths(CnCalendar::Integer year, CnCalendar::Integer keepNumber);
    void showLunar(const CnCalendar::TCnLunarDate& lunar);
    void showResult(const QString& text, bool found);

    QDateEdit* FGregorian;
    QSpinBox* FLunarYear;
    QComboBox* FLunarMonth;
    QComboBox* FLunarDay;
    QLabel* FResult;
    QPushButton* FGo;
    TDate FDay = 0;
    bool FSyncing = false;
};
