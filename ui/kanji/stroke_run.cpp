/*
 * Computes the timing of a stroke-order run without keeping any run state: strokeProgress turns
 * elapsed time into a clamped share and passes it through ease, while runEndMs and replayDecision
 * settle when a run ends or restarts.
 */
#include "kanji/stroke_run.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace tanviro::kanji {

double ease(double x)
{
    // Built on the first call and only read afterwards.
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1), QPointF(1, 1));
        return bezier;
    }();
    return curve.valueForProgress(std::clamp(x, 0.0, 1.0));
}

double strokeProgress(double elapsedMs, int index)
{
    const double start = double(index + 1) * strokeIntervalMs;
    // For index 1 at 920 ms: (920 − 760) / 320 = 0.5, eased to about 0.80.
    return ease(std::clamp((elapsedMs - start) / strokeDrawMs, 0.0, 1.0));
}

int runEndMs(int strokeCount)
{
    return (std::max(strokeCount, 0) + 1) * strokeIntervalMs;
}

bool replayDecision(int lastToken, int token)
{
    if (token == lastToken)
        return false;
    // From -1, token 0 gives false and token 1 true; from 3, token 0 gives true.
    return !(lastToken == -1 && token < 1);
}

} // namespace tanviro::kanji
