// The main window as assistive tools see it: the window itself, not an
// anonymous filler, and its panel a plain panel, not a frame.
#pragma once

// Makes the main windows and their panels of the process answer so, and the
// parts they hold: the calendar and the clickable pictures. Called once by
// each program's main, before the first window is made.
void InstallWindowAccessibility();
