// The one owner of poem loads. Every way a load starts asks here: the
// calendar's change report, the first showing, 今天, 重新载入 and F5,
// midnight, a screen reader's press. Loads never nest: a load waits in a local
// event loop, in which timers, accessibility calls and queued actions still
// run, so a request can come while one is under way. Such a request is
// remembered instead, the latest winning (a repeated reload is one), and runs
// once the running load has returned, after a failed one too: then once its
// error box has closed, so that the boxes come in the order of the failures.
#pragma once

#include "platform/TDate.h"
#include "poem/PoemOfDay.h"

#include <QObject>
#include <functional>
#include <optional>

class PoemLoads : public QObject
{
    Q_OBJECT
public:
    // Loads and shows the poem of a day; throws on failure.
    using Load = std::function<void(TDate day, TPoemFocus focus)>;

    explicit PoemLoads(Load load, QObject* parent = nullptr);

    // Runs the load at once when none is under way, and lets its failure
    // through to the caller, which reports it. While one runs, remembers the
    // request and returns: no error, no nesting.
    void request(TDate day, TPoemFocus focus);

    // Only the load that set it clears it.
    bool isLoading() const { return FLoading; }
    // The day that waits for the running load, if any.
    std::optional<TDate> waitingDay() const;

private:
    struct TRequest
    {
        TDate day;
        TPoemFocus focus;
    };

    void runWaiting();

    Load FLoad;
    bool FLoading = false;
    std::optional<TRequest> FWaiting;
};
