/*
 * Decodes an xwd dump into an RGB32 QImage. It reads the 25 big-endian header words and accepts
 * only true-colour Z pixmaps of 24 or 32 bits per pixel. It skips the header and colour entries,
 * builds each pixel from its bytes in the dump's byte order, and splits it into red, green and
 * blue by the header's masks.
 */
#include "XwdImage.h"

#include <QtEndian>
#include <array>
#include <bit>

namespace {

// The header fields, in the order of the file; each is 32 bits, big-endian.
enum XwdField {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    ColourCount,
    // FieldCount is the full header length in words, including those after ColourCount that have
    // no name here.
    FieldCount = 25,
};
constexpr quint32 kZPixmap = 2;
constexpr quint32 kTrueColor = 4;
// Bytes of each colour entry that lies between the header and the pixels.
constexpr qsizetype kColourSize = 12;

int channel(quint32 pixel, quint32 mask)
{
    // Moves the masked bits down to bit 0: pixel 0x123456 with mask 0xff0000 gives 0x120000 >> 16
    // = 0x12; a zero mask gives 0.
    return mask ? int((pixel & mask) >> std::countr_zero(mask)) & 0xff : 0;
}

} // namespace

QImage ReadXwdImage(const QByteArray& dump)
{
    if (dump.size() < FieldCount * 4)
        return {};
    std::array<quint32, FieldCount> field {};
    for (int i = 0; i < FieldCount; ++i)
        field[i] = qFromBigEndian<quint32>(dump.constData() + i * 4);
    // 4 or 3 once the check below has passed.
    const quint32 bytesPerPixel = field[BitsPerPixel] / 8;
    if (field[PixmapFormat] != kZPixmap || field[VisualClass] != kTrueColor
        || (field[BitsPerPixel] != 32 && field[BitsPerPixel] != 24))
        return {};
    // Pixels begin after HeaderSize bytes and ColourCount entries of 12 bytes each.
    const qsizetype start = qsizetype(field[HeaderSize]) + qsizetype(field[ColourCount]) * kColourSize;
    const qsizetype width = field[PixmapWidth];
    const qsizetype height = field[PixmapHeight];
    const qsizetype stride = field[BytesPerLine];
    // Rejects an empty picture, rows shorter than their pixels and a dump too short for every row,
    // so the loops stay inside the data.
    if (width <= 0 || height <= 0 || stride < width * bytesPerPixel || start + stride * height > dump.size())
        return {};

    QImage image(int(width), int(height), QImage::Format_RGB32);
    const bool mostSignificantFirst = field[ByteOrder] != 0;
    for (qsizetype y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(dump.constData() + start + y * stride);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (qsizetype x = 0; x < width; ++x) {
            const uchar* p = row + x * bytesPerPixel;
            quint32 pixel = 0;
            for (quint32 b = 0; b < bytesPerPixel; ++b)
                pixel |= quint32(p[b]) << (mostSignificantFirst ? 8 * (bytesPerPixel - 1 - b) : 8 * b);
            out[x] = qRgb(channel(pixel, field[RedMask]), channel(pixel, field[GreenMask]),
                channel(pixel, field[BlueMask]));
        }
    }
    return image;
}
