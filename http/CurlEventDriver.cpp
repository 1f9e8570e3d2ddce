#include "http/CurlEventDriver.h"

#include "http/CurlLibrary.h"

#include <QSocketNotifier>

TCurlEventDriver::TCurlEventDriver(CURLM* multi, THandlers handlers)
    : FMulti(multi)
    , FHandlers(std::move(handlers))
{
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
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
    FRetired.clear();
    for (auto& [socket, watch] : FWatches)
        enable(watch, true);
    // Whatever curl asked for while suspended is caught up at once.
    FTimer.start(0);
}

void TCurlEventDriver::Suspend()
{
    FSuspended = true;
    FTimer.stop();
    for (auto& [socket, watch] : FWatches)
        enable(watch, false);
    FRetired.clear();
}

int TCurlEventDriver::onSocket(CURL*, curl_socket_t socket, int what, void* driver, void*)
{
    static_cast<TCurlEventDriver*>(driver)->watch(socket, what);
    return 0;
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

void TCurlEventDriver::watch(curl_socket_t socket, int what)
{
    const auto found = FWatches.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (found != FWatches.end()) {
            enable(found->second, false);
            FRetired.push_back(std::move(found->second));
            FWatches.erase(found);
        }
        return;
    }
    TWatch& entry = FWatches[socket];
    entry.what = what;
    const auto notifier = [this, socket](QSocketNotifier::Type type, int event) {
        auto made = std::make_unique<QSocketNotifier>(qintptr(socket), type);
        made->setEnabled(false);
        QObject::connect(
            made.get(), &QSocketNotifier::activated, [this, socket, event] { act(socket, event); });
        return made;
    };
    if (!entry.readable)
        entry.readable = notifier(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (!entry.writable)
        entry.writable = notifier(QSocketNotifier::Write, CURL_CSELECT_OUT);
    enable(entry, !FSuspended);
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
    if (events & CURL_CSELECT_IN)
        FHandlers.received();
    int running = 0;
    const CURLMcode code = Curl().multi_socket_action(FMulti, socket, events, &running);
    if (code != CURLM_OK) {
        FHandlers.broken(code);
        return;
    }
    reportEnded();
}

void TCurlEventDriver::reportEnded()
{
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(FMulti, &left))
        if (message->msg == CURLMSG_DONE)
            FHandlers.done(message->easy_handle, message->data.result);
}
