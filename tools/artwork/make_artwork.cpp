// Draws Dovanel's artwork: the logo picture (img1.png), the calligraphy
// picture (img2.png) and the program icon (icon.png, 48 pixels, and
// icon-256.png for the desktop's menus), in the brush face of
// AR PL UKai (Debian's fonts-arphic-ukai), so that the pictures can be redrawn
// from source; and the picture at the side of the Windows installer's first
// and last pages (installer-side.bmp).
// Usage: make_artwork <output folder> [<installer's folder>]
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace {

const QString kBrushFace = QStringLiteral("AR PL UKai CN");

// The outline of one character in the brush face, centred on a point.
QPainterPath glyphPath(const QString& text, qreal pixelSize, QPointF centre)
{
    QFont font(kBrushFace);
    font.setPixelSize(qRound(pixelSize));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// 诗 in white on a blue disc with a pale inner ring: the logo.
QImage drawLogo()
{
    QImage image = transparentImage(200, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(100, 100);

    QRadialGradient disc(QPointF(80, 70), 120);
    disc.setColorAt(0.0, QColor(0x5b, 0x9c, 0xf0));
    disc.setColorAt(0.55, QColor(0x1f, 0x5a, 0xb8));
    disc.setColorAt(1.0, QColor(0x0b, 0x27, 0x63));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(centre, 95, 95);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    p.drawEllipse(centre, 84, 84);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawEllipse(centre, 79, 79);

    const QPainterPath glyph = glyphPath(QStringLiteral("诗"), 130, centre + QPointF(0, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x06, 0x16, 0x40, 120));
    p.drawPath(glyph.translated(3, 3.5));
    QLinearGradient ink(0, 40, 0, 160);
    ink.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    ink.setColorAt(1.0, QColor(0xd6, 0xe6, 0xff));
    p.setPen(QPen(QBrush(ink), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(glyph);
    return image;
}

// A square red seal with its character cut out in the paper's colour.
void drawSeal(QPainter& p, const QRectF& box, const QString& character, const QColor& paper)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0x1d, 0x18));
    p.drawRoundedRect(box, 2, 2);
    p.setBrush(paper);
    p.drawPath(glyphPath(character, box.height() * 0.8, box.center()));
}

// 搜韵 in black brush from top to bottom on light paper, with a short column
// of smaller characters and a red seal at its left.
QImage drawCalligraphy()
{
    QImage image = transparentImage(129, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor paper(0xf6, 0xef, 0xdc);

    QLinearGradient ground(0, 0, 129, 200);
    ground.setColorAt(0.0, QColor(0xfa, 0xf5, 0xe8));
    ground.setColorAt(1.0, QColor(0xec, 0xe0, 0xc2));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(0, 0, 129, 200), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xb0, 0x93, 0x5a, 160), 1));
    p.drawRoundedRect(QRectF(3.5, 3.5, 122, 193), 3, 3);

    // The brush face is drawn with a thin outline of its own ink, which gives
    // the strokes the weight of a loaded brush.
    const QColor ink(0x14, 0x11, 0x0d);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(glyphPath(QStringLiteral("搜"), 70, QPointF(80, 52)));
    p.drawPath(glyphPath(QStringLiteral("韵"), 70, QPointF(80, 128)));

    const QString column = QStringLiteral("古典诗词");
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x32, 0x28));
    for (int i = 0; i < column.size(); ++i)
        p.drawPath(glyphPath(column.mid(i, 1), 15, QPointF(26, 38 + i * 19)));

    drawSeal(p, QRectF(16, 122, 21, 21), QStringLiteral("韵"), paper);
    return image;
}

// 诗 in dark blue on a small parchment tile: legible on light and dark bars.
// Drawn on a 48-pixel grid and scaled, so that every size shows the same tile.
QImage drawIcon(int size)
{
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0.0, QColor(0xfb, 0xf4, 0xe2));
    tile.setColorAt(1.0, QColor(0xe9, 0xd6, 0xa4));
    p.setPen(QPen(QColor(0xb8, 0x92, 0x3a), 1.5));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1.5, 1.5, 45, 45), 9, 9);
    p.setPen(QPen(QColor(0x12, 0x26, 0x63), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x12, 0x26, 0x63));
    p.drawPath(glyphPath(QStringLiteral("诗"), 40, QPointF(24, 24.5)));
    return image;
}

// The installer's side picture, in the size and format its pages take
// (164 x 314, a BMP without alpha): the icon's tile above 一日一诗 in brush
// ink on the window's parchment, with a red seal.
QImage drawInstallerSide()
{
    QImage image(164, 314, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor paper(0xf6, 0xef, 0xdc);
    QLinearGradient ground(0, 0, 0, 314);
    ground.setColorAt(0.0, QColor(0xfb, 0xf6, 0xe9));
    ground.setColorAt(1.0, QColor(0xe6, 0xd6, 0xae));
    p.fillRect(image.rect(), ground);
    p.setPen(QPen(QColor(0xb0, 0x93, 0x5a, 170), 1));
    p.drawLine(QPointF(163.5, 0), QPointF(163.5, 314));

    p.drawImage(QRectF(46, 28, 72, 72), drawIcon(144));
    const QString motto = QStringLiteral("一日一诗");
    const QColor ink(0x14, 0x11, 0x0d);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    for (int i = 0; i < motto.size(); ++i)
        p.drawPath(glyphPath(motto.mid(i, 1), 38, QPointF(82, 140 + i * 42)));
    drawSeal(p, QRectF(104, 272, 18, 18), QStringLiteral("诗"), paper);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2 && argc != 3) {
        err << "usage: make_artwork <output folder> [<installer's folder>]\n";
        return 2;
    }
    if (!QFontDatabase::families().contains(kBrushFace)) {
        err << "make_artwork: the face " << kBrushFace << " is not installed (fonts-arphic-ukai)\n";
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char* file;
        QImage image;
    } pictures[] = {
        {"img1.png", drawLogo()},
        {"img2.png", drawCalligraphy()},
        {"icon.png", drawIcon(48)},
        {"icon-256.png", drawIcon(256)},
    };
    for (const auto& picture : pictures) {
        const QString path = out.filePath(QString::fromLatin1(picture.file));
        if (!picture.image.save(path, "PNG")) {
            err << "make_artwork: cannot write " << path << "\n";
            return 1;
        }
    }
    if (argc == 3) {
        const QString path
            = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("installer-side.bmp"));
        if (!drawInstallerSide().save(path, "BMP")) {
            err << "make_artwork: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
