// The real program as a screen reader reads it: its objects' roles, names and
// states over AT-SPI, and where the keyboard focus is said to be while the
// day changes. The program runs on a private X server against a local
// stand-in for the poetry service; the test and the program share the
// private session bus that CTest starts for them.
#include "AtSpiClient.h"
#include "PoemAnswers.h"
#include "ProgramSession.h"
#include "QtPrinters.h"
#include "StandInServer.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// 17 December 2026, 18:00: the program's clock. The December grid starts on
// Sunday 29 November, so the 17th is row 2, column 4.
constexpr TDate kNow = 46373.75;
// The program joins the accessibility bus a little after its window shows.
constexpr std::chrono::seconds kJoinLimit {60};
constexpr std::chrono::seconds kLimit {30};

const QString kCalendarName = QStringLiteral("月历");

// A press in the calendar's title band between the arrows and away from the
// month's name: it gives the calendar the focus and changes nothing else.
constexpr QPoint kCalendarTitleBand {140, 12};

QString line(const AtSpiFocusEvent& event)
{
    return event.role + QStringLiteral(" \"") + event.name + u'"';
}

// Every focus event seen, one a line, for a failure message.
std::string seen(const AtSpiClient& client)
{
    QStringList lines;
    for (const AtSpiFocusEvent& event : client.focusEvents())
        lines.append(QStringLiteral("  ") + Describe(event));
    return "focus events seen:\n" + lines.join(u'\n').toStdString();
}

class AccessibilityEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.startError().isEmpty()) << client.startError().toStdString();
        server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("十七日"))));
        QProcessEnvironment bridge;
        // Qt's AT-SPI bridge otherwise waits for a screen reader to be announced.
        bridge.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        program.emplace(server, kNow, bridge);
        ASSERT_TRUE(program->startError().isEmpty()) << program->startError().toStdString();
        window = client.waitForWindow(QStringLiteral("Dovanel"), kJoinLimit);
        ASSERT_TRUE(window) << "no application on the accessibility bus has a window named Dovanel";
        calendar = window.find([](const AtSpiObject& o) { return o.name() == kCalendarName; });
        ASSERT_TRUE(calendar) << "nothing in the window is named " << kCalendarName.toStdString();
        poem = window.find([](const AtSpiObject& o) { return o.roleName() == QLatin1String("text"); });
        ASSERT_TRUE(poem) << "the window holds no text";
    }

    // The window gets the keyboard, then the calendar by a press in its title
    // band; returns once the calendar or one of its cells says it has the
    // focus, with the events seen so far handled and forgotten.
    void focusCalendar()
    {
        ASSERT_TRUE(program->focus());
        ASSERT_TRUE(program->click(kCalendarTitleBand));
        // The calendar takes the focus, then its selected day.
        const bool focused = client.waitFor(
            [&] {
                const QList<AtSpiFocusEvent> gains = client.focusGains();
                return !gains.isEmpty() && gains.back().role == QLatin1String("table cell");
            },
            kLimit);
        ASSERT_TRUE(focused) << "the calendar never said it has the focus\n" << seen(client);
        client.sync(window);
        client.clearFocusEvents();
    }

    // Waits until the service was asked for day after the first `from`
    // requests and the poem's text begins with dateLine.
    bool waitForPoem(qsizetype from, const QByteArray& day, const QString& dateLine)
    {
        return client.waitFor(
            [&] {
                return DaysAsked(server.Requests(), from).contains(day) && poem.text().startsWith(dateLine);
            },
            kLimit);
    }

    // Constructed before the program: Qt sends only the events that a client
    // listens for when the program joins.
    AtSpiClient client;
    TStandInServer server {TestCertificates().localhost};
    std::optional<ProgramSession> program;
    AtSpiObject window;
    AtSpiObject calendar;
    AtSpiObject poem;
};

struct NamedObject
{
    const char* role;
    QString name;
    const char* what;
};
const NamedObject kNamedObjects[] = {
    {"frame", QStringLiteral("Dovanel"), "the window"},
    {"text", QStringLiteral("诗词"), "the poem"},
    {"push button", QStringLiteral("关于 Dovanel"), "the logo, which opens the about box"},
    {"push button", QStringLiteral("搜韵"), "the calligraphy picture"},
    {"push button", QStringLiteral("诗句取自\"搜韵\"网 "), "the link to the service"},
    {"table", kCalendarName, "the calendar"},
};

