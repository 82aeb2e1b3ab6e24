#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace tanviro {

// The strokes of one character: each stroke's outline as SVG path data (as the
// data package gives it, y up) and its median line (y already turned into
// 900 − y, pointing down), in stroke order.
struct KanjiStrokeData
{
    QStringList strokeDs;
    QList<QList<QPointF>> medians; // empty when the package gave none or not one per stroke
    int strokeCount = 0;

    static double flip(double y) { return 900 - y; }

    // One downloaded stroke file; none when it cannot be used.
    static std::optional<KanjiStrokeData> parse(const QByteArray &data);

    friend bool operator==(const KanjiStrokeData &, const KanjiStrokeData &) = default;
};

// The one failure of the stroke store: no usable data for the character.
class KanjiStrokeError : public std::exception
{
public:
    enum class Kind { notFound };

    Kind kind() const { return Kind::notFound; }
    const char *what() const noexcept override { return "no stroke data for this character"; }
};

} // namespace tanviro
