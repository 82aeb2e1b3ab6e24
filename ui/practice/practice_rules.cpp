/*
 * Works out the small decisions of the practice screens from their arguments alone, without any
 * state kept between calls. One table of genres feeds both the filter keys and their labels, so
 * the two cannot drift apart. The position functions differ just in what a vanished pick gives:
 * the first item for the detail, no row for the mark.
 */
#include "practice/practice_rules.h"

#include <QCoreApplication>

namespace tanviro::practice {

namespace {

struct GenreRow
{
    const char *key;
    const char *label;
};

// The macro only marks the labels for translation; genreLabel() translates them on each call, with
// the same "ReaderPage" context, which must match for the lookup to succeed. The row order is the
// order of genreKeys().
constexpr GenreRow genreRows[] = {
    {"", QT_TRANSLATE_NOOP("ReaderPage", "All")},
    {"short", QT_TRANSLATE_NOOP("ReaderPage", "Short text")},
    {"medium", QT_TRANSLATE_NOOP("ReaderPage", "Medium text")},
    {"long", QT_TRANSLATE_NOOP("ReaderPage", "Long text")},
    {"info_search", QT_TRANSLATE_NOOP("ReaderPage", "Lookup")},
};

} // namespace

QString genreLabel(const QString &genre)
{
    for (const GenreRow &row : genreRows) {
        if (genre == QLatin1String(row.key))
            return QCoreApplication::translate("ReaderPage", row.label);
    }
    return genre;
}

QStringList genreKeys()
{
    QStringList keys;
    for (const GenreRow &row : genreRows)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

// With answer 0 and pick 1, the options 0, 1 and 2 give "correct", "pickedWrong" and "missed".
QString optionState(std::optional<int> picked, int option, int answerIndex)
{
    if (!picked)
        return QStringLiteral("neutral");
    const bool right = option == answerIndex;
    const bool chosen = option == *picked;
    if (right)
        return chosen ? QStringLiteral("pickedRight") : QStringLiteral("correct");
    return chosen ? QStringLiteral("pickedWrong") : QStringLiteral("missed");
}

int correctCount(const QList<AnsweredQuestion> &questions, const std::map<qint64, int> &answers)
{
    int count = 0;
    for (const AnsweredQuestion &question : questions) {
        // A question without an entry counts as not correct, and an entry for an unlisted number
        // is never looked at.
        const auto answer = answers.find(question.qNo);
        if (answer != answers.end() && answer->second == question.answerIndex)
            ++count;
    }
    return count;
}

int shownIndex(const QStringList &ids, const QString &selectedId)
{
    if (ids.isEmpty())
        return -1;
    // An empty id means no pick and is not searched for, so an item whose own id is empty cannot
    // pass for the picked one.
    const qsizetype picked = selectedId.isEmpty() ? -1 : ids.indexOf(selectedId);
    return picked < 0 ? 0 : int(picked);
}

int markedIndex(const QStringList &ids, const QString &selectedId)
{
    if (ids.isEmpty())
        return -1;
    return selectedId.isEmpty() ? 0 : int(ids.indexOf(selectedId));
}

QList<int> firstSeenGroups(const QStringList &names)
{
    QStringList seen;
    QList<int> groups;
    groups.reserve(names.size());
    for (const QString &name : names) {
        qsizetype group = seen.indexOf(name);
        if (group < 0) {
            // The size before the append is the index the name is about to get, so group numbers
            // run from 0 without gaps.
            group = seen.size();
            seen.append(name);
        }
        groups.append(int(group));
    }
    return groups;
}

} // namespace tanviro::practice
