// The messages of a load that failed, for the person at the screen: each
// names the host and says what went wrong in plain words. They go by what
// happened, not by libcurl's codes alone, whose meaning shifts between
// versions.
#pragma once

#include "http/AnswerHead.h"
#include "http/HttpClient.h"

#include <curl/curl.h>

#include <QString>

// What a load had come to when it failed.
struct TLoadContext
{
    QString authority; // host, and ":port" when it is not the default
    THttpLimits limits;
    bool connected = false; // the request was due on an open connection, the latest one
    bool headEnded = false; // the final answer's head had ended
    long systemError = 0; // the system's error of the last connection attempt, or 0
};

QString SilenceMessage(const TLoadContext& load);
QString LoadLimitMessage(const TLoadContext& load);
QString BodyTooLargeMessage(const TLoadContext& load);
QString HeadFailureMessage(TAnswerHead::TVerdict verdict, const TLoadContext& load);
QString ClosedEarlyMessage(const TLoadContext& load);
// curl itself failed to go on (a CURLMcode other than OK).
QString BrokenMessage(CURLMcode code, const TLoadContext& load);
// A failure that curl found; errorText is its detailed report of this
// attempt, or empty.
QString CurlFailureMessage(CURLcode code, const char* errorText, const TLoadContext& load);
