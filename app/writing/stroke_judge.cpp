/*
 * Scores a drawn stroke by the share of median points that have a drawn point nearby, then checks
 * which end of the median the stroke starts from.
 */
#include "stroke_judge.h"

#include <cmath>

namespace tanviro {
namespace {

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

StrokeJudgement StrokeJudge::judge(const QList<QPointF> &user, const QList<QPointF> &median) const
{
    // Keeps first(), last() and the division by median.size() valid below.
    if (user.isEmpty() || median.isEmpty())
        return {};
    qsizetype covered = 0;
    for (const QPointF &m : median) {
        for (const QPointF &u : user) {
            if (distance(u, m) < tolerance) {
                ++covered;
                break;
            }
        }
    }
    StrokeJudgement result;
    result.coverage = double(covered) / double(median.size());
    const double toStart = distance(user.first(), median.first());
    const double toEnd = distance(user.first(), median.last());
    // The slack of one tolerance matters on short medians, where both ends lie close to the first
    // point.
    result.rightDirection = toStart <= tolerance + toEnd;
    result.ok = result.rightDirection && result.coverage >= coverageNeeded;
    return result;
}

} // namespace tanviro