const QString kWeekDays[] = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
    QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};

// The calendar's title-band arrows, in the order they stand.
const QString kNavigationButtons[] = {
    QStringLiteral("上一年"), QStringLiteral("上一月"), QStringLiteral("下一月"), QStringLiteral("下一年")};

struct CellCase
{
    int row, column;
    QString name;
    const char* what;
};
// Lunar dates as cncal gives them; the new moons of 9 November and 9
// December 2026 (Beijing time) begin the tenth and eleventh months.
const CellCase kCells[] = {
    {2, 4, QStringLiteral("17日 农历十一月初九 今天"), "today, the selected day"},
    {2, 5, QStringLiteral("18日 农历十一月初十"), "the next day"},
    {0, 0, QStringLiteral("11月29日 农历十月廿一"), "a day of November, first in the grid"},
    {5, 6, QStringLiteral("1月9日 农历十二月初二"), "a day of January, last in the grid"},
};

TEST_F(AccessibilityEndToEnd, WindowReadsAsAScreenReaderNeedsIt)
{
    // For a reviewer: the whole tree as a screen reader sees it.
    QFile tree(QStringLiteral(E2E_ACCESSIBILITY_TREE));
    ASSERT_TRUE(tree.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    tree.write((RenderTree(window.parent()).join(u'\n') + u'\n').toUtf8());
    tree.close();

    for (const NamedObject& expected : kNamedObjects) {
        const AtSpiObject found
            = window.find([&](const AtSpiObject& o) { return o.name() == expected.name; });
        if (!found) {
            ADD_FAILURE() << expected.what << ": nothing is named " << expected.name.toStdString();
            continue;
        }
        EXPECT_EQ(found.roleName(), QString::fromLatin1(expected.role)) << expected.what;
    }
    EXPECT_EQ(calendar.parent().roleName(), QStringLiteral("panel")) << "the left panel, around the calendar";

    ASSERT_TRUE(calendar.isTable()) << "the calendar offers no table";
    EXPECT_EQ(calendar.rows(), 6);
    EXPECT_EQ(calendar.columns(), 7);
    for (int column = 0; column < 7; ++column) {
        const AtSpiObject header = calendar.columnHeader(column);
        EXPECT_EQ(header ? header.name() : QStringLiteral("(none)"), kWeekDays[column])
            << "header of column " << column;
        EXPECT_EQ(calendar.columnDescription(column), kWeekDays[column]) << "column " << column;
    }
    const AtSpiObject caption = calendar.caption();
    ASSERT_TRUE(caption) << "the calendar has no caption";
    EXPECT_EQ(caption.roleName(), QStringLiteral("label"));
    EXPECT_EQ(caption.name(), QStringLiteral("2026年12月"));
    const QList<AtSpiObject> parts = calendar.children();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const AtSpiObject& o) {
        return o.roleName() == QLatin1String("label") && o.name() == caption.name();
    })) << "the caption is not among the calendar's children";

    // The arrows work by their action; the keyboard has the calendar's own keys.
    for (const QString& name : kNavigationButtons) {
        const auto button = std::find_if(
            parts.begin(), parts.end(), [&](const AtSpiObject& o) { return o.name() == name; });
        if (button == parts.end()) {
            ADD_FAILURE() << "the calendar holds nothing named " << name.toStdString();
            continue;
        }
        EXPECT_EQ(button->roleName(), QStringLiteral("push button")) << name.toStdString();
        // Qt names its standard action "Press", as the link button shows.
        EXPECT_EQ(button->actionNames().value(0).toLower(), QStringLiteral("press")) << name.toStdString();
        EXPECT_FALSE(button->has(ATSPI_STATE_FOCUSABLE)) << name.toStdString();
    }
    // A screen reader asks the table about any of its children. The selected
    // day is in the third row; the buttons and the caption are in none (Qt
    // answers with an error there, the headers with -1), and asking does the
    // program no harm.
    const int selectedIndex = static_cast<int>(parts.size()) - 42 + 2 * 7 + 4;
    EXPECT_EQ(calendar.rowAtIndex(selectedIndex), 2);
    for (const int noCell : {0, 2, 5}) {
        try {
            EXPECT_LT(calendar.rowAtIndex(noCell), 0) << "child " << noCell;
        } catch (const std::exception&) {
        }
    }
    EXPECT_EQ(calendar.name(), kCalendarName) << "the program still answers";

    for (const CellCase& expected : kCells) {
        const AtSpiObject cell = calendar.cellAt(expected.row, expected.column);
        ASSERT_TRUE(cell) << expected.what;
        EXPECT_EQ(cell.name(), expected.name) << expected.what;
    }
    // One selected day in the whole grid, and every cell a table cell.
    QStringList selected;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column) {
            const AtSpiObject cell = calendar.cellAt(row, column);
            ASSERT_TRUE(cell) << "no cell at row " << row << ", column " << column;
            EXPECT_EQ(cell.roleName(), QStringLiteral("table cell"))
                << "row " << row << ", column " << column;
            if (cell.has(ATSPI_STATE_SELECTED))
                selected.append(cell.name());
        }
    EXPECT_EQ(selected, QStringList {kCells[0].name});
}

