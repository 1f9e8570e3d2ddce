// The poem of a day: fetched from the poetry service on host (which may carry
// ":port") by client, read from its XML answer through document and shown
// centred in memo, with the caret at the start and the top of the text in
// view. Shows the wait cursor meanwhile. lastAnswer takes the answer text once
// it has arrived, and document the document read from it. On failure throws
// Exception, leaves memo's text, caret and focus untouched, and document
// holds no document. The window's RiQiGaiBian runs it on its own parts.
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

void LoadPoemOfDay(TDate day, const QString& host, THttpClient& client, TXmlDocument& document,
    QTextEdit& memo, QString& lastAnswer, TPoemFocus focus = TPoemFocus::Take);

// The address of the poem of a day on host.
QString PoemAddress(const QString& host, TDate day);
