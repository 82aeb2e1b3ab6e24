/*
 * Turns the bytes of one stroke file into the Qt types the app uses, leaving all checks to
 * parse_stroke_file.
 */
#include "kanji_stroke_data.h"

#include "stroke_file.h"

namespace tanviro {

std::optional<KanjiStrokeData> KanjiStrokeData::parse(const QByteArray &data)
{
    const auto file = strokes::parse_stroke_file({data.constData(), std::size_t(data.size())});
    if (!file)
        return std::nullopt;
    KanjiStrokeData out;
    for (const std::string &d : file->strokes)
        out.strokeDs.append(QString::fromStdString(d));
    for (const auto &line : file->medians) {
        QList<QPointF> points;
        points.reserve(qsizetype(line.size()));
        // Copied without KanjiStrokeData::flip: these points already have y pointing down, and a
        // second flip would turn them back.
        for (const strokes::Point &p : line)
            points.append({p.x, p.y});
        out.medians.append(points);
    }
    out.strokeCount = int(out.strokeDs.size());
    return out;
}

} // namespace tanviro
