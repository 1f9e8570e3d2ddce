// A private X server (Xvfb) for one test, on a display number it picks
// itself, and the few looks at its windows that the test needs.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <optional>

struct TXWindow
{
    QString id; // "0x200006"
    QRect geometry; // absolute position and size
    bool viewable = false;
};

class XDisplay
{
public:
    // Starts Xvfb with one screen of the given size; name() is empty when
    // it could not start.
    explicit XDisplay(const QSize& screen);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":<number>", for DISPLAY.
    const QString& name() const { return FName; }
    const QString& startError() const { return FError; }

    // The mapped top-level window whose title is exactly title, if any.
    std::optional<TXWindow> findWindow(const QString& title) const;
    // Every mapped top-level window whose title is exactly title.
    QList<TXWindow> findWindows(const QString& title) const;
    // The window that this one belongs to (its WM_TRANSIENT_FOR), as an id
    // like TXWindow's; empty when it belongs to none.
    QString ownerOf(const TXWindow& window) const;
    // Runs xdotool on this display, as a person's pointer and keys; false
    // when it failed.
    bool xdotool(const QStringList& arguments) const;
    // The window's picture as the X server holds it; null on failure.
    QImage grab(const TXWindow& window) const;

private:
    QByteArray run(const QString& program, const QStringList& arguments) const;

    QProcess FServer;
    QString FName;
    QString FError;
};
