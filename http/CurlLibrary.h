// libcurl's functions, as the client calls them. On Linux the library is
// loaded on first use instead of with the program: it and the twenty-odd
// libraries it needs take about as long to load as the rest of the start
// until the window shows. Where it is linked as usual (Windows), these are
// its functions as they are.
#pragma once

#include <curl/curl.h>

struct TCurlFunctions
{
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_global_cleanup) global_cleanup;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_setopt) multi_setopt;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_socket_action) multi_socket_action;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_strerror) multi_strerror;
    decltype(&::curl_share_init) share_init;
    decltype(&::curl_share_setopt) share_setopt;
    decltype(&::curl_share_cleanup) share_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Loads the library on the first call, from whichever thread makes it; the
// others wait for that load. Throws Exception when it cannot be loaded.
const TCurlFunctions& Curl();

// Starts loading the library on a thread of its own, so that a later Curl()
// finds it loaded; what goes wrong there is reported by that Curl().
void PreloadCurl();
