/*
 * Computes the motion of a damped spring from 0 towards 1 and wraps it as a QEasingCurve.
 * springCurve stores the spring's parameters in a shared table, and the curve function tied to
 * that slot later scales progress by springSettleSeconds and asks springPosition for the value.
 * Slots are filled in order and are not released, so the table serves a limited number of distinct
 * springs per process.
 */
#include "spring_easing.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <cmath>
#include <numbers>

namespace tanviro {

namespace {

constexpr double kTolerance = 0.001;

// QEasingCurve takes a plain function, so each distinct spring gets a slot.
constexpr std::size_t kSlots = 8;
std::array<Spring, kSlots> g_springs{};
std::size_t g_used = 0;
QMutex g_mutex;

template <std::size_t Slot> qreal slotCurve(qreal progress)
{
    // The spring is still up to 0.001 away from its target at the settling time, so the end is set
    // to exactly 1.
    if (progress >= 1.0)
        return 1.0;
    const Spring spring = g_springs[Slot];
    return springPosition(spring, progress * springSettleSeconds(spring));
}

// Instantiates slotCurve once per index, which gives each slot its own function address.
template <std::size_t... I> constexpr auto makeSlots(std::index_sequence<I...>)
{
    return std::array<QEasingCurve::EasingFunction, sizeof...(I)>{&slotCurve<I>...};
}

constexpr auto kSlotFunctions = makeSlots(std::make_index_sequence<kSlots>{});

} // namespace

double springPosition(Spring spring, double t)
{
    const double omega = 2.0 * std::numbers::pi / spring.response;
    const double zeta = spring.damping;
    // At a damping of 1, omegaD below would be 0 and the general formula would divide by it.
    if (zeta >= 1.0) // critically damped (or over-damped, treated alike)
        return 1.0 - std::exp(-omega * t) * (1.0 + omega * t);
    const double omegaD = omega * std::sqrt(1.0 - zeta * zeta);
    const double envelope = std::exp(-zeta * omega * t);
    // At t = 0 this is 1 - 1 * (1 + 0) = 0. Below critical damping the value passes 1 before it
    // settles: a damping of 0.8 peaks at about 1.015.
    return 1.0 - envelope * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
}

double springSettleSeconds(Spring spring)
{
    const double omega = 2.0 * std::numbers::pi / spring.response;
    // The cap keeps the square root below from reaching 0, which would make the time infinite. A
    // response of 0.30 with a damping of 1.0 settles in about 0.479 s.
    const double zeta = std::min(spring.damping, 0.999);
    // The envelope e^(-ζωt) / √(1-ζ²) bounds the distance from the target.
    return std::log(1.0 / (kTolerance * std::sqrt(1.0 - zeta * zeta))) / (zeta * omega);
}

QEasingCurve springCurve(Spring spring)
{
    QMutexLocker lock(&g_mutex);
    std::size_t slot = 0;
    // Equal springs share a slot, so asking for the same curve repeatedly uses up no more of the
    // table.
    while (slot < g_used &&
           (g_springs[slot].response != spring.response || g_springs[slot].damping != spring.damping))
        ++slot;
    if (slot == g_used) {
        // A ninth distinct spring gets a standard curve without overshoot, and the slots already
        // handed out stay unchanged.
        if (g_used == kSlots)
            return QEasingCurve(QEasingCurve::OutCubic);
        g_springs[g_used++] = spring;
    }
    QEasingCurve curve;
    curve.setCustomType(kSlotFunctions[slot]);
    return curve;
}

} // namespace tanviro
