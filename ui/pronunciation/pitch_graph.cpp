/*
 * Turns a word's pitch analysis into the coordinates of its graph, into a spoken description and a
 * short label, and into a QVariantMap and back. Each function works from its arguments and the
 * constants below, and keeps no state between calls. The value that pitchInfoValue() writes is the
 * one pitchInfoFromValue() reads, so the key strings of the two must stay the same: a key renamed
 * on one side alone reads back as an empty text, 0 or false, without an error.
 */
#include "pronunciation/pitch_graph.h"

#include <QCoreApplication>
#include <QVariantList>

namespace tanviro::pronunciation {

namespace {

// These are free functions without a class's tr(), so the translation context is named here; a
// text with no translation comes back as it is.
QString graphTr(const char *text)
{
    return QCoreApplication::translate("PitchGraph", text);
}

// Only the capital 'H' counts; 'h', 'L' and a null character are all low.
bool isHigh(QChar pitch)
{
    return pitch == QLatin1Char('H');
}

constexpr double highLevel = 0.2;
constexpr double lowLevel = 0.72;
constexpr double textLift = 8;
constexpr double kernelDiameter = 10;
constexpr double dotDiameter = 7;

} // namespace

PitchGeometry pitchGeometry(const PitchAccentInfo &info, double width, double height)
{
    PitchGeometry geometry;
    const auto n = info.moras.size();
    // The extra column is the particle's, and it also keeps the divisor above 0 for a word without
    // moras. A width of 300 with two moras gives columns of 100, centred on 50, 150 and 250.
    const double column = width / double(n + 1);
    const auto levelOf = [height](QChar pitch) { return (isHigh(pitch) ? highLevel : lowLevel) * height; };
    const double textY = height - textLift;
    for (qsizetype i = 0; i < n; ++i) {
        const MoraInfo &mora = info.moras.at(i);
        const QPointF point((double(i) + 0.5) * column, levelOf(mora.pitch));
        geometry.line.append(point);
        geometry.dots.append(
            {point, mora.isAccentKernel ? kernelDiameter : dotDiameter, mora.isAccentKernel});
        geometry.moras.append({QPointF(point.x(), textY), mora.mora});
    }
    geometry.particle = QPointF((double(n) + 0.5) * column, levelOf(info.particlePitch));
    // Without moras the particle would be a line of a single point, so the line stays empty.
    if (n > 0)
        geometry.line.append(geometry.particle);
    geometry.particleMark = {QPointF(geometry.particle.x(), textY), graphTr("が")};
    return geometry;
}

QString pitchAccessibilityText(const PitchAccentInfo &info)
{
    QStringList parts;
    parts.reserve(info.moras.size());
    // Both values go into one arg() call, so a percent sign within a mora is not taken for a
    // placeholder.
    for (const MoraInfo &mora : info.moras)
        parts.append(graphTr("%1 %2").arg(mora.mora, isHigh(mora.pitch) ? graphTr("high") : graphTr("low")));
    return graphTr("Pitch accent %1: %2").arg(info.typeLabelVi, parts.join(QStringLiteral(", ")));
}

QString pitchPatternLabel(const PitchAccentInfo &info)
{
    if (info.pitchNumber == 0)
        return info.typeLabelVi;
    return info.typeLabelVi + QStringLiteral(" [") + QString::number(info.pitchNumber) + QLatin1Char(']');
}

QVariantMap pitchInfoValue(const PitchAccentInfo &info)
{
    QVariantList moras;
    moras.reserve(info.moras.size());
    for (const MoraInfo &mora : info.moras)
        moras.append(QVariantMap{{QStringLiteral("mora"), mora.mora},
                                 {QStringLiteral("pitch"), QString(mora.pitch)},
                                 {QStringLiteral("isAccentKernel"), mora.isAccentKernel}});
    // A missing note and an empty one both become "", so an empty note comes back as none.
    return {{QStringLiteral("typeLabelJp"), info.typeLabelJp},
            {QStringLiteral("typeLabelVi"), info.typeLabelVi},
            {QStringLiteral("descriptionVi"), info.descriptionVi},
            {QStringLiteral("pitchNumber"), info.pitchNumber},
            {QStringLiteral("pairNoteVi"), info.pairNoteVi.value_or(QString())},
            {QStringLiteral("particlePitch"), QString(info.particlePitch)},
            {QStringLiteral("moras"), moras}};
}

PitchAccentInfo pitchInfoFromValue(const QVariantMap &value)
{
    // Missing or empty text gives a null character, which the graph then draws as low.
    const auto firstChar = [](const QVariant &text) {
        const QString s = text.toString();
        return s.isEmpty() ? QChar() : s.at(0);
    };
    PitchAccentInfo info;
    info.typeLabelJp = value.value(QStringLiteral("typeLabelJp")).toString();
    info.typeLabelVi = value.value(QStringLiteral("typeLabelVi")).toString();
    info.descriptionVi = value.value(QStringLiteral("descriptionVi")).toString();
    info.pitchNumber = value.value(QStringLiteral("pitchNumber")).toInt();
    const QString note = value.value(QStringLiteral("pairNoteVi")).toString();
    if (!note.isEmpty())
        info.pairNoteVi = note;
    info.particlePitch = firstChar(value.value(QStringLiteral("particlePitch")));
    const QVariantList moras = value.value(QStringLiteral("moras")).toList();
    for (const QVariant &each : moras) {
        const QVariantMap mora = each.toMap();
        info.moras.append({mora.value(QStringLiteral("mora")).toString(),
                           firstChar(mora.value(QStringLiteral("pitch"))),
                           mora.value(QStringLiteral("isAccentKernel")).toBool()});
    }
    return info;
}

} // namespace tanviro::pronunciation
