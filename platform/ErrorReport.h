// Reporting of failures: every event handler of ours that can fail runs its
// work inside ReportFailures, so that no exception unwinds through Qt's frames
// and each failure is shown once, in the modal error box.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QObject;
class QWidget;

// The program file's name without folder, cut before its first full stop,
// every character after the first in lower case ("Dovanel").
QString ApplicationTitle();
// The same rule for any program file.
QString ApplicationTitleOf(const QString& programFilePath);

// The message as the error box shows it: a full stop is appended when the
// last character's code lies above that of "." (U+002E).
QString MessageForDisplay(const QString& message);

// The modal error box: error icon, one OK button, caption ApplicationTitle(),
// text MessageForDisplay(the exception's message).
void ShowException(const std::exception& error);

// The window the error box belongs to: shown over it, modal to it. None
// (the default) gives a box of its own.
void SetErrorBoxOwner(QWidget* owner);

// Tests replace the box by a function that receives what the box would show.
// Returns the function set before; nullptr restores the real box.
using ErrorBoxShower = void (*)(const QString& caption, const QString& text);
ErrorBoxShower SetErrorBoxShower(ErrorBoxShower shower);

// Runs action from the event loop, in a turn in which no error box is open.
// An open box turns the event loop: work that waits for a failure to be
// reported, and may fail in turn, comes after the box instead of inside it,
// so that the boxes open one after another in the order of the failures. A
// failure unwinding to its report as this is called has its box first.
// Nothing runs once context is gone.
void RunWhenNoErrorBoxIsOpen(QObject* context, std::function<void()> action);

// Shows the box for a failure; never throws.
void ReportException(const std::exception& error) noexcept;
void ReportUnknownException() noexcept;

// Runs handler() and reports any failure that leaves it.
template <typename F> void ReportFailures(F&& handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportUnknownException();
    }
}
