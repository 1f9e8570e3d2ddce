// How the client area is divided and how the fonts are fitted.
#include "CalendarFixture.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

using Layout = CalendarTest;

TEST_F(Layout, MainWindowSizeGivesCellsOf39Pixels)
{
    auto& cal = show(DateOf(2019, 3, 29));
    EXPECT_EQ(cal.Geometry().cellWidth, 39);
    EXPECT_EQ(cal.Geometry().cellHeight, 39);
    EXPECT_EQ(cal.Geometry().titleRect, QRect(0, 0, 279, 39));
    EXPECT_EQ(cal.Geometry().weekRect, QRect(0, 39, 273, 39));
    EXPECT_EQ(cal.Geometry().daysRect, QRect(0, 78, 273, 234));
    EXPECT_EQ(cal.GetDateRect(DateOf(2019, 2, 24)), QRect(0, 78, 39, 39));
    EXPECT_EQ(cal.GetDateRect(DateOf(2019, 4, 6)), QRect(234, 273, 39, 39));

    // The 6-pixel strip right of header and grid shows the background.
    const QImage image = picture();
    const QColor back = colour(cal.Color());
    EXPECT_EQ(countPixels(image, QRect(273, 39, 6, 273), back), 6 * 273);
}

TEST_F(Layout, DayNumberAndLabelBandsOfTheBottomStyle)
{
    auto& cal = show(DateOf(2019, 3, 29));
    const QImage image = picture();
    const QColor back = colour(cal.Color());
    // 10 March 2019 (a Sunday of the month, in column 0): the number stands in
    // the top 21 pixels, the label starts 21 pixels below the cell's top.
    const QRect cell = cal.GetDateRect(DateOf(2019, 3, 10));
    const QRect number = inkBox(image, QRect(cell.left(), cell.top(), 39, 21), back);
    const QRect label = inkBox(image, QRect(cell.left(), cell.top() + 21, 39, 14), back);
    EXPECT_FALSE(number.isEmpty());
    EXPECT_FALSE(label.isEmpty());
    EXPECT_GE(number.bottom(), cell.top() + 17) << "the number sits at the bottom of its band";
    EXPECT_LE(label.top(), cell.top() + 25) << "the label sits at the top of its band";
}

TEST_F(Layout, AClientTooSmallForACellSelectsNothing)
{
    auto& cal = show(DateOf(2019, 3, 29));
    cal.resize(6, 7);
    EXPECT_EQ(cal.Geometry().cellWidth, 0);
    EXPECT_EQ(cal.Geometry().cellHeight, 0);
    EXPECT_TRUE(cal.Geometry().daysRect.isEmpty());
    EXPECT_EQ(cal.Geometry().titleTextSize, 4);
    EXPECT_EQ(cal.Geometry().weekTextSize, 4);
    EXPECT_EQ(cal.Geometry().daySize, 4);
    EXPECT_EQ(cal.Geometry().lunarDaySize, 4);
}

TEST_F(Layout, CalcFontSizeStaysWithin4And72)
{
    auto& cal = show(DateOf(2019, 3, 29));
    EXPECT_EQ(cal.CalcFontSize(QStringLiteral("九九"), 3, 3), 4);
    EXPECT_EQ(cal.CalcFontSize(QStringLiteral("九九"), 100000, 100000), 72);
    const int fitted = cal.CalcFontSize(QStringLiteral("2019年03月"), 279, 31);
    EXPECT_GT(fitted, 4);
    EXPECT_LT(fitted, 72);
    EXPECT_LT(cal.CalcFontSize(QStringLiteral("2019年03月"), 279, 31 - 8), fitted);
}

// The size is found from an estimate and a step or two, which holds only
// while width and height grow with the size: checked against trying every
// size, with the calendar's own face and texts, over boxes from a sliver to
// the whole window.
TEST_F(Layout, FittedSizeIsTheLastSizeBeforeTheFirstThatDoesNotFit)
{
    auto& cal = show(DateOf(2019, 3, 29));
    const auto everySize = [&](const QFont& font, const QString& text, int maxWidth, int maxHeight) {
        QFont measured = font;
        for (int size = 5; size <= 72; ++size) {
            measured.setPointSize(size);
            const QFontMetrics metrics(measured, &cal);
            if (metrics.horizontalAdvance(text) > maxWidth || metrics.height() > maxHeight)
                return size - 1;
        }
        return 72;
    };
    QFont bold = cal.font();
    bold.setBold(true);
    const QStringList texts {QStringLiteral("2019年03月"), QStringLiteral("六"), QStringLiteral("29"),
        QStringLiteral("九九"), QStringLiteral("惊蛰"), QStringLiteral("<<")};
    const QList<QSize> boxes {{3, 3}, {13, 7}, {20, 14}, {39, 21}, {39, 39}, {47, 31}, {90, 60}, {279, 31},
        {400, 300}, {2000, 2000}};
    for (const QFont& font : {cal.font(), bold})
        for (const QString& text : texts)
            for (const QSize& box : boxes)
                EXPECT_EQ(fittedPointSize(font, &cal, text, box.width(), box.height()),
                    everySize(font, text, box.width(), box.height()))
                    << text.toStdString() << " in " << box.width() << "x" << box.height()
                    << (font.bold() ? ", bold" : "");
}

TEST_F(Layout, NavigationLabelsStayApartAndInsideTheTitle)
{
    auto& cal = show(DateOf(2019, 3, 29));
    for (QLabel* label : {cal.lblPrevYear, cal.lblPrevMonth, cal.lblNextMonth, cal.lblNextYear}) {
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
        EXPECT_EQ(label->font().pointSize(), cal.Geometry().navTextSize);
        EXPECT_TRUE(cal.Geometry().titleRect.contains(label->geometry()))
            << label->objectName().toStdString();
    }
    EXPECT_EQ(cal.lblPrevYear->x(), 10);
    EXPECT_EQ(cal.lblPrevMonth->x(), 40);
    EXPECT_LT(cal.lblPrevYear->geometry().right(), cal.lblPrevMonth->x()) << "\"<<\" and \"<\" overlap";
    EXPECT_LT(cal.lblNextMonth->geometry().right(), cal.lblNextYear->x()) << "\">\" and \">>\" overlap";
    EXPECT_LE(cal.lblNextYear->geometry().right(), cal.width() - 1);
}

TEST_F(Layout, GetDateRectCountsWholeDaysAlsoBeforeTheEpoch)
{
    auto& cal = show(DateOf(1899, 12, 10));
    const TDate first = cal.FirstDate();
    // 25 December 1899 at noon is -5.5: its cell is that of the whole day.
    const TDate noon = DateOf(1899, 12, 25, 12);
    EXPECT_EQ(cal.GetDateRect(noon), cal.GetDateRect(DateOf(1899, 12, 25)));
    const int days = static_cast<int>(DateOf(1899, 12, 25) - first);
    EXPECT_EQ(cal.GetDateRect(noon).topLeft(), QPoint((days % 7) * 39, 78 + (days / 7) * 39));
}

} // namespace
