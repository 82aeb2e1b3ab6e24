#pragma once

// The texts of a Sino-Vietnamese sound rule's row: the accuracy badge and
// its colour class, the onset and rime lines and the corpus line. Pure.

#include "records/language_study.h"

#include <QString>

namespace tanviro::hanviet {

// 100 × accuracy through "%.0f%%", as C's printf rounds it (halves to
// even: 0.125 reads "12%"); not clamped.
QString accuracyText(double accuracy);
// The badge is green from 0.8 on, on the raw fraction.
bool accuracyIsHigh(double accuracy);
QString onsetLine(const HanvietRuleDTO &rule);
QString rimeLine(const HanvietRuleDTO &rule);
QString corpusLine(const HanvietRuleDTO &rule);

} // namespace tanviro::hanviet
