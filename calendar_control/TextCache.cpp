/*
 * Lays a text out once per point size and weight, then returns the stored copy; the key 9n15
 * stands for the text 15 at 9 points, not bold. At 4096 entries the whole cache is dropped and
 * refilled.
 */
#include "calendar_control/TextCache.h"

#include <QFontMetrics>

namespace {
// Paging through many years adds a title a month; a bound keeps that small.
constexpr qsizetype kMaxEntries = 4096;
} // namespace

TextCache::Entry TextCache::get(const QString& text, const QFont& font, const QPaintDevice* device)
{
    QString key = QString::number(font.pointSize());
    key += font.bold() ? u'b' : u'n';
    key += text;
    if (const auto found = FEntries.constFind(key); found != FEntries.cend())
        return *found;
    if (FEntries.size() >= kMaxEntries)
        FEntries.clear();
    const QFontMetrics metrics(font, device);
    Entry entry;
    entry.text = QStaticText(text);
    entry.text.setTextFormat(Qt::PlainText);
    entry.text.prepare(QTransform(), font);
    entry.width = metrics.horizontalAdvance(text);
    entry.height = metrics.height();
    FEntries.insert(key, entry);
    return entry;
}
