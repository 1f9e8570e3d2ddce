// Painting the month calendar at the main window's size into an offscreen
// picture, beside Qt's own QCalendarWidget at the same size, and the repaint
// of a highlight move (two cells).
#include "app/CalendarLook.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr QSize kSize(279, 312);

QImage canvas()
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

void BM_CnMonthCalendarFullRepaint(benchmark::State& state)
{
    TCnMonthCalendar calendar;
    ApplyWindowCalendarLook(calendar);
    calendar.resize(kSize);
    calendar.setDate(EncodeDate(2019, 3, 29));
    QImage image = canvas();
    calendar.render(&image); // lays out and warms the font caches
    for (auto _ : state) {
        calendar.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_CnMonthCalendarFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_QCalendarWidgetFullRepaint(benchmark::State& state)
{
    QCalendarWidget calendar;
    calendar.resize(kSize);
    calendar.setSelectedDate(QDate(2019, 3, 29));
    QImage image = canvas();
    calendar.render(&image);
    for (auto _ : state) {
        calendar.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QCalendarWidgetFullRepaint)->Unit(benchmark::kMicrosecond);

// A day step within the month: the old and the new cell are repainted.
void BM_CnMonthCalendarHighlightMove(benchmark::State& state)
{
    TCnMonthCalendar calendar;
    ApplyWindowCalendarLook(calendar);
    calendar.resize(kSize);
    const TDate days[] = {EncodeDate(2019, 3, 12), EncodeDate(2019, 3, 13)};
    calendar.setDate(days[0]);
    QImage image = canvas();
    calendar.render(&image);
    size_t step = 0;
    for (auto _ : state) {
        const TDate from = calendar.Date();
        const TDate to = days[++step % 2];
        calendar.setDate(to);
        const QRegion twoCells = QRegion(calendar.GetDateRect(from)) + calendar.GetDateRect(to);
        calendar.render(&image, twoCells.boundingRect().topLeft(), twoCells);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_CnMonthCalendarHighlightMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
