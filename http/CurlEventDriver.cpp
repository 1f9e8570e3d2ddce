/*
 * Drives a libcurl multi handle from the Qt event loop. Through onSocket curl names the sockets to
 * watch, and through onTimer when its timeout falls due. The driver keeps two socket notifiers per
 * socket and one single-shot timer. Each notifier or timer event goes to act, which runs
 * multi_socket_action and then reports finished transfers through the handlers. Suspend disables
 * every notifier and the timer but keeps curl's requests, and Resume enables them again.
 */
#include "http/CurlEventDriver.h"

#include "http/CurlLibrary.h"

#include <QSocketNotifier>
#include <algorithm>

TCurlEventDriver::TCurlEventDriver(CURLM* multi, THandlers handlers)
    : FMulti(multi)
    , FHandlers(std::move(handlers))
{
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    // Both callbacks get this driver back as their data pointer, so the destructor must unregister
    // them before the driver goes away.
    Curl().multi_setopt(FMulti, CURLMOPT_SOCKETFUNCTION, &TCurlEventDriver::onSocket);
    Curl().multi_setopt(FMulti, CURLMOPT_SOCKETDATA, this);
    Curl().multi_setopt(FMulti, CURLMOPT_TIMERFUNCTION, &TCurlEventDriver::onTimer);
    Curl().multi_setopt(FMulti, CURLMOPT_TIMERDATA, this);
}

TCurlEventDriver::~TCurlEventDriver()
{
    Curl().multi_setopt(FMulti, CURLMOPT_SOCKETFUNCTION, nullptr);
    Curl().multi_setopt(FMulti, CURLMOPT_TIMERFUNCTION, nullptr);
}

void TCurlEventDriver::Resume()
{
    FSuspended = false;
    // Retired watches are freed only here and in Suspend. By then no notifier's activated signal
    // is running act, so no notifier is destroyed inside its own signal.
    FRetired.clear();
    for (const auto& watch : FWatches)
        enable(*watch, true);
    // Whatever curl asked for while suspended is caught up at once.
    FTimer.start(0);
}

void TCurlEventDriver::Suspend()
{
    FSuspended = true;
    FTimer.stop();
    for (const auto& watch : FWatches)
        enable(*watch, false);
    FRetired.clear();
}

int TCurlEventDriver::onSocket(CURL*, curl_socket_t socket, int what, void* driver, void* socketData)
{
    // A wish curl does not define is a fault: -1 makes curl end its
    // transfers, reported as broken, instead of a watch that no one knows.
    return static_cast<TCurlEventDriver*>(driver)->watch(socket, what, static_cast<TWatch*>(socketData)) ? 0
                                                                                                         : -1;
}

int TCurlEventDriver::onTimer(CURLM*, long milliseconds, void* driver)
{
    auto* self = static_cast<TCurlEventDriver*>(driver);
    // curl must not be called back from inside this callback, so even a
    // timeout of 0 goes through the event loop.
    if (milliseconds < 0)
        self->FTimer.stop();
    else if (!self->FSuspended)
        self->FTimer.start(int(std::min<long>(milliseconds, 24L * 3600 * 1000)));
    return 0;
}

bool TCurlEventDriver::watch(curl_socket_t socket, int what, TWatch* known)
{
    if (what == CURL_POLL_REMOVE) {
        // curl forgets the socket's pointer with the socket.
        const auto found = std::find_if(
            FWatches.begin(), FWatches.end(), [known](const auto& watch) { return watch.get() == known; });
        if (found != FWatches.end()) {
            enable(**found, false);
            // Removal usually happens inside act, called from this watch's own notifier, so the
            // watch is parked rather than destroyed.
            FRetired.push_back(std::move(*found));
            FWatches.erase(found);
        }
        return true;
    }
    if (what != CURL_POLL_IN && what != CURL_POLL_OUT && what != CURL_POLL_INOUT)
        return false;
    // Known is the pointer that multi_assign stored for the socket. It is null on curl's first
    // request for the socket.
    TWatch* entry = known;
    if (!entry) {
        entry = FWatches.emplace_back(std::make_unique<TWatch>()).get();
        // If curl cannot keep the pointer, the new watch is dropped and curl is told the request
        // failed.
        if (Curl().multi_assign(FMulti, socket, entry) != CURLM_OK) {
            FWatches.pop_back();
            return false;
        }
    }
    entry->what = what;
    // Each notifier is made once per socket and starts disabled. Later requests only change what,
    // and enable switches the notifiers accordingly.
    const auto notifier = [this, socket](QSocketNotifier::Type type, int event) {
        auto made = std::make_unique<QSocketNotifier>(qintptr(socket), type);
        made->setEnabled(false);
        QObject::connect(made.get(), &QSocketNotifier::activated, made.get(),
            [this, socket, event] { act(socket, event); });
        return made;
    };
    if (!entry->readable)
        entry->readable = notifier(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (!entry->writable)
        entry->writable = notifier(QSocketNotifier::Write, CURL_CSELECT_OUT);
    enable(*entry, !FSuspended);
    return true;
}

void TCurlEventDriver::enable(TWatch& watch, bool on)
{
    if (watch.readable)
        watch.readable->setEnabled(on && (watch.what & CURL_POLL_IN));
    if (watch.writable)
        watch.writable->setEnabled(on && (watch.what & CURL_POLL_OUT));
}

void TCurlEventDriver::act(curl_socket_t socket, int events)
{
    // The received handler runs before curl reads the data.
    if (events & CURL_CSELECT_IN)
        FHandlers.received();
    int running = 0;
    const CURLMcode code = Curl().multi_socket_action(FMulti, socket, events, &running);
    if (code != CURLM_OK) {
        // After a failure no finished transfers are reported.
        FHandlers.broken(code);
        return;
    }
    reportEnded();
}

void TCurlEventDriver::reportEnded()
{
    int left = 0;
    // Messages other than CURLMSG_DONE are skipped. multi_info_read returns null once its queue is
    // empty.
    while (CURLMsg* message = Curl().multi_info_read(FMulti, &left))
        if (message->msg == CURLMSG_DONE)
            FHandlers.done(message->easy_handle, message->data.result);
}
