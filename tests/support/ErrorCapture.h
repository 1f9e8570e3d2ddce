// Collects what the error box would show, instead of showing it, for the
// lifetime of the object.
#pragma once

#include "platform/ErrorReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class ErrorCapture
{
public:
    // A box as it would be shown: its caption and its text.
    using TBox = std::pair<QString, QString>;

    ErrorCapture()
        : FPrevious(SetErrorBoxShower(&ErrorCapture::record))
    {
        clear();
    }
    ~ErrorCapture() { SetErrorBoxShower(FPrevious); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The boxes, in order.
    const QList<TBox>& boxes() const { return shown(); }
    // The texts of the boxes, in order.
    QStringList texts() const
    {
        QStringList result;
        for (const TBox& box : shown())
            result.append(box.second);
        return result;
    }
    // Forgets the boxes seen so far.
    void clear() { shown().clear(); }

private:
    static QList<TBox>& shown()
    {
        static QList<TBox> boxes;
        return boxes;
    }
    static void record(const QString& caption, const QString& text) { shown().append({caption, text}); }

    ErrorBoxShower FPrevious;
};
