#include "http/CurlLibrary.h"

#include "platform/Exception.h"

#include <future>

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
#define DOVANEL_CURL_FIND(member, name) find(curl.member, #name);
    DOVANEL_CURL_FUNCTIONS(DOVANEL_CURL_FIND)
#undef DOVANEL_CURL_FIND
    return curl;
}
#else
TCurlFunctions load()
{
    TCurlFunctions curl {};
#define DOVANEL_CURL_LINKED(member, name) curl.member = &::name;
    DOVANEL_CURL_FUNCTIONS(DOVANEL_CURL_LINKED)
#undef DOVANEL_CURL_LINKED
    return curl;
}
#endif

// The preload thread, once started: kept so that clients can wait for it, and
// so that the program waits for it at exit instead of ending under it.
std::future<void>& preload()
{
    static std::future<void> thread;
    return thread;
}

} // namespace

TCurlGlobalState::TCurlGlobalState()
{
    const CURLcode started = Curl().global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        throw Exception(QStringLiteral("The network library could not be started: ")
            + QString::fromUtf8(Curl().easy_strerror(started)));
}

TCurlGlobalState::~TCurlGlobalState()
{
    Curl().global_cleanup();
}

const TCurlFunctions& Curl()
{
    // A load that threw is tried again by the next call.
    static const TCurlFunctions functions = load();
    return functions;
}

void PreloadCurl()
{
#ifdef DOVANEL_CURL_LOADED_LATE
    // Started once.
    [[maybe_unused]] static const bool started = [] {
        preload() = std::async(std::launch::async, [] {
            try {
                // Setting up OpenSSL takes about a millisecond, which the
                // first load would spend on the GUI thread. Only where
                // libcurl makes that safe beside the GUI thread's own set-up.
                if (Curl().version_info(CURLVERSION_NOW)->features & CURL_VERSION_THREADSAFE) {
                    static const TCurlGlobalState keptUntilExit;
                }
            } catch (...) {
                // Reported by the first load, which tries again.
            }
        });
        return true;
    }();
#endif
}

void FinishCurlPreload()
{
    if (const std::future<void>& thread = preload(); thread.valid())
        thread.wait();
}
