// The Windows build of the real program (tools/cross-build-windows --gui),
// run under Wine on a private X server: its own Wine prefix, whose Windows
// root store trusts the tests' authority, so that the program checks the
// stand-in's certificate as it checks the real service's, through Schannel
// and the store, with nothing of the tests' built into it.
#pragma once

#include "XDisplay.h"

#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <optional>

// Runs a Windows command line under Wine in prefix, without a display,
// making the prefix first when it is new, and stops the prefix's server
// afterwards; an empty string when it ended with exit code 0, else what went
// wrong. Its output is added to log.
QString RunInWinePrefix(const QString& prefix, const QStringList& arguments, int timeoutMs, QByteArray& log);

class WineSession
{
public:
    // The folder whose Dovanel.exe runs; the prefix is made there once.
    WineSession(const QString& programFolder, const QString& prefix, const QSslCertificate& authority);
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    // Empty once the window titled Dovanel is mapped; else what went wrong.
    const QString& startError() const { return FError; }
    const XDisplay& display() const { return FDisplay; }
    const TXWindow& window() const { return *FWindow; }
    QImage grab() const { return FDisplay.grab(*FWindow); }

    // Ends the program by closing its window as a person would; false when
    // it did not end by itself in time or ended with an exit code not 0.
    bool close();
    QString output() const { return QString::fromLocal8Bit(FLog); }

private:
    bool prepare(const QSslCertificate& authority);
    bool runWine(const QStringList& arguments, int timeoutMs);

    QString FPrefix;
    XDisplay FDisplay;
    QProcess FProgram;
    std::optional<TXWindow> FWindow;
    QString FError;
    QByteArray FLog;
};
