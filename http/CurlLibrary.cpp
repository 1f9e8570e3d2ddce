#include "http/CurlLibrary.h"

#include "platform/Exception.h"

#include <future>
#include <mutex>

#ifdef DOVANEL_CURL_LOADED_LATE
#include <dlfcn.h>
#endif

namespace {

#ifdef DOVANEL_CURL_LOADED_LATE
// The ABI that curl.h describes has had this name since 2006.
constexpr char kLibraryName[] = "libcurl.so.4";

TCurlFunctions load()
{
    // Never unloaded: connections and TLS state live until the program ends.
    void* library = dlopen(kLibraryName, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        throw Exception(
            QStringLiteral("The network library could not be loaded: ") + QString::fromLocal8Bit(dlerror()));
    const auto find = [library]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function)
            throw Exception(QStringLiteral("The network library lacks %1").arg(QLatin1String(name)));
    };
    TCurlFunctions curl {};
    find(curl.global_init, "curl_global_init");
    find(curl.global_cleanup, "curl_global_cleanup");
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.easy_strerror, "curl_easy_strerror");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_setopt, "curl_multi_setopt");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_socket_action, "curl_multi_socket_action");
    find(curl.multi_info_read, "curl_multi_info_read");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    find(curl.multi_strerror, "curl_multi_strerror");
    find(curl.share_init, "curl_share_init");
    find(curl.share_setopt, "curl_share_setopt");
    find(curl.share_cleanup, "curl_share_cleanup");
    find(curl.slist_append, "curl_slist_append");
    find(curl.slist_free_all, "curl_slist_free_all");
    return curl;
}
#else
TCurlFunctions load()
{
    return {&curl_global_init, &curl_global_cleanup, &curl_easy_init, &curl_easy_setopt, &curl_easy_getinfo,
        &curl_easy_cleanup, &curl_easy_strerror, &curl_multi_init, &curl_multi_setopt, &curl_multi_add_handle,
        &curl_multi_remove_handle, &curl_multi_socket_action, &curl_multi_info_read, &curl_multi_cleanup,
        &curl_multi_strerror, &curl_share_init, &curl_share_setopt, &curl_share_cleanup, &curl_slist_append,
        &curl_slist_free_all};
}
#endif

} // namespace

const TCurlFunctions& Curl()
{
    // A load that threw is tried again by the next call.
    static const TCurlFunctions functions = load();
    return functions;
}

void PreloadCurl()
{
#ifdef DOVANEL_CURL_LOADED_LATE
    static std::once_flag started;
    // Kept so that the program waits for the thread at exit instead of
    // ending under it.
    static std::future<void> preload;
    std::call_once(started, [] {
        preload = std::async(std::launch::async, [] {
            try {
                Curl();
            } catch (...) {
                // Reported by the first load, which tries again.
            }
        });
    });
#endif
}
