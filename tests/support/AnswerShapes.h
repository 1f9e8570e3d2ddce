// Answers shaped to cost the reading time or memory while inside the
// client's caps: each kind of XML construct in bulk, filling a given size
// (the client takes answers of up to 1 MB). Shared by the reading's tests,
// its benchmark and the fuzz target's starting inputs.
#pragma once

#include <QByteArray>
#include <QList>

struct TAnswerShape
{
    const char* name;
    QByteArray body; // UTF-8, at most the size asked for
};

// Every shape at about size bytes (and the three answers measured before the
// raw-text bounds, at their own sizes), a good answer first, for comparison.
QList<TAnswerShape> AnswerShapes(qsizetype size);
