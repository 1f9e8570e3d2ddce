// Runs the transfers of a libcurl multi handle from the Qt event loop of the
// thread that made it: a socket that curl watches gets socket notifiers, and
// curl's one timer is a QTimer. Nothing of curl's runs while suspended, so
// that between loads no callback of the client fires.
#pragma once

#include <curl/curl.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

class TCurlEventDriver
{
public:
    struct THandlers
    {
        // A transfer has ended, with its result.
        std::function<void(CURL* easy, CURLcode result)> done;
        // curl refused to go on: no transfer of it can be trusted to end.
        std::function<void(CURLMcode code)> broken;
        // Bytes, or the close, have arrived on one of the transfers' sockets.
        std::function<void()> received;
    };

    TCurlEventDriver(CURLM* multi, THandlers handlers);
    ~TCurlEventDriver();
    TCurlEventDriver(const TCurlEventDriver&) = delete;
    TCurlEventDriver& operator=(const TCurlEventDriver&) = delete;

    void Resume();
    void Suspend();

private:
    // A socket that curl watches, with its notifiers. curl keeps the pointer
    // to it with the socket (curl_multi_assign) and hands it back with every
    // call about that socket.
    struct TWatch
    {
        int what = CURL_POLL_NONE; // what curl wants to hear of: CURL_POLL_IN, _OUT, _INOUT
        std::unique_ptr<QSocketNotifier> readable;
        std::unique_ptr<QSocketNotifier> writable;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* driver, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* driver);

    // false for a wish that curl does not define.
    bool watch(curl_socket_t socket, int what, TWatch* known);
    void enable(TWatch& watch, bool on);
    void act(curl_socket_t socket, int events);
    void reportEnded();

    CURLM* FMulti;
    THandlers FHandlers;
    QTimer FTimer;
    bool FSuspended = true;
    // Every socket watched, for suspending and resuming them all.
    std::vector<std::unique_ptr<TWatch>> FWatches;
    // Notifiers that curl gave up while one of them was signalling: deleted
    // once no signal of theirs can be running.
    std::vector<std::unique_ptr<TWatch>> FRetired;
};
