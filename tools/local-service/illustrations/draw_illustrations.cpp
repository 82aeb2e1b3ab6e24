// tanviro-draw-illustrations: draws the sample content's word pictures
// (a rice bowl for 食べる, an open book for 読む, a cherry blossom for 桜)
// as PNG files into the folder it is given. The pictures are committed in
// content/vocab_illustrations; run this (target tanviro-draw-illustrations,
// not part of the default build) only to change them:
//
//   tanviro-draw-illustrations tools/local-service/content/vocab_illustrations

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

constexpr int side = 384;
const QColor ink(0x3a, 0x2e, 0x28);

// A soft round backdrop every picture stands on.
void backdrop(QPainter &p, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), 172, 172);
}

void riceBowl(QPainter &p)
{
    backdrop(p, QColor(0xf6, 0xe7, 0xd2));
    // Steam.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc9, 0xb8, 0xa6), 8, Qt::SolidLine, Qt::RoundCap));
    for (const double x : {150.0, 192.0, 234.0}) {
        QPainterPath steam(QPointF(x, 150));
        steam.cubicTo(x - 18, 128, x + 18, 108, x, 84);
        p.drawPath(steam);
    }
    // Rice, then the bowl in front of it.
    p.setPen(QPen(ink, 5));
    p.setBrush(QColor(0xfd, 0xfb, 0xf6));
    p.drawEllipse(QRectF(96, 148, 192, 80));
    QPainterPath bowl(QPointF(76, 196));
    bowl.lineTo(308, 196);
    bowl.cubicTo(304, 270, 250, 300, 192, 300);
    bowl.cubicTo(134, 300, 80, 270, 76, 196);
    p.setBrush(QColor(0xb7, 0x3a, 0x2f));
    p.drawPath(bowl);
    p.setPen(QPen(QColor(0xf3, 0xd9, 0x9b), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(102, 236), QPointF(282, 236));
    p.setPen(QPen(ink, 5));
    p.setBrush(QColor(0x8c, 0x2a, 0x22));
    p.drawRoundedRect(QRectF(160, 296, 64, 16), 6, 6);
    // Chopsticks resting across the rim.
    p.setPen(QPen(QColor(0x7a, 0x4e, 0x2a), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(236, 120), QPointF(330, 74));
    p.drawLine(QPointF(244, 136), QPointF(340, 98));
}

void openBook(QPainter &p)
{
    backdrop(p, QColor(0xdf, 0xea, 0xf2));
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The cover behind the pages.
    p.setBrush(QColor(0x2f, 0x5d, 0x8a));
    p.drawRoundedRect(QRectF(60, 112, 264, 186), 10, 10);
    // Two pages that curve up towards the spine.
    for (const int sideSign : {-1, 1}) {
        QPainterPath page(QPointF(192, 300 - 16));
        page.cubicTo(192 + sideSign * 40, 262, 192 + sideSign * 100, 268, 192 + sideSign * 124, 280);
        page.lineTo(192 + sideSign * 124, 112);
        page.cubicTo(192 + sideSign * 100, 100, 192 + sideSign * 40, 94, 192, 120);
        page.closeSubpath();
        p.setBrush(QColor(0xfd, 0xfb, 0xf6));
        p.drawPath(page);
    }
    // Lines of text.
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb2), 6, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 5; ++row) {
        const double y = 140 + row * 26;
        p.drawLine(QPointF(92, y), QPointF(170, y - 6));
        p.drawLine(QPointF(214, y - 6), QPointF(292, y));
    }
    // A ribbon marking the page.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x4f, 0x4f));
    QPainterPath ribbon(QPointF(250, 104));
    ribbon.lineTo(266, 104);
    ribbon.lineTo(266, 330);
    ribbon.lineTo(258, 320);
    ribbon.lineTo(250, 330);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
}

void cherryBlossom(QPainter &p)
{
    backdrop(p, QColor(0xe8, 0xf1, 0xe2));
    const QPointF centre(side / 2.0, side / 2.0);
    // Five petals, each with the notch at its tip that marks a cherry petal.
    QPainterPath petal(QPointF(0, 0));
    petal.cubicTo(-70, -40, -64, -118, -22, -132);
    petal.lineTo(0, -114);
    petal.lineTo(22, -132);
    petal.cubicTo(64, -118, 70, -40, 0, 0);
    QRadialGradient pink(QPointF(0, 0), 140);
    pink.setColorAt(0, QColor(0xf7, 0xb6, 0xc8));
    pink.setColorAt(1, QColor(0xfc, 0xe4, 0xeb));
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 72.0);
        p.setPen(QPen(QColor(0xc9, 0x5b, 0x7c), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(pink);
        p.drawPath(petal);
        p.restore();
    }
    // Stamens around a small heart.
    p.setPen(QPen(QColor(0xc9, 0x5b, 0x7c), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 10; ++i) {
        const double angle = i * std::numbers::pi / 5 + 0.3;
        const QPointF tip = centre + QPointF(std::cos(angle), std::sin(angle)) * 38;
        p.drawLine(centre, tip);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0xb0, 0x3a));
        p.drawEllipse(tip, 6, 6);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x4f, 0x7a));
    p.drawEllipse(centre, 14, 14);
}

bool save(const QDir &folder, const char *name, const std::function<void(QPainter &)> &draw)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image.save(folder.filePath(QString::fromLatin1(name)), "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tanviro-draw-illustrations FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool ok = folder.mkpath(QStringLiteral(".")) && save(folder, "taberu.png", riceBowl) &&
                    save(folder, "yomu.png", openBook) && save(folder, "sakura.png", cherryBlossom);
    if (!ok)
        std::fprintf(stderr, "tanviro-draw-illustrations: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
