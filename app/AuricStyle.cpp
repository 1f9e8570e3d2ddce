#include "app/AuricStyle.h"
#include "app/Resources.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace {

QPalette auricPalette()
{
    const QColor night(0x1d, 0x1b, 0x18);
    const QColor surface(0x2a, 0x27, 0x22);
    const QColor ivory(0xef, 0xe6, 0xd2);
    const QColor gold(0xd9, 0xb4, 0x4a);
    const QColor ink(0x2a, 0x1f, 0x14);

    QPalette palette;
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::WindowText, ivory);
    palette.setColor(QPalette::Base, QColor(0xf6, 0xee, 0xda));
    palette.setColor(QPalette::AlternateBase, QColor(0xec, 0xe0, 0xc2));
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::Button, QColor(0x35, 0x31, 0x2a));
    palette.setColor(QPalette::ButtonText, ivory);
    palette.setColor(QPalette::BrightText, QColor(0xff, 0xe0, 0x8a));
    palette.setColor(QPalette::Light, QColor(0x5a, 0x50, 0x40));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x3f, 0x35));
    palette.setColor(QPalette::Mid, QColor(0x2f, 0x2b, 0x25));
    palette.setColor(QPalette::Dark, QColor(0x14, 0x12, 0x0f));
    palette.setColor(QPalette::Shadow, QColor(0x0a, 0x09, 0x08));
    palette.setColor(QPalette::Highlight, gold);
    palette.setColor(QPalette::HighlightedText, night);
    palette.setColor(QPalette::Link, gold);
    palette.setColor(QPalette::LinkVisited, QColor(0xc0, 0x98, 0x3a));
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, ivory);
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
    QFile sheet(QStringLiteral(":/dovanel/auric.qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}
