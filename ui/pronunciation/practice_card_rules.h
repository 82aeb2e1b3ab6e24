#pragma once

// The practice card's rules: the colours of a grade and of a mora's status
// (as design-token names), the waveform's bar sizes, and a scored attempt
// and its tips as QML reads them. Plain functions; any thread.

#include "pronunciation/speech_scorer.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace tanviro::pronunciation {

// The rate of every spoken sample.
inline constexpr float sampleSpeechRate = 0.85f;
// The most levels the live waveform keeps.
inline constexpr int maxLevels = 60;

// "matcha" for S and A, "action" for B, "ochre" for C, "sakura" for D.
QString gradeColorToken(SpeechEvaluationResult::Grade grade);
// "matcha", "action", "ochre" or "sakura" for perfect, good, warning, error.
QString moraColorToken(MoraScore::Status status);

// A level's bar: 160 points per unit of level, never under 3; not clipped.
double waveformBarHeight(double level);
// The width of `count` bars 3 wide and 2 apart.
double waveformWidth(int count);

// What the card samples when asked to listen: the kana, else the written form.
QString sampleText(const QString &kanji, const QString &kana);

// {overallScore, grade, gradeColor, phoneticScore, moraAccuracyScore,
// rhythmScore, fluencyScore, transcript, feedbackText, moras: [{mora, color}]}.
QVariantMap resultValue(const SpeechEvaluationResult &result);
// [{title, detail, example ("" when none)}] in the guide's order.
QVariantList tipsValue(const QList<SpeechScorer::CorrectionTip> &tips);

} // namespace tanviro::pronunciation
