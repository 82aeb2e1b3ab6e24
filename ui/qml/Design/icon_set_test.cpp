// The icon set is drawn in one colour so that a tint (QVIcon's colour)
// replaces it wholly: a mark drawn in another colour would take the tint too
// and vanish into its shape, so filled icons carry their marks as holes.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

constexpr int scale = 4; // pixels per unit of the icons' 24-unit box

QImage render(const QString &symbol, const QColor &tint = QColor())
{
    QSvgRenderer svg(QDir(QStringLiteral(TANVIRO_ICON_DIR)).filePath(symbol + QStringLiteral(".svg")));
    QImage image(24 * scale, 24 * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (!svg.isValid())
        return {};
    QPainter painter(&image);
    svg.render(&painter);
    if (tint.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    return image;
}

QColor at(const QImage &image, double x, double y)
{
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

TEST(IconSet, EveryIconIsDrawnInTheOneColourATintReplaces)
{
    // The icons and the layers of the layered ones (in a folder named after the icon).
    const QDir dir(QStringLiteral(TANVIRO_ICON_DIR));
    QStringList icons;
    QDirIterator files(dir.path(), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        icons.append(dir.relativeFilePath(files.next()));
    ASSERT_GE(icons.size(), 40);
    for (const QString &file : icons) {
        const QImage image = render(file.chopped(4));
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 32)
                    continue;
                ++drawn;
                ASSERT_LT(std::max({c.red(), c.green(), c.blue()}), 48)
                    << file.toStdString() << " has a light path at " << x / scale << "," << y / scale;
            }
        }
        EXPECT_GT(drawn, 0) << file.toStdString();
    }
}

TEST(IconSet, FilledIconsKeepTheirMarksClearUnderATint)
{
    const QColor tint(224, 90, 56);
    const struct
    {
        const char *symbol;
        QPointF mark;  // a point of the inner mark
        QPointF shape; // a point of the filled shape around it
    } cases[] = {
        {"xmark.circle.fill", {12, 12}, {12, 5}},
        {"checkmark.circle.fill", {9, 14}, {12, 5}},
        {"forward.frame.fill", {9.5, 10.5}, {4, 12}},
        {"person.crop.circle.badge.xmark", {18.5, 18.5}, {18.5, 14.3}},
        {"rectangle.stack.badge.minus", {18.5, 16.5}, {18.5, 13}},
        {"mic.circle.fill", {12, 9}, {12, 4}},
        {"stop.circle.fill", {12, 12}, {12, 5}},
    };
    for (const auto &c : cases) {
        const QImage image = render(QString::fromLatin1(c.symbol), tint);
        ASSERT_FALSE(image.isNull()) << c.symbol;
        EXPECT_EQ(at(image, c.mark.x(), c.mark.y()).alpha(), 0) << c.symbol << ": the mark is clear";
        EXPECT_EQ(at(image, c.shape.x(), c.shape.y()), tint) << c.symbol << ": the shape takes the tint";
    }
}

} // namespace
