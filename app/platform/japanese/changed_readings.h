#pragma once

// What the reading rules change in a text: each stretch of it that MeCab's own
// words and the rules' words both begin and end at, read otherwise by the
// rules than by MeCab. The listing of a body of everyday text kept beside the
// tests is made of these.

#include "reading_test_support.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <limits>

namespace tanviro::reading_test {

// A stretch of a text that the rules read otherwise than MeCab does.
struct ChangedReading
{
    QString word;    // the text the stretch covers
    qsizetype place; // 1 where the word stands first in the text, 2 where it stands next, …
    QString mecab;   // MeCab's readings of its words (readingsOf)
    QString rules;   // the rules' readings of its words (readingsOf)
    QString signs;   // the signs that read the rules' words (signsOf)
};

namespace changed_readings_detail {

inline qsizetype endOf(const Morpheme &word)
{
    return word.location + word.length;
}

// Past the words of `words` from `next` on that end at or before `cut`;
// returns where they end.
inline qsizetype takeUntil(const QList<Morpheme> &words, qsizetype &next, qsizetype cut)
{
    while (next < words.size() && endOf(words[next]) <= cut)
        ++next;
    return next;
}

// Where `word` stands among the places it stands in `text`, counting from 1.
inline qsizetype placeOf(const QString &text, const QString &word, qsizetype location)
{
    qsizetype place = 1;
    for (qsizetype at = text.indexOf(word); at >= 0 && at < location; at = text.indexOf(word, at + 1))
        ++place;
    return place;
}

} // namespace changed_readings_detail

// The names of the signs that read `words` (Morpheme::rule), each once, in
// their order, apart by spaces; "-" where no sign read any.
inline QString signsOf(const QList<Morpheme> &words)
{
    QStringList signs;
    for (const Morpheme &word : words) {
        if (word.rule && !signs.contains(QString::fromUtf8(word.rule)))
            signs.append(QString::fromUtf8(word.rule));
    }
    return signs.isEmpty() ? QStringLiteral("-") : signs.join(QLatin1Char(' '));
}

// A stretch of a text where the rules' words and MeCab's are read otherwise:
// MeCab's words over it and the rules' words over it (indexes into each
// list, `begin` to `end`, not included).
struct Stretch
{
    qsizetype mecabBegin = 0;
    qsizetype mecabEnd = 0;
    qsizetype rulesBegin = 0;
    qsizetype rulesEnd = 0;
};

// Every stretch of a text whose reading the rules' words `rules` give
// otherwise than MeCab's words `mecab`, in the text's order. The stretches
// are cut where both MeCab's words and the rules' words end, so a word the
// rules join from several of MeCab's (or split into several) is one stretch;
// a stretch whose readings, put together, are the same on both sides (a
// number and its counter joined and read as MeCab read them apart: 三冊) is
// no change.
inline QList<Stretch> changedStretches(const QList<Morpheme> &mecab, const QList<Morpheme> &rules)
{
    using namespace changed_readings_detail;
    QList<qsizetype> cuts;
    for (const Morpheme &word : rules) {
        const bool mecabEndsThere = std::any_of(
            mecab.cbegin(), mecab.cend(), [&](const Morpheme &other) { return endOf(other) == endOf(word); });
        if (mecabEndsThere)
            cuts.append(endOf(word));
    }
    // Whatever either side holds past the last common end is one last stretch.
    cuts.append(std::numeric_limits<qsizetype>::max());

    QList<Stretch> stretches;
    qsizetype nextMecab = 0;
    qsizetype nextRule = 0;
    for (const qsizetype cut : cuts) {
        const Stretch stretch{nextMecab, takeUntil(mecab, nextMecab, cut), nextRule,
                              takeUntil(rules, nextRule, cut)};
        if (stretch.mecabBegin == stretch.mecabEnd && stretch.rulesBegin == stretch.rulesEnd)
            continue;
        const QString mecabReading =
            readingsOf(mecab.mid(stretch.mecabBegin, stretch.mecabEnd - stretch.mecabBegin));
        const QString ruleReading =
            readingsOf(rules.mid(stretch.rulesBegin, stretch.rulesEnd - stretch.rulesBegin));
        if (QString(mecabReading).remove(QLatin1Char(' ')) != QString(ruleReading).remove(QLatin1Char(' ')))
            stretches.append(stretch);
    }
    return stretches;
}

// Every stretch of `text` whose reading the rules change, in the text's order
// (changedStretches).
inline QList<ChangedReading> changedReadings(const QString &text)
{
    using namespace changed_readings_detail;
    const QList<Morpheme> mecab = mecabMorphemes(text).value_or(QList<Morpheme>());
    const QList<Morpheme> rules = readMorphemes(text).value_or(QList<Morpheme>());
    QList<ChangedReading> changes;
    for (const Stretch &stretch : changedStretches(mecab, rules)) {
        const QList<Morpheme> mecabWords =
            mecab.mid(stretch.mecabBegin, stretch.mecabEnd - stretch.mecabBegin);
        const QList<Morpheme> ruleWords =
            rules.mid(stretch.rulesBegin, stretch.rulesEnd - stretch.rulesBegin);
        qsizetype begin = std::numeric_limits<qsizetype>::max();
        qsizetype end = 0;
        for (const QList<Morpheme> *side : {&mecabWords, &ruleWords}) {
            if (side->isEmpty())
                continue;
            begin = std::min(begin, side->front().location);
            end = std::max(end, endOf(side->back()));
        }
        const QString word = text.mid(begin, end - begin);
        changes.append({word, placeOf(text, word, begin), readingsOf(mecabWords), readingsOf(ruleWords),
                        signsOf(ruleWords)});
    }
    return changes;
}

} // namespace tanviro::reading_test
