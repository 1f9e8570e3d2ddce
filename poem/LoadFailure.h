// The messages of a poem load that failed, for the person at the screen: each
// names the service's host and says what went wrong in plain words.
#pragma once

#include "poem/AnswerHead.h"
#include "poem/HttpClient.h"

#include <curl/curl.h>

#include <QString>

struct TLoadContext
{
    QString authority; // host, and ":port" when it is not the default
    THttpLimits limits;
    bool connected = false; // the request was due on an open connection
};

QString SilenceMessage(const TLoadContext& load);
QString BodyTooLargeMessage(const TLoadContext& load);
QString HeadFailureMessage(TAnswerHead::TVerdict verdict, const TLoadContext& load);
QString ClosedEarlyMessage(const TLoadContext& load);
// A failure that curl found; errorText is its detailed report, easy the
// handle of the load, headEnded whether the answer's head had ended.
QString CurlFailureMessage(
    CURLcode code, const char* errorText, CURL* easy, bool headEnded, const TLoadContext& load);
