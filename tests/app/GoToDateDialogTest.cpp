// "转到日期…" alone: both sides of the conversion follow what is typed, the
// leap month is offered where the year has one, a lunar date that does not
// exist says why and cannot be gone to, and the dialog works from the
// keyboard and reads to a screen reader as a person would use it.
#include "app/GoToDateDialog.h"
#include "TextPixels.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CnCalendar::TCnLunarDate;

QStringList monthNames(const QComboBox& box)
{
    QStringList names;
    for (int i = 0; i < box.count(); ++i)
        names << box.itemText(i);
    return names;
}

class GoToDate : public ::testing::Test
{
protected:
    void show()
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    GoToDateDialog dialog {EncodeDate(2026, 12, 17)};
};

TEST_F(GoToDate, OpensOnTheDayWithBothSidesFilled)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("转到日期"));
    EXPECT_EQ(dialog.gregorianEdit()->date(), QDate(2026, 12, 17));
    EXPECT_EQ(dialog.lunarYearEdit()->value(), 2026);
    EXPECT_EQ(dialog.lunarMonthBox()->currentText(), QStringLiteral("十一月"));
    EXPECT_EQ(dialog.lunarDayBox()->currentText(), QStringLiteral("初九"));
    EXPECT_TRUE(
        dialog.resultText().startsWith(QStringLiteral("2026年12月17日 星期四\n农历十一月初九, 丙午年 (马)")))
        << dialog.resultText().toStdString();
    EXPECT_EQ(dialog.day(), EncodeDate(2026, 12, 17));
    EXPECT_TRUE(dialog.goButton()->isEnabled());
}

// Typed into the Gregorian field, section by section, as a person types it.
TEST_F(GoToDate, TypingAGregorianDateShowsItsLunarDate)
{
    show();
    QDateEdit& edit = *dialog.gregorianEdit();
    edit.setFocus();
    edit.setSelectedSection(QDateTimeEdit::YearSection);
    // A section once full moves on to the next by itself.
    QTest::keyClicks(&edit, QStringLiteral("20240917"));
    EXPECT_EQ(edit.date(), QDate(2024, 9, 17));
    EXPECT_EQ(dialog.lunarYearEdit()->value(), 2024);
    EXPECT_EQ(dialog.lunarMonthBox()->currentText(), QStringLiteral("八月"));
    EXPECT_EQ(dialog.lunarDayBox()->currentText(), QStringLiteral("十五"));
    EXPECT_TRUE(dialog.resultText().contains(QStringLiteral("农历八月十五, 甲辰年 (龙)")));
    EXPECT_TRUE(dialog.resultText().contains(QStringLiteral("中秋")));
}

TEST_F(GoToDate, ChoosingALunarDateShowsItsDay)
{
    show();
    // The year typed, month and day chosen with the keys of a combo box.
    QSpinBox& year = *dialog.lunarYearEdit();
    year.setFocus();
    year.selectAll();
    QTest::keyClicks(&year, QStringLiteral("2025"));
    EXPECT_EQ(year.value(), 2025);
    ASSERT_TRUE(dialog.setLunarDate({2025, 6, 1, true}));
    EXPECT_EQ(dialog.gregorianEdit()->date(), QDate(2025, 7, 25));
    EXPECT_TRUE(dialog.resultText().startsWith(QStringLiteral("2025年7月25日 星期五\n农历闰六月初一")));
    dialog.lunarMonthBox()->setFocus();
    QTest::keyClick(dialog.lunarMonthBox(), Qt::Key_Down); // 闰六月 -> 七月
    EXPECT_EQ(dialog.lunarMonthBox()->currentText(), QStringLiteral("七月"));
    EXPECT_EQ(dialog.gregorianEdit()->date(), QDate(2025, 8, 23));

    ASSERT_TRUE(dialog.setLunarDate({1896, 1, 1, false}));
    EXPECT_EQ(dialog.gregorianEdit()->date(), QDate(1896, 2, 13))
        << "the new year of 1896, as the almanac has it";
    EXPECT_TRUE(dialog.resultText().contains(QStringLiteral("春节")));
}

