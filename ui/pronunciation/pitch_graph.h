#pragma once

// Where the pitch graph of a word draws its parts, and what it says to
// assistive technologies. Plain functions; any thread.

#include "pronunciation/pitch_accent.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

namespace tanviro::pronunciation {

// One mora's dot: its centre, its diameter and whether it carries the accent
// kernel (the larger dot in the accent colour).
struct PitchDot
{
    QPointF centre;
    double diameter = 0;
    bool kernel = false;

    friend bool operator==(const PitchDot &, const PitchDot &) = default;
};

// One text of the graph, centred on its anchor.
struct PitchText
{
    QPointF anchor;
    QString text;

    friend bool operator==(const PitchText &, const PitchText &) = default;
};

// The graph in a box of the given width and height (y grows downwards): one
// column per mora and one for the particle; a mora sits on the high level
// (0.2 of the height) when its pitch is 'H', else on the low level (0.72).
struct PitchGeometry
{
    QList<QPointF> line;    // every mora's point, then the particle's; empty without moras
    QList<PitchDot> dots;   // one per mora
    QList<PitchText> moras; // one per mora, 8 above the bottom
    QPointF particle;       // the particle's point (no dot)
    PitchText particleMark; // "が" under the particle's column
};

PitchGeometry pitchGeometry(const PitchAccentInfo &info, double width, double height);

// "Pitch accent <type label>: <mora> high, <mora> low, ...": the moras in
// order with their level; the particle and the kernel are not read out.
QString pitchAccessibilityText(const PitchAccentInfo &info);

// The pattern label of a card face's pitch strip: the type label, followed by
// " [n]" unless the accent number is 0.
QString pitchPatternLabel(const PitchAccentInfo &info);

// An analysis as QML reads it (typeLabelJp, typeLabelVi, descriptionVi,
// pitchNumber, pairNoteVi ("" when none), particlePitch and moras, each
// {mora, pitch, isAccentKernel}), and back again.
QVariantMap pitchInfoValue(const PitchAccentInfo &info);
PitchAccentInfo pitchInfoFromValue(const QVariantMap &value);

} // namespace tanviro::pronunciation
