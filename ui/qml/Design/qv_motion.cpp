/*
 * Publishes a fixed set of springs as pairs of an easing curve and a duration in milliseconds,
 * both computed from the same constant. An animation has to use the two halves of one pair
 * together, because the curve maps progress 0 to 1 onto that spring's own settling time. The only
 * mutable state is the reduce-motion flag, which does not alter the curves or durations.
 */
#include "qv_motion.h"

#include "spring_easing.h"

#include <cmath>

namespace tanviro {

namespace {

// Each distinct pair of values takes one of the eight slots in spring_easing.cpp, and these six
// fill most of them.
constexpr Spring kGentle{0.38, 0.82};
constexpr Spring kSnappy{0.18, 0.85};
constexpr Spring kCardSwap{0.32, 0.80};
constexpr Spring kCardSlide{0.30, 1.0};
constexpr Spring kFlip{0.42, 0.78};
constexpr Spring kTactile{0.15, 0.85};

int durationOf(Spring spring)
{
    // Rounding up keeps the animation from being shorter than the settling time, so 478.67 ms
    // becomes 479.
    return static_cast<int>(std::ceil(springSettleSeconds(spring) * 1000.0));
}

} // namespace

QVMotion::QVMotion(QObject *parent) : QObject(parent) {}

QEasingCurve QVMotion::gentle() const
{
    return springCurve(kGentle);
}
int QVMotion::gentleDuration() const
{
    return durationOf(kGentle);
}
QEasingCurve QVMotion::snappy() const
{
    return springCurve(kSnappy);
}
int QVMotion::snappyDuration() const
{
    return durationOf(kSnappy);
}
QEasingCurve QVMotion::cardSwap() const
{
    return springCurve(kCardSwap);
}
int QVMotion::cardSwapDuration() const
{
    return durationOf(kCardSwap);
}
QEasingCurve QVMotion::cardSlide() const
{
    return springCurve(kCardSlide);
}
int QVMotion::cardSlideDuration() const
{
    return durationOf(kCardSlide);
}
QEasingCurve QVMotion::flip() const
{
    return springCurve(kFlip);
}
int QVMotion::flipDuration() const
{
    return durationOf(kFlip);
}
QEasingCurve QVMotion::tactile() const
{
    return springCurve(kTactile);
}
int QVMotion::tactileDuration() const
{
    return durationOf(kTactile);
}

void QVMotion::setReduceMotion(bool value)
{
    if (m_reduceMotion == value)
        return;
    m_reduceMotion = value;
    Q_EMIT reduceMotionChanged();
}

} // namespace tanviro
