#pragma once

// Stroke-order diagrams made from the installed stroke-data packages: one SVG
// document per character, each stroke's median line drawn as a round-capped
// black line in writing order, for the kanji detail's animation.

#include "writing/kanji_stroke_data.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tanviro::service {

// The stroke data of one character from the packages under `strokesDir`: the
// Japanese package first, else the general one; only data with one median
// line of at least one point per stroke counts. None for anything but a
// single letter (so no path can be formed from it) or when neither package
// has usable data.
std::optional<KanjiStrokeData> medianStrokes(const QString &strokesDir, const QString &ch);

// The diagram: viewBox "0 0 1024 1024" (y already pointing down), one `path`
// with fill="none" per stroke, in stroke order.
QByteArray strokeOrderSvg(const KanjiStrokeData &data);

} // namespace tanviro::service
