#include "app/FirstExpose.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {

// Ends the wait once an expose event has shown the window; the event goes
// on to the window, which paints.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWindow& window, QEventLoop& wait)
        : FWindow(window)
        , FWait(wait)
    {
        window.installEventFilter(this);
    }
    ~ExposeWatch() override { FWindow.removeEventFilter(this); }

    bool exposed() const { return FExposed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &FWindow && event->type() == QEvent::Expose && FWindow.isExposed()) {
            FExposed = true;
            FWait.quit();
        }
        return false;
    }

private:
    QWindow& FWindow;
    QEventLoop& FWait;
    bool FExposed = false;
};

} // namespace

bool WaitForFirstExpose(QWindow& window, std::chrono::milliseconds patience)
{
    QEventLoop wait;
    const ExposeWatch watch(window, wait);
    QTimer::singleShot(patience, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return watch.exposed();
}
