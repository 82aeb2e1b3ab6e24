#pragma once

// The lesson workspace's rules: which tabs a lesson shows, which body the
// selected tab stands for, and where a word stands in the lesson's word list.

#include "records/courses.h"

#include <QString>

#include <optional>
#include <vector>

namespace tanviro::lesson {

// The six bodies a tab can stand for, in the strip's order.
enum class TabKind { vocabulary, kanji, grammar, patterns, reading, quiz };

struct LessonTab
{
    TabKind kind;
    QString title; // localised, but "Quiz" reads the same in every language
    qint64 count;  // 0 for the reading, which carries no badge

    friend bool operator==(const LessonTab &, const LessonTab &) = default;
};

// The tabs of a loaded lesson, each only when it has something to show;
// none without a lesson.
std::vector<LessonTab> lessonTabs(const LessonWorkspaceDTO *lesson, qsizetype patternCount);

// The body on show: the tab at `selected` when it lies in the list, else the
// first; none when there are no tabs.
std::optional<TabKind> bodyTab(const std::vector<LessonTab> &tabs, int selected);

// "Vocabulary, 12 items"; the title alone without a count.
QString tabAccessibleLabel(const LessonTab &tab);

// A word's place in the lesson: the index of the first word with the id (0
// when none has it) and the number of words (0 without a lesson, `words`
// none).
struct VocabPosition
{
    int index = 0;
    int total = 0;

    friend bool operator==(const VocabPosition &, const VocabPosition &) = default;
};
VocabPosition vocabPosition(const std::vector<LessonVocabItemDTO> *words, const QString &wordId);

// The index a step leads to from `from`, none when it would leave the list
// (the list does not wrap around).
std::optional<int> jumpTarget(int total, int from, int step);

// "2/5": the position counted from 1, and the total.
QString positionText(const VocabPosition &position);

} // namespace tanviro::lesson
