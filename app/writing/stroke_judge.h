#pragma once

#include <QList>
#include <QPointF>

namespace tanviro {

// The verdict on one drawn stroke.
struct StrokeJudgement
{
    bool ok = false;
    double coverage = 0; // share of median points near the drawing, 0 to 1
    bool rightDirection = false;

    friend bool operator==(const StrokeJudgement &, const StrokeJudgement &) = default;
};

// Decides whether a drawn stroke matches the reference median of a kanji
// stroke: it must pass near enough of the median and start at its right end.
// Both are in the stroke data's 1024-unit square, y pointing down. Pure value.
struct StrokeJudge
{
    double tolerance = 64; // distance below which a drawn point is near a median point
    double coverageNeeded = 0.65;

    StrokeJudgement judge(const QList<QPointF> &user, const QList<QPointF> &median) const;
};

} // namespace tanviro
