// libcurl's functions, as the client calls them. On Linux the library is
// loaded on first use instead of with the program: it and the twenty-odd
// libraries it needs take about as long to load as the rest of the start
// until the window shows. Where it is linked as usual (Windows), these are
// its functions as they are.
#pragma once

#include <curl/curl.h>

// Each function the client calls, once: X(member, libcurl's name).
#define DOVANEL_CURL_FUNCTIONS(X)                                                                            \
    X(global_init, curl_global_init)                                                                         \
    X(global_cleanup, curl_global_cleanup)                                                                   \
    X(easy_init, curl_easy_init)                                                                             \
    X(easy_setopt, curl_easy_setopt)                                                                         \
    X(easy_getinfo, curl_easy_getinfo)                                                                       \
    X(easy_cleanup, curl_easy_cleanup)                                                                       \
    X(easy_strerror, curl_easy_strerror)                                                                     \
    X(multi_init, curl_multi_init)                                                                           \
    X(multi_setopt, curl_multi_setopt)                                                                       \
    X(multi_assign, curl_multi_assign)                                                                       \
    X(multi_add_handle, curl_multi_add_handle)                                                               \
    X(multi_remove_handle, curl_multi_remove_handle)                                                         \
    X(multi_socket_action, curl_multi_socket_action)                                                         \
    X(multi_info_read, curl_multi_info_read)                                                                 \
    X(multi_cleanup, curl_multi_cleanup)                                                                     \
    X(multi_strerror, curl_multi_strerror)                                                                   \
    X(share_init, curl_share_init)                                                                           \
    X(share_setopt, curl_share_setopt)                                                                       \
    X(share_cleanup, curl_share_cleanup)                                                                     \
    X(slist_append, curl_slist_append)                                                                       \
    X(slist_free_all, curl_slist_free_all)                                                                   \
    X(version_info, curl_version_info)

struct TCurlFunctions
{
#define DOVANEL_CURL_MEMBER(member, name) decltype(&::name) member;
    DOVANEL_CURL_FUNCTIONS(DOVANEL_CURL_MEMBER)
#undef DOVANEL_CURL_MEMBER
};

// Loads the library on the first call, from whichever thread makes it; the
// others wait for that load. Throws Exception when it cannot be loaded.
const TCurlFunctions& Curl();

// libcurl's global state (OpenSSL's among it), held while any holder lives:
// the last one to go cleans it up, so that nothing of it is left at exit.
// Throws Exception when it cannot be set up.
class TCurlGlobalState
{
public:
    TCurlGlobalState();
    ~TCurlGlobalState();
    TCurlGlobalState(const TCurlGlobalState&) = delete;
    TCurlGlobalState& operator=(const TCurlGlobalState&) = delete;
};

// Starts loading the library, and setting up its global state, on a thread of
// its own, so that a later Curl() finds it loaded and the first load finds it
// set up; what goes wrong there is reported by that Curl() and that load.
void PreloadCurl();

// Waits until the preload, if one was started, has ended. A client calls it
// before it sets the library up itself and before it goes: a set-up on the
// preload thread must never start after a client's, whose clean-up may be
// the last, with OpenSSL's own clean-up at exit right behind it.
void FinishCurlPreload();
