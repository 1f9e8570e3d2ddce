// The failure of an operation of the program: a message for the person at the
// screen. Event handlers let it reach ReportFailures (ErrorReport.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(const QString& message);

    const QString& Message() const noexcept { return FMessage; }
    // The message as UTF-8, for code that knows only std::exception.
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
