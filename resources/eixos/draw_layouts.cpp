// Draws the axle-layout pictures of this folder, one JPEG per seeded layout, named after it:
//   g++ -std=c++20 -fPIC draw_layouts.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw && /tmp/draw .
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

struct Axle {
    int x;
    bool drive;
    bool dual;
};

struct Layout {
    QString name;
    bool trailer;
    std::vector<Axle> axles;
};

const QColor driveColour(217, 102, 31);
const QColor freeColour(70, 70, 70);
constexpr int centre = 125;

void wheel(QPainter &p, int x, int y, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRect(x - 22, y - 8, 44, 16), 4, 4);
}

void draw(const Layout &layout, const QString &folder)
{
    QImage image(480, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    if (layout.trailer) {
        p.setPen(QPen(QColor(150, 150, 150), 2, Qt::DashLine));
        p.setBrush(QColor(240, 242, 245));
        p.drawRect(30, centre - 80, 420, 160);
        p.setPen(QPen(freeColour, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(75, centre), 9, 9); // kingpin
    } else {
        p.setPen(QPen(QColor(90, 110, 140), 2));
        p.setBrush(QColor(200, 215, 235));
        p.drawRoundedRect(QRect(30, centre - 78, 110, 156), 14, 14); // cab, front to the left
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 160, 160));
    const int railStart = layout.trailer ? 60 : 140;
    p.drawRect(railStart, centre - 34, 440 - railStart, 10);
    p.drawRect(railStart, centre + 24, 440 - railStart, 10);

    int shaftFrom = 140;
    for (const Axle &axle : layout.axles) {
        const QColor colour = axle.drive ? driveColour : freeColour;
        p.setPen(QPen(colour, 6));
        p.drawLine(axle.x, centre - 62, axle.x, centre + 62);
        for (const int side : {-1, 1}) {
            wheel(p, axle.x, centre + side * 72, colour);
            if (axle.dual)
                wheel(p, axle.x, centre + side * 54, colour);
        }
        if (axle.drive) {
            p.setPen(QPen(driveColour, 4));
            p.drawLine(shaftFrom, centre, axle.x, centre);
            p.setPen(Qt::NoPen);
            p.setBrush(driveColour);
            p.drawEllipse(QPoint(axle.x, centre), 12, 12);
            shaftFrom = axle.x;
        }
    }

    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
    p.drawText(QRect(20, 230, 200, 50), Qt::AlignLeft | Qt::AlignVCenter, layout.name);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    int y = 240;
    for (const auto &[colour, text] : {std::pair{driveColour, QStringLiteral("Eixo de tração")},
                                       std::pair{freeColour, QStringLiteral("Eixo livre / direcional")}}) {
        if (layout.trailer && colour == driveColour)
            continue;
        p.fillRect(QRect(290, y, 14, 14), colour);
        p.drawText(QRect(312, y - 3, 170, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += 22;
    }
    p.end();
    image.save(folder + QLatin1Char('/') + layout.name + QStringLiteral(".jpg"), "JPEG", 90);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const std::vector<Layout> layouts{
        {QStringLiteral("4X2"), false, {{105, false, false}, {370, true, true}}},
        {QStringLiteral("6X2"), false, {{105, false, false}, {330, true, true}, {395, false, true}}},
        {QStringLiteral("6X4"), false, {{105, false, false}, {330, true, true}, {395, true, true}}},
        {QStringLiteral("8X2"),
         false,
         {{80, false, false}, {175, false, false}, {340, true, true}, {400, false, true}}},
        {QStringLiteral("2 EIXOS"), true, {{335, false, true}, {395, false, true}}},
        {QStringLiteral("3 EIXOS"), true, {{300, false, true}, {355, false, true}, {410, false, true}}},
    };
    for (const Layout &layout : layouts)
        draw(layout, folder);
    return 0;
}
