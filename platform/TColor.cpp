#include "platform/TColor.h"

#include <QPalette>

namespace {

struct SystemColorRole
{
    uint8_t number;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The window system's colour numbers that have a counterpart in a palette.
constexpr SystemColorRole kSystemColorRoles[] = {
    {1, QPalette::Active, QPalette::Window}, // desktop
    {2, QPalette::Active, QPalette::Highlight}, // active caption
    {3, QPalette::Inactive, QPalette::Highlight}, // inactive caption
    {4, QPalette::Active, QPalette::Window}, // menu
    {5, QPalette::Active, QPalette::Base}, // window
    {6, QPalette::Active, QPalette::Shadow}, // window frame
    {7, QPalette::Active, QPalette::WindowText}, // menu text
    {8, QPalette::Active, QPalette::Text}, // window text
    {9, QPalette::Active, QPalette::HighlightedText}, // caption text
    {12, QPalette::Active, QPalette::Mid}, // application workspace
    {13, QPalette::Active, QPalette::Highlight}, // highlight
    {14, QPalette::Active, QPalette::HighlightedText}, // highlight text
    {15, QPalette::Active, QPalette::Button}, // button face
    {16, QPalette::Active, QPalette::Dark}, // button shadow
    {17, QPalette::Disabled, QPalette::Text}, // grey text
    {18, QPalette::Active, QPalette::ButtonText}, // button text
    {19, QPalette::Inactive, QPalette::PlaceholderText}, // inactive caption text
    {20, QPalette::Active, QPalette::Light}, // button highlight
    {21, QPalette::Active, QPalette::Shadow}, // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight}, // 3D light
    {23, QPalette::Active, QPalette::ToolTipText}, // info text
    {24, QPalette::Active, QPalette::ToolTipBase}, // info background
    {26, QPalette::Active, QPalette::Link}, // hot light
};

} // namespace

QColor ToQColor(TColor color, const QPalette& palette)
{
    if (!IsSystemColor(color))
        return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
    const uint32_t number = color & 0xFFFFFFu;
    for (const SystemColorRole& entry : kSystemColorRoles)
        if (entry.number == number)
            return palette.color(entry.group, entry.role);
    return QColor(Qt::black);
}
