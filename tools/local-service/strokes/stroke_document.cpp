/*
 * Looks up a character's stroke medians in the data packages and draws them as SVG paths.
 * medianStrokes does the checking; strokeOrderSvg draws what it is given, so its input should come
 * from there.
 */
#include "strokes/stroke_document.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace tanviro::service {

namespace {

constexpr const char *packages[] = {"hanzi-writer-data-jp", "hanzi-writer-data"};

// Counts code points, not QChars: a rare kanji stored as a surrogate pair has size 2 but is one
// letter.
bool oneLetter(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    return codePoints.size() == 1 && QChar::isLetter(static_cast<char32_t>(codePoints.front()));
}

// An empty line would yield a path without points, and unequal counts would mean strokes missing
// from the drawing.
bool hasMedianLines(const KanjiStrokeData &data)
{
    return !data.medians.isEmpty() && data.medians.size() == data.strokeDs.size() &&
           std::none_of(data.medians.begin(), data.medians.end(),
                        [](const auto &line) { return line.isEmpty(); });
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'g', 10);
}

} // namespace

std::optional<KanjiStrokeData> medianStrokes(const QString &strokesDir, const QString &ch)
{
    if (!oneLetter(ch))
        return std::nullopt;
    for (const char *package : packages) {
        QFile file(
            QDir(strokesDir)
                .filePath(QString::fromLatin1(package) + QLatin1Char('/') + ch + QStringLiteral(".json")));
        // A file that is absent, does not parse or lacks usable medians passes the search on to
        // the next package.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::optional<KanjiStrokeData> data = KanjiStrokeData::parse(file.readAll());
        if (data && hasMedianLines(*data))
            return data;
    }
    return std::nullopt;
}

QByteArray strokeOrderSvg(const KanjiStrokeData &data)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\">\n";
    for (const QList<QPointF> &line : data.medians) {
        QByteArray d;
        // The points (100, 200) and (300, 400) become "M100 200 L300 400".
        for (qsizetype i = 0; i < line.size(); ++i)
            d += (i == 0 ? "M" : " L") + number(line[i].x()) + ' ' + number(line[i].y());
        svg += "  <path d=\"" + d +
               "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"56\" stroke-linecap=\"round\""
               " stroke-linejoin=\"round\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace tanviro::service
