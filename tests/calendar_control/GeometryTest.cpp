// The layout as a value, without a widget: the bands, the cells, the hit
// test and the font sizes for a client area, a font and a label style.
#include "calendar_control/CalendarGeometry.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

QFont calendarFont()
{
    // A fixed pixel size keeps the expected geometry independent of the system font.
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(12);
    return font;
}

CalendarGeometry layOut(const QSize& client, TCnCalStyle style, int keptLunarDaySize = 0)
{
    // The date is fixed at 29 March 2019. keptLunarDaySize is passed through for the label size.
    return layOutCalendar(client, calendarFont(), nullptr, style, EncodeDate(2019, 3, 29), keptLunarDaySize);
}

TEST(Geometry, TheMainWindowsSizeWithLabelsUnderTheNumbers)
{
    // 279/7 gives 39-pixel columns over 273 pixels, and 312/8 gives eight 39-pixel rows: title,
    // week days and six day rows.
    const CalendarGeometry g = layOut(QSize(279, 312), csBottom);
    EXPECT_EQ(g.cellWidth, 39);
    EXPECT_EQ(g.cellHeight, 39);
    EXPECT_EQ(g.titleRect, QRect(0, 0, 279, 39));
    EXPECT_EQ(g.weekRect, QRect(0, 39, 273, 39));
    EXPECT_EQ(g.daysRect, QRect(0, 78, 273, 234));
    EXPECT_EQ(g.headerRect(6), QRect(234, 39, 39, 39));
    // Cell 41 is row 5, column 6: x = 6*39, y = 78+5*39.
    EXPECT_EQ(g.cellRect(41), QRect(234, 273, 39, 39));
    const CellBands bands = g.cellBands(g.cellRect(8));
    // Cell 8 is row 1, column 1. Its number band is 21 pixels high and its label band the next 14
    // pixels.
    EXPECT_EQ(bands.number, QRect(39, 117, 39, 21));
    EXPECT_EQ(bands.label, QRect(39, 138, 39, 14));

    struct HitCase
    {
        QPoint at;
        int position, column;
    };
    // Edges count as inside: (272,311) is the last cell and (273,100) is outside. y 77 is still
    // the header row, and the title band hits neither grid nor header.
    const HitCase hits[] = {
        {{0, 78}, 0, -1},
        {{272, 311}, 41, -1},
        {{39, 117}, 8, -1},
        {{273, 100}, -1, -1}, // the strip right of the grid
        {{10, 77}, -1, 0},
        {{272, 40}, -1, 6},
        {{100, 10}, -1, -1},
    };
    for (const HitCase& hit : hits) {
        EXPECT_EQ(g.positionAt(hit.at), hit.position) << hit.at.x() << ',' << hit.at.y();
        EXPECT_EQ(g.headerColumnAt(hit.at), hit.column) << hit.at.x() << ',' << hit.at.y();
    }

    for (const int size : {g.titleTextSize, g.weekTextSize, g.daySize, g.lunarDaySize, g.navTextSize})
        EXPECT_GT(size, 4);
    // The navigation labels flank the month in smaller type, and their widest
    // text fits the title band's height.
    EXPECT_LT(g.navTextSize, g.titleTextSize);
    QFont bold = calendarFont();
    bold.setBold(true);
    EXPECT_GE(fittedPointSize(bold, nullptr, QStringLiteral("<<"), g.titleRect.width(), g.titleRect.height()),
        g.navTextSize);
}

TEST(Geometry, AWiderClientWithLabelsRightOfTheNumbers)
{
    // 360/7 = 51 with 3 pixels left over, and 240/8 = 30. Labels sit beside the numbers, 34 + 17
    // pixels wide.
    const CalendarGeometry g = layOut(QSize(360, 240), csRight);
    EXPECT_EQ(g.cellWidth, 51);
    EXPECT_EQ(g.cellHeight, 30);
    EXPECT_EQ(g.titleRect, QRect(0, 0, 360, 30));
    EXPECT_EQ(g.weekRect, QRect(0, 30, 357, 30));
    EXPECT_EQ(g.daysRect, QRect(0, 60, 357, 180));
    const CellBands bands = g.cellBands(g.cellRect(0));
    EXPECT_EQ(bands.number, QRect(0, 60, 34, 30));
    EXPECT_EQ(bands.label, QRect(34, 60, 17, 30));
    EXPECT_EQ(g.positionAt(QPoint(356, 239)), 41);
    // Lower rows: no text grows beyond the main window's.
    const CalendarGeometry window = layOut(QSize(279, 312), csBottom);
    EXPECT_LE(g.titleTextSize, window.titleTextSize);
    EXPECT_LE(g.weekTextSize, window.weekTextSize);
}

TEST(Geometry, NoLabelsKeepTheLabelSizeAndATinyClientHasNoCells)
{
    // Without labels the passed label size is kept as is, and the number band takes the whole
    // cell.
    EXPECT_EQ(layOut(QSize(279, 312), csNone, 11).lunarDaySize, 11) << "csNone draws no label";
    EXPECT_EQ(layOut(QSize(279, 312), csNone).cellBands(QRect(0, 78, 39, 39)).number, QRect(0, 78, 39, 39));

    // 6/7 and 7/8 both round down to 0, so there are no cells and every text size falls to its
    // floor of 4.
    const CalendarGeometry tiny = layOut(QSize(6, 7), csBottom);
    EXPECT_EQ(tiny.cellWidth, 0);
    EXPECT_EQ(tiny.cellHeight, 0);
    EXPECT_TRUE(tiny.daysRect.isEmpty());
    EXPECT_EQ(tiny.positionAt(QPoint(0, 0)), -1);
    for (const int size : {tiny.titleTextSize, tiny.weekTextSize, tiny.daySize, tiny.lunarDaySize})
        EXPECT_EQ(size, 4);
}

} // namespace
