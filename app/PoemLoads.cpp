#include "app/PoemLoads.h"

#include "platform/ErrorReport.h"

#include <QScopeGuard>
#include <utility>

PoemLoads::PoemLoads(Load load, QObject* parent)
    : QObject(parent)
    , FLoad(std::move(load))
{
}

void PoemLoads::request(TDate day, TPoemFocus focus)
{
    if (FLoading) {
        FWaiting = TRequest {day, focus};
        return;
    }
    // A request made now is newer than any that still waits to be run.
    FWaiting.reset();
    FLoading = true;
    const auto done = qScopeGuard([this] {
        FLoading = false;
        // From the event loop, once no error box is open: this runs while a
        // failure unwinds towards the caller that reports it, and the waiting
        // load, which may fail too, must come after that failure's box, not
        // inside its event loop with its own box over it.
        if (FWaiting)
            RunWhenNoErrorBoxIsOpen(this, [this] { runWaiting(); });
    });
    FLoad(day, focus);
}

std::optional<TDate> PoemLoads::waitingDay() const
{
    if (!FWaiting)
        return std::nullopt;
    return FWaiting->day;
}

void PoemLoads::runWaiting()
{
    if (!FWaiting)
        return; // taken over by a request that came first
    const TRequest next = *std::exchange(FWaiting, std::nullopt);
    ReportFailures([&] { request(next.day, next.focus); });
}
