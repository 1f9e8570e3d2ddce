// Collects what the error box would show, instead of showing it, for the
// lifetime of the object.
#pragma once

#include "platform/ErrorReport.h"

#include <QStringList>

class ErrorCapture
{
public:
    ErrorCapture()
        : FPrevious(SetErrorBoxShower(&ErrorCapture::record))
    {
        shown().clear();
    }
    ~ErrorCapture() { SetErrorBoxShower(FPrevious); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The texts of the boxes, in order.
    const QStringList& texts() const { return shown(); }

private:
    static QStringList& shown()
    {
        static QStringList texts;
        return texts;
    }
    static void record(const QString& /*caption*/, const QString& text) { shown().append(text); }

    ErrorBoxShower FPrevious;
};
