// The month calendar alone, as the main window shows it, to try by hand:
//   calendar-preview [YYYY-MM-DD] [--hover YYYY-MM-DD] [--screenshot FILE]
// A day on the command line is selected at start; --hover shows the tooltip
// of a shown day's cell; --screenshot writes what the screen shows of the
// window (and its tooltip) to a PNG file once it is painted, and quits.
#include "app/CalendarLook.h"
#include "calendar_control/CalendarAccessible.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// The value of a "--name value" pair, taken out of the arguments; empty when absent.
QString takeOption(QStringList& arguments, const QString& name, bool& missingValue)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return {};
    if (at + 1 >= arguments.size()) {
        missingValue = true;
        return {};
    }
    const QString value = arguments.takeAt(at + 1);
    arguments.removeAt(at);
    return value;
}

bool parseDay(const QString& text, TDate& value)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() && TryEncodeDate(day.year(), day.month(), day.day(), value);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallCalendarAccessibility();
    QStringList arguments = QApplication::arguments().mid(1);
    bool missingValue = false;
    const QString screenshot = takeOption(arguments, QStringLiteral("--screenshot"), missingValue);
    const QString hover = takeOption(arguments, QStringLiteral("--hover"), missingValue);
    TDate hoverDay = 0;
    if (missingValue || (!hover.isEmpty() && !parseDay(hover, hoverDay))) {
        std::fputs("usage: calendar-preview [YYYY-MM-DD] [--hover YYYY-MM-DD] [--screenshot FILE]\n", stderr);
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Calendar preview"));
    auto* calendar = new TCnMonthCalendar(&window);
    calendar->setFixedSize(279, 312);
    ApplyWindowCalendarLook(*calendar);
    if (!arguments.isEmpty()) {
        TDate value = 0;
        if (!parseDay(arguments.first(), value)) {
            std::fprintf(stderr, "not a date of the years %d to %d: %s\n", int(kFirstDateYear),
                int(kLastDateYear), qPrintable(arguments.first()));
            return 2;
        }
        calendar->setDate(value);
    }

    auto* style = new QComboBox(&window);
    style->addItems({QStringLiteral("csBottom"), QStringLiteral("csRight"), QStringLiteral("csNone")});
    QObject::connect(style, &QComboBox::currentIndexChanged, calendar,
        [calendar](int index) { calendar->setCalStyle(static_cast<TCnCalStyle>(index)); });
    auto* ganZhi = new QCheckBox(QStringLiteral("ShowGanZhi"), &window);
    QObject::connect(ganZhi, &QCheckBox::toggled, calendar, &TCnMonthCalendar::setShowGanZhi);

    auto* switches = new QHBoxLayout;
    switches->addWidget(style);
    switches->addWidget(ganZhi);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(calendar);
    column->addLayout(switches);
    window.show();
    calendar->setFocus();

    if (!hover.isEmpty()) {
        QTimer::singleShot(100, calendar, [calendar, hoverDay] {
            const QPoint at = calendar->CellRectOf(hoverDay).center();
            QHelpEvent help(QEvent::ToolTip, at, calendar->mapToGlobal(at));
            QCoreApplication::sendEvent(calendar, &help);
        });
    }
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(600, &window, [&] {
            // The screen, not the window: a tooltip is a window of its own.
            const int room = hover.isEmpty() ? 0 : 120; // for a tooltip reaching past the window
            const QRect area = window.frameGeometry().adjusted(0, 0, room, room);
            QPixmap picture = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            if (picture.isNull())
                picture = window.grab();
            QApplication::exit(picture.save(screenshot) ? 0 : 1);
        });
    }
    return QApplication::exec();
}
