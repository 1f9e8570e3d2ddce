// Waiting for a newly shown window to be on screen.
#pragma once

#include <chrono>

class QWindow;

// Runs the event loop, user input held back, until the window's first
// expose event has been handled (Qt paints the window while handling it) or
// the patience has run out; true in the first case.
bool WaitForFirstExpose(QWindow& window, std::chrono::milliseconds patience);
