// Dovanel's command line. The program opens its window when it is given no
// argument, or the arguments with which Qt has a desktop's session manager
// restart it; --help and --version answer on the terminal and end, anything
// else is refused. Read before the application object is made, so that the
// answers need no display.
#pragma once

#include <optional>

// Exit codes of the command line, as shells and scripts read them.
constexpr int kCommandLineAnswered = 0;
constexpr int kCommandLineNotWritten = 1; // the answer could not be written
constexpr int kCommandLineRefused = 2;

// The exit code with which the program ends at once, after printing its help
// or version or refusing the arguments; none when it goes on to its window.
std::optional<int> AnswerCommandLine(int argc, char** argv);
