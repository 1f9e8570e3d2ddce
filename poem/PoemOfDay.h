// The poem of a day: fetched from the poetry service on host (which may carry
// ":port"), read from its XML answer and shown centred in mmo1. Shows the wait
// cursor meanwhile. lastAnswer takes the answer text once it has arrived. On
// failure throws Exception and leaves mmo1's text, caret and focus untouched.
#pragma once

#include "platform/TDate.h"

#include <QString>

class QTextEdit;
class THttpClient;
class TXmlDocument;

void RiQiGaiBian(TDate mydate, const QString& host, THttpClient& idhtp1, TXmlDocument& xmldcmnt1,
    QTextEdit& mmo1, QString& lastAnswer);

// The address of the poem of a day on host.
QString PoemAddress(const QString& host, TDate mydate);