TEST_F(GoToDate, OffersTheLeapMonthOfTheYearAfterItsMonth)
{
    dialog.lunarYearEdit()->setValue(2025);
    const QStringList months2025 = monthNames(*dialog.lunarMonthBox());
    ASSERT_EQ(months2025.size(), 13);
    EXPECT_EQ(months2025.mid(5, 3), QStringList({"六月", "闰六月", "七月"}));
    dialog.lunarYearEdit()->setValue(2024);
    EXPECT_EQ(monthNames(*dialog.lunarMonthBox()).size(), 12);
    EXPECT_FALSE(monthNames(*dialog.lunarMonthBox()).join(QString()).contains(QStringLiteral("闰")));
    // The almanac's leap month of 1651, not the table's of 1650.
    dialog.lunarYearEdit()->setValue(1650);
    EXPECT_EQ(monthNames(*dialog.lunarMonthBox()).size(), 12);
    dialog.lunarYearEdit()->setValue(1651);
    EXPECT_EQ(monthNames(*dialog.lunarMonthBox()).indexOf(QStringLiteral("闰二月")), 2);
    // A chosen leap month gives way to its month in a year without one.
    ASSERT_TRUE(dialog.setLunarDate({2025, 6, 3, true}));
    dialog.lunarYearEdit()->setValue(2024);
    EXPECT_EQ(dialog.lunarMonthBox()->currentText(), QStringLiteral("六月"));
}

