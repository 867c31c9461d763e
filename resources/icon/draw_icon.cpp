// Paints the program icon (the shapes of vantrel.svg) as PNGs at the sizes desktops ask for,
// without a dependency on Qt's SVG module:
//   g++ -std=c++20 -fPIC draw_icon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_icon &&
//   /tmp/draw_icon .
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstdio>

namespace {

const QColor blue(0x1f, 0x4e, 0x79);
const QColor road(0xc9, 0xd3, 0xde);
const QColor cab(0xd9, 0x66, 0x1f);
const QColor tyre(0x2b, 0x2b, 0x2b);

void paint(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    p.setBrush(road);
    p.drawRoundedRect(QRectF(24, 196, 208, 14), 7, 7);
    p.setBrush(blue);
    for (const int x : {40, 114, 188})
        p.drawRect(QRectF(x, 200, 28, 6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(36, 84, 120, 88), 8, 8);
    p.setBrush(cab);
    p.drawPolygon(QPolygonF({{162, 108}, {200, 108}, {222, 140}, {222, 172}, {162, 172}}));
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({{172, 118}, {194, 118}, {210, 142}, {172, 142}}));
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(tyre);
    for (const int x : {70, 124, 196})
        p.drawEllipse(QPointF(x, 176), 17, 17);
}

} // namespace

int main(int argc, char **argv)
{
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 256.0, size / 256.0);
        paint(p);
        p.end();
        const QString file = folder.filePath(QStringLiteral("vantrel-%1.png").arg(size));
        if (!image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