TEST_F(AccessibilityEndToEnd, DayChangeMovesTheFocusOnceToTheNewDay)
{
    ASSERT_NO_FATAL_FAILURE(focusCalendar());
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("十八日"))));
    const qsizetype asked = server.Requests().size();

    ASSERT_TRUE(program->key(QStringLiteral("Right")));
    ASSERT_TRUE(waitForPoem(asked, "2026-12-18", QStringLiteral("十八日")))
        << "the poem of 18 December was not shown; days asked: "
        << QByteArrayList(DaysAsked(server.Requests(), asked)).join(' ').toStdString();
    client.sync(window);

    // A screen reader speaks every gain: the poem taking the focus for a
    // moment and the calendar taking it back is noise, and leaves the
    // listener on the calendar rather than the new day.
    QStringList gains;
    for (const AtSpiFocusEvent& event : client.focusGains())
        gains.append(line(event));
    EXPECT_EQ(gains, QStringList {QStringLiteral("table cell \"18日 农历十一月初十\"")}) << seen(client);
}

TEST_F(AccessibilityEndToEnd, NextMonthActionTurnsTheCalendarAndLeavesTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(focusCalendar());
    const QList<AtSpiObject> parts = calendar.children();
    const auto next = std::find_if(parts.begin(), parts.end(),
        [](const AtSpiObject& o) { return o.name() == QStringLiteral("下一月"); });
    ASSERT_TRUE(next != parts.end()) << "the calendar holds nothing named 下一月";
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("一月十七日"))));
    const qsizetype asked = server.Requests().size();

    next->doAction(0);
    ASSERT_TRUE(waitForPoem(asked, "2027-01-17", QStringLiteral("一月十七日")))
        << "the poem of 17 January was not shown; days asked: "
        << QByteArrayList(DaysAsked(server.Requests(), asked)).join(' ').toStdString();
    client.sync(window);

    const AtSpiObject caption = calendar.caption();
    ASSERT_TRUE(caption) << "the calendar has no caption";
    EXPECT_EQ(caption.name(), QStringLiteral("2027年1月"));
    // The focus may follow the selection to the new day's cell, but nowhere else.
    for (const AtSpiFocusEvent& gain : client.focusGains())
        EXPECT_TRUE(gain.role == QLatin1String("table cell") || gain.name == kCalendarName)
            << "the focus went to " << line(gain).toStdString() << '\n'
            << seen(client);
    EXPECT_TRUE(calendar.find([](const AtSpiObject& o) { return o.has(ATSPI_STATE_FOCUSED); }))
        << "neither the calendar nor a cell of it has the keyboard";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The bus connection and libatspi's own objects go before the leak check.
    atspi_exit();
    WaitForServerThreadsToEnd();
    return result;
}