TEST_F(GoToDate, ALunarDateThatDoesNotExistSaysWhyAndCannotBeGoneTo)
{
    show();
    ASSERT_TRUE(dialog.setLunarDate({2024, 12, 29, false}));
    const QDate before = dialog.gregorianEdit()->date();
    EXPECT_EQ(before, QDate(2025, 1, 28));
    dialog.lunarDayBox()->setFocus();
    QTest::keyClick(dialog.lunarDayBox(), Qt::Key_Down); // 廿九 -> 三十
    EXPECT_EQ(dialog.resultText(), QStringLiteral("农历2024年十二月只有29天，没有三十"));
    EXPECT_EQ(dialog.day(), 0);
    EXPECT_FALSE(dialog.goButton()->isEnabled());
    EXPECT_EQ(dialog.gregorianEdit()->date(), before) << "moved to a neighbouring day";
    QSignalSpy chosen(&dialog, &GoToDateDialog::dayChosen);
    QTest::keyClick(dialog.lunarDayBox(), Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    ASSERT_TRUE(dialog.setLunarDate({2800, 12, 1, false}));
    EXPECT_EQ(dialog.resultText(), QStringLiteral("这一天在农历换算的年份（公元前849年至公元2800年）之外"));
    // A Gregorian date after the lunar range can still be gone to.
    dialog.gregorianEdit()->setDate(QDate(3000, 1, 1));
    EXPECT_TRUE(dialog.goButton()->isEnabled());
    EXPECT_TRUE(dialog.resultText().contains(QStringLiteral("无农历日期")));
    // The ten days of the reform have no place on the calendar.
    dialog.gregorianEdit()->setDate(QDate(1582, 10, 10));
    EXPECT_FALSE(dialog.goButton()->isEnabled());
    EXPECT_TRUE(dialog.resultText().contains(QStringLiteral("历法改革")));
}

TEST_F(GoToDate, TheReasonsInChinese)
{
    using CnCalendar::LunarDayProblem;
    const auto reason = [](const TCnLunarDate& lunar) {
        return GoToDateDialog::reasonText(lunar, CnCalendar::FromLunar(lunar));
    };
    EXPECT_EQ(reason({2023, 3, 1, true}), QStringLiteral("农历2023年没有闰三月，闰月是闰二月"));
    EXPECT_EQ(reason({2024, 3, 1, true}), QStringLiteral("农历2024年没有闰月"));
    EXPECT_EQ(reason({2025, 6, 30, true}), QStringLiteral("农历2025年闰六月只有29天，没有三十"));
    EXPECT_EQ(reason({0, 6, 1, false}), QStringLiteral("这一天在公元1年之前，月历上没有这一天"));
    EXPECT_EQ(reason(CnCalendar::ToLunar(EncodeDate(1500, 3, 1)) /* the day after 29 February */), QString());
}

TEST_F(GoToDate, EnterGoesToTheDayAndEscapeCancels)
{
    show();
    ASSERT_TRUE(dialog.setLunarDate({2024, 8, 15, false}));
    QSignalSpy chosen(&dialog, &GoToDateDialog::dayChosen);
    QTest::keyClick(dialog.lunarDayBox(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<TDate>(), EncodeDate(2024, 9, 17));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());

    GoToDateDialog other(EncodeDate(2026, 12, 17));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QSignalSpy none(&other, &GoToDateDialog::dayChosen);
    QTest::keyClick(other.gregorianEdit(), Qt::Key_Escape);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

// Each field has a label that names it and a mnemonic that reaches it, the
// tab order runs down the dialog, and a screen reader reads a name for each
// and the result as text.
TEST_F(GoToDate, KeyboardAndScreenReader)
{
    show();
    const QList<QWidget*> fields {
        dialog.gregorianEdit(), dialog.lunarYearEdit(), dialog.lunarMonthBox(), dialog.lunarDayBox()};
    const QStringList labels {"公历(&S)", "农历年(&Y)", "农历月(&M)", "农历日(&D)"};
    const QStringList names {"公历日期", "农历年", "农历月", "农历日"};
    for (int i = 0; i < fields.size(); ++i) {
        QLabel* label = nullptr;
        for (QLabel* candidate : dialog.findChildren<QLabel*>())
            if (candidate->buddy() == fields[i])
                label = candidate;
        ASSERT_NE(label, nullptr) << names[i].toStdString();
        EXPECT_EQ(label->text(), labels[i]);
        EXPECT_EQ(fields[i]->accessibleName(), names[i]);
        // Read with its label: Qt names a combo box by its value on Linux
        // and gives the label as the relation that screen readers read.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(fields[i]);
        ASSERT_NE(accessible, nullptr);
        bool labelled = false;
        for (const auto& relation : accessible->relations(QAccessible::Label))
            labelled = labelled || relation.first->object() == label;
        EXPECT_TRUE(labelled || accessible->text(QAccessible::Name) == names[i]) << names[i].toStdString();
    }
    // Alt and the mnemonic move the focus to the field.
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.lunarDayBox());
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.gregorianEdit());

    // Tab from the Gregorian field (through its year, month and day, as Qt's
    // date fields do) through the lunar fields to the buttons.
    QStringList order;
    dialog.gregorianEdit()->setFocus();
    dialog.gregorianEdit()->setCurrentSection(QDateTimeEdit::YearSection);
    for (int i = 0; i < 12 && order.size() < 6; ++i) {
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget(); // the line edit inside a spin box
        const QString name = focus ? focus->objectName() : QString();
        if (order.isEmpty() || order.back() != name)
            order << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order,
        QStringList({"edtGregorian", "edtLunarYear", "cbLunarMonth", "cbLunarDay", "btnGo", "btnCancel"}));

    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(dialog.resultLabel());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->text(QAccessible::Name), dialog.resultText());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(dialog.goButton())
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("2026年12月17日 星期四")));
}

// What a person sees: the labels and fields in the program's style, the
// result in legible text; a picture is left in the build folder.
TEST_F(GoToDate, WhatAPersonSees)
{
    show();
    ASSERT_TRUE(dialog.setLunarDate({2024, 8, 15, false}));
    QApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    picture.save(QStringLiteral("goto-date-dialog.png"));
    const QRect result = dialog.resultLabel()->geometry();
    EXPECT_GT(TextPixels(picture, result, 2), 200) << "the result can hardly be read";
    for (QWidget* field : {static_cast<QWidget*>(dialog.gregorianEdit()),
             static_cast<QWidget*>(dialog.lunarMonthBox()), static_cast<QWidget*>(dialog.goButton())})
        EXPECT_GT(TextPixels(picture, field->geometry(), 2), 15) << field->objectName().toStdString();
    // Nothing of the dialog is cut off.
    EXPECT_GE(dialog.width(), dialog.sizeHint().width());
    EXPECT_GE(result.height(), dialog.resultLabel()->heightForWidth(result.width()));
}

} // namespace
