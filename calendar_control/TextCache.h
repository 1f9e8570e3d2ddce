// Laid-out texts for painting: the calendar draws the same few hundred short
// texts (numbers, lunar days, terms) over and over, and shaping them anew on
// every paint costs more than all the rest of a paint.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

class QPaintDevice;

class TextCache
{
public:
    struct Entry
    {
        QStaticText text;
        int width = 0; // horizontal advance
        int height = 0; // line height: ascent plus descent
    };

    // The text laid out in the font; fonts are told apart by point size and
    // weight, since the calendar derives all of them from its own font.
    // A copy, cheap as QStaticText is shared, and safe from the next call's
    // rehash.
    Entry get(const QString& text, const QFont& font, const QPaintDevice* device);
    void clear() { FEntries.clear(); }

private:
    QHash<QString, Entry> FEntries;
};
