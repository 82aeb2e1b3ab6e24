#pragma once

// The rules of the lesson's cards and quiz: the kanji card's reading line,
// which kanji record a look-up opens, which questions the quiz shows with
// its count line, and how an answer row looks once its question is picked.

#include "records/courses.h"
#include "records/dictionary.h"

#include <QString>

#include <optional>
#include <vector>

namespace tanviro::lesson {

// "On: ニチ   Kun: ひ   4 strokes   Radical 日": the on and kun readings and the
// radical only when not empty (a text of spaces counts), the strokes always,
// three spaces between the parts, nothing trimmed.
QString readingLine(const LessonKanjiItemDTO &kanji);

// The record a kanji look-up opens: the first whose character is the card's,
// else the first of the list; none for an empty list.
std::optional<size_t> chosenKanji(const std::vector<KanjiDTO> &records, const QString &ch);

// The quiz shows the lesson's first ten questions, in the lesson's order.
inline constexpr qsizetype shownQuestionLimit = 10;
qsizetype shownQuestionCount(qsizetype total);
// "10/11 questions — retry for a new set" when questions are left out,
// empty otherwise.
QString quizCountLine(qsizetype total);

// How one answer row looks, from its question's pick (none before one).
enum class AnswerRow { open, right, pickedWrong, other };
// `correct` counts from 0; one outside the options marks no row right.
AnswerRow answerRowState(std::optional<qsizetype> pick, qsizetype option, qint64 correct);
// Whether a press on `option` picks it: the question has no pick yet and
// the option is one of its `optionCount` options.
bool acceptsPick(std::optional<qsizetype> pick, qsizetype option, qsizetype optionCount);

} // namespace tanviro::lesson
