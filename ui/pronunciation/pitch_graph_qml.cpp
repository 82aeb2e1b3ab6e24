/*
 * Gives QML the pitch graph as plain maps and lists. Both entry points first rebuild the analysis
 * from its QML value, then hand it to the plain functions of pitch_graph.h, so no geometry or
 * wording is decided here. The keys written here are what QML reads by name.
 */
#include "pronunciation/pitch_graph_qml.h"

#include "pronunciation/pitch_graph.h"

#include <QVariantList>

namespace tanviro {

namespace {

QVariantMap placedText(const pronunciation::PitchText &text)
{
    return {{QStringLiteral("x"), text.anchor.x()},
            {QStringLiteral("y"), text.anchor.y()},
            {QStringLiteral("text"), text.text}};
}

} // namespace

QVariantMap PitchGraph::layout(const QVariantMap &info, qreal width, qreal height)
{
    const pronunciation::PitchGeometry geometry =
        pronunciation::pitchGeometry(pronunciation::pitchInfoFromValue(info), width, height);
    // Points go in as QPointF values, while dots and texts are flattened into maps of named
    // numbers.
    QVariantList line;
    for (const QPointF &point : geometry.line)
        line.append(point);
    QVariantList dots;
    for (const pronunciation::PitchDot &dot : geometry.dots)
        dots.append(QVariantMap{{QStringLiteral("x"), dot.centre.x()},
                                {QStringLiteral("y"), dot.centre.y()},
                                {QStringLiteral("size"), dot.diameter},
                                {QStringLiteral("kernel"), dot.kernel}});
    QVariantList moras;
    for (const pronunciation::PitchText &text : geometry.moras)
        moras.append(placedText(text));
    // The particle's own point has no key: it is the last entry of `line` when there are moras.
    return {{QStringLiteral("line"), line},
            {QStringLiteral("dots"), dots},
            {QStringLiteral("moras"), moras},
            {QStringLiteral("mark"), placedText(geometry.particleMark)}};
}

QString PitchGraph::accessibilityText(const QVariantMap &info)
{
    return pronunciation::pitchAccessibilityText(pronunciation::pitchInfoFromValue(info));
}

} // namespace tanviro
