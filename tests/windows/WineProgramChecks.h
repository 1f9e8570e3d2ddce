// The Windows program under Wine, checked as a person sees it: the window
// shows, today's poem loads (two requests, as on Linux), a click on today
// and a key load the next day (its answer in GBK reads as in UTF-8), a 404
// shows one error box and keeps the poem, and the window closes cleanly.
#pragma once

#include "StandInServer.h"
#include "WineSession.h"

#include <QString>

// The server has answered answer (UTF-8) since before the program started,
// when it had seen first requests; pictures of what differs are saved in
// folder.
void CheckShowsLoadsStepsReportsAndCloses(WineSession& program, TStandInServer& server, qsizetype first,
    const QByteArray& answer, const QString& folder);
