// The month calendar alone, as the main window shows it, to try by hand:
//   calendar-preview [YYYY-MM-DD] [--screenshot FILE]
// A day on the command line is selected at start; --screenshot writes the
// window to a PNG file once it is painted and quits.
#include "app/CalendarLook.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    QString screenshot;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot")); at >= 0) {
        if (at + 1 >= arguments.size()) {
            std::fputs("--screenshot needs a file name\n", stderr);
            return 2;
        }
        screenshot = arguments.takeAt(at + 1);
        arguments.removeAt(at);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Calendar preview"));
    auto* calendar = new TCnMonthCalendar(&window);
    calendar->setFixedSize(279, 312);
    ApplyWindowCalendarLook(*calendar);
    if (!arguments.isEmpty()) {
        const QDate day = QDate::fromString(arguments.first(), Qt::ISODate);
        TDate value = 0;
        if (!day.isValid() || !TryEncodeDate(day.year(), day.month(), day.day(), value)) {
            std::fprintf(stderr, "not a date of the years 1 to 9999: %s\n", qPrintable(arguments.first()));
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

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(300, &window, [&] {
            const bool saved = window.grab().save(screenshot);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
