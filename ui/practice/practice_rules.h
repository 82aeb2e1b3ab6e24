#pragma once

// The rules the reading, listening and dialogue screens share: the genre
// labels, the state of an answer row, the score, which item the detail shows
// and which row the list marks, and the grouping of a list by first sight.
// Plain functions, any thread.

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace tanviro::practice {

// The most items one list request asks for.
constexpr qint64 listLimit = 20;

// The label of a reading genre key ("short", "medium", "long",
// "info_search"); a key no label names comes back unchanged.
QString genreLabel(const QString &genre);
// The genre filter's chips in order: the keys (empty for all genres) and
// their labels.
QStringList genreKeys();

// The state of an option row (as the answer row takes it) given the picked
// option of its question, if any. An `answerIndex` outside the options
// leaves no row right: a pick is then "pickedWrong", the others "missed".
QString optionState(std::optional<int> picked, int option, int answerIndex);

// One question as the score sees it.
struct AnsweredQuestion
{
    qint64 qNo = 0;
    qint64 answerIndex = 0;
};

// How many questions hold an answer equal to their answerIndex.
int correctCount(const QList<AnsweredQuestion> &questions, const std::map<qint64, int> &answers);

// The position of the item the detail shows: the picked one while the list
// holds it, else the first; -1 for an empty list.
int shownIndex(const QStringList &ids, const QString &selectedId);
// The row the list marks: the picked one, the first while nothing is picked
// (empty id), -1 when the picked item is gone or the list is empty.
int markedIndex(const QStringList &ids, const QString &selectedId);

// The group of each entry when groups are numbered by the first sight of
// their name (exact, case-sensitive match): A, B, A, C gives 0, 1, 0, 2.
QList<int> firstSeenGroups(const QStringList &names);

} // namespace tanviro::practice
