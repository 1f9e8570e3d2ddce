// The poem of a day: fetched from the poetry service on host (which may carry
// ":port"), read from its XML answer and shown centred in mmo1, with the caret
// at the start and the top of the text in view. Shows the wait cursor
// meanwhile. lastAnswer takes the answer text once it has arrived, and
// xmldcmnt1 the document read from it. On failure throws Exception, leaves
// mmo1's text, caret and focus untouched, and xmldcmnt1 holds no document.
#pragma once

#include "platform/TDate.h"

#include <QString>

class QTextEdit;
class THttpClient;
class TXmlDocument;

// Whether the shown poem takes the keyboard focus. A day picked in the
// calendar leaves it there, so the next key steps on through the days and a
// screen reader hears no focus move away and back.
enum class TPoemFocus { Take, Keep };

void RiQiGaiBian(TDate mydate, const QString& host, THttpClient& idhtp1, TXmlDocument& xmldcmnt1,
    QTextEdit& mmo1, QString& lastAnswer, TPoemFocus focus = TPoemFocus::Take);

// The address of the poem of a day on host.
QString PoemAddress(const QString& host, TDate mydate);
