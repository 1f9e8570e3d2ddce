#include "app/AuricStyle.h"
#include "app/Resources.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QRegularExpression>
#include <QStyleFactory>
#include <algorithm>
#include <iterator>

namespace {

constexpr QColor kNight(0x1d, 0x1b, 0x18);
constexpr QColor kSurface(0x2a, 0x27, 0x22);
constexpr QColor kIvory(0xef, 0xe6, 0xd2);
constexpr QColor kGold(0xd9, 0xb4, 0x4a);
constexpr QColor kInk(0x2a, 0x1f, 0x14);

// The shades that the style sheet uses in several places, by the names it
// gives them ("@rim"): each is written once, here.
struct Shade
{
    const char* name;
    QColor colour;
};
constexpr Shade kShades[] = {
    {"night", kNight}, // the window behind everything
    {"sheen", QColor(0x5e, 0x54, 0x43)}, // the panel's lit edges
    {"rim", QColor(0x8a, 0x6d, 0x2f)}, // old gold: rims of the page and the buttons
    {"brass", QColor(0xc9, 0xa4, 0x45)}, // gold pressed or focused
    {"pale-gold", QColor(0xe6, 0xc7, 0x66)}, // selected text, a focused button's rim
    {"glint", QColor(0xff, 0xe4, 0x9a)}, // bright gold: text under the pointer
};

QPalette auricPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, kSurface);
    palette.setColor(QPalette::WindowText, kIvory);
    palette.setColor(QPalette::Base, QColor(0xf6, 0xee, 0xda));
    palette.setColor(QPalette::AlternateBase, QColor(0xec, 0xe0, 0xc2));
    palette.setColor(QPalette::Text, kInk);
    palette.setColor(QPalette::Button, QColor(0x35, 0x31, 0x2a));
    palette.setColor(QPalette::ButtonText, kIvory);
    palette.setColor(QPalette::BrightText, QColor(0xff, 0xe0, 0x8a));
    palette.setColor(QPalette::Light, QColor(0x5a, 0x50, 0x40));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x3f, 0x35));
    palette.setColor(QPalette::Mid, QColor(0x2f, 0x2b, 0x25));
    palette.setColor(QPalette::Dark, QColor(0x14, 0x12, 0x0f));
    palette.setColor(QPalette::Shadow, QColor(0x0a, 0x09, 0x08));
    palette.setColor(QPalette::Highlight, kGold);
    palette.setColor(QPalette::HighlightedText, kNight);
    palette.setColor(QPalette::Link, kGold);
    palette.setColor(QPalette::LinkVisited, QColor(0xc0, 0x98, 0x3a));
    palette.setColor(QPalette::ToolTipBase, kSurface);
    palette.setColor(QPalette::ToolTipText, kIvory);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x7f, 0x6a));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7a, 0x72, 0x62));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7a, 0x72, 0x62));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x7f, 0x6a));
    return palette;
}

} // namespace

void ApplyAuricStyle(QApplication& application)
{
    initDovanelResources();
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(auricPalette());
    // Chinese text in boxes and buttons in the simplified forms, whatever
    // face the system would pick for Han characters.
    QFont font = QApplication::font();
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK SC")});
    application.setFont(font);
    application.setStyleSheet(AuricStyleSheet());
}

QString AuricStyleSheet()
{
    initDovanelResources();
    QFile file(QStringLiteral(":/dovanel/auric.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString sheet = QString::fromUtf8(file.readAll());
    static const QRegularExpression shadeName(QStringLiteral("@([a-z][a-z-]*)"));
    QString filled;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : shadeName.globalMatch(sheet)) {
        const auto known = std::find_if(std::begin(kShades), std::end(kShades),
            [&](const Shade& shade) { return match.captured(1) == QLatin1String(shade.name); });
        filled += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        filled += known != std::end(kShades) ? known->colour.name() : match.captured();
        copied = match.capturedEnd();
    }
    filled += QStringView(sheet).mid(copied);
    return filled;
}
