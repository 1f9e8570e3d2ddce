// Colours as the program stores them: $00BBGGRR for a fixed colour (red in
// the low byte), or $FF0000nn for the window system's colour number nn, which
// is looked up in the palette only when drawing, so that it follows the style.
#pragma once

#include <QColor>
#include <cstdint>

class QPalette;

using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSkyBlue = 0xF0CAA6;

constexpr TColor clActiveCaption = 0xFF000002;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clInactiveCaptionText = 0xFF000013;

// A fixed colour from its red, green and blue parts.
constexpr TColor RGBColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

constexpr bool IsSystemColor(TColor color)
{
    return (color & 0xFF000000u) == 0xFF000000u;
}

// The colour to draw with: a fixed colour as it is, a system colour from the
// palette role that plays its part (black for a number no role plays).
QColor ToQColor(TColor color, const QPalette& palette);
