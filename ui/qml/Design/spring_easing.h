#pragma once

#include <QEasingCurve>

namespace tanviro {

// A damped spring as an easing curve: response is the undamped period in
// seconds (ω = 2π / response), damping the damping fraction ζ. The curve
// runs from rest at 0 to 1 and lasts until the motion settles.
struct Spring
{
    double response;
    double damping;
};

// The position of the spring (from 0 towards 1) after `seconds`.
double springPosition(Spring spring, double seconds);
// The time after which the spring stays within 0.1 % of its target.
double springSettleSeconds(Spring spring);
// The spring as a curve over its settle time; progress 1 is exactly 1.
// Eight distinct springs are available at once (the tokens of the design system).
QEasingCurve springCurve(Spring spring);

} // namespace tanviro
