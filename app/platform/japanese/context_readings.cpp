#include "context_readings.h"

#include "compound_readings.h"
#include "homograph_readings.h"
#include "minute_readings.h"
#include "neighbours.h"
#include "person_readings.h"
#include "position_readings.h"
#include "question_readings.h"
#include "time_readings.h"
#include "verb_readings.h"
#include "weekday_readings.h"
#include "word_pieces.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace tanviro {
namespace {

// Every kind's words that MeCab reads whole and the text means as two or
// three; each word stands in one kind.
std::array<std::span<const Split>, 3> splitKinds()
{
    return {questionSplits(), minuteSplits(), compoundSplits()};
}

// Every kind's words that MeCab reads apart and the text means as one, in
// the order they are tried.
std::array<std::span<const Join>, 3> joinKinds()
{
    return {questionJoins(), minuteJoins(), compoundJoins()};
}

// The join of word `i` and the word after it that applies there; none where
// none does.
const Join *joinAt(const Neighbours &n, qsizetype i)
{
    static const KeyedEntries<Join> joins(joinKinds(), &Join::second);
    return joins.first(n.surface(i, 1), [&](const Join &j) {
        return (j.first.empty() || n.surface(i) == QStringView(j.first)) && j.applies(n, i);
    });
}

// The split of word `i` that applies there; none where none does.
const Split *splitAt(const Neighbours &n, qsizetype i)
{
    static const KeyedEntries<Split> splits(splitKinds(), &Split::surface);
    return splits.first(n.surface(i), [&](const Split &s) { return s.applies(n, i); });
}

// Word `i` of `n` read as `reading` says where it stands, in the dictionary
// form it names where it names one (the word of another meaning); a word
// MeCab knows no form of is its own.
Morpheme readAs(const Neighbours &n, qsizetype i, const WordReading &reading)
{
    const Morpheme &word = n.word(i);
    Morpheme read = readWord(word.location, word.length, word.partOfSpeech, reading.kana);
    read.dictionaryForm = reading.dictionaryForm ? reading.dictionaryForm
                                                 : word.dictionaryForm.value_or(n.surface(i).toString());
    read.rule = reading.rule;
    return read;
}

// Whether `word` is written with a kanji: a word in kana alone (particles,
// endings, words MeCab cannot read otherwise) is read as written, and no rule
// below looks at one.
bool writtenWithKanji(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) {
        return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3400' && c <= u'\u4DBF') || c == u'々';
    });
}

// The reading the words around the word at `i` give it; none where MeCab's
// stands.
std::optional<WordReading> readingInContext(const Neighbours &n, qsizetype i)
{
    if (!writtenWithKanji(n.surface(i)))
        return std::nullopt;
    if (std::optional<WordReading> reading = questionReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = positionReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = personReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = weekdayReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = timeReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = verbReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = homographReading(n, i))
        return reading;
    return compoundReading(n, i);
}

} // namespace

QList<Morpheme> splitInContext(const QString &text, QList<Morpheme> words)
{
    const Neighbours n(text, words);
    // Most texts hold none of these: they keep MeCab's list as it is.
    qsizetype unchanged = 0;
    while (unchanged < words.size() && !joinAt(n, unchanged) && !splitAt(n, unchanged))
        ++unchanged;
    if (unchanged == words.size())
        return words;
    QList<Morpheme> out;
    out.reserve(words.size() + 2);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Morpheme &word = words[i];
        if (const Join *join = joinAt(n, i)) {
            const QStringView surface = n.span(i, i + 2);
            const QString first =
                join->first.empty() ? hiragana(word.reading.value_or(QString())) : QString();
            out.append(readWord(word.location, surface.size(), kanaText(join->partOfSpeech),
                                first + kanaText(join->reading)));
            out.back().dictionaryForm = surface.toString();
            out.back().rule = join->sign;
            ++i;
            continue;
        }
        const Split *split = splitAt(n, i);
        if (!split) {
            out.append(word);
            continue;
        }
        qsizetype location = word.location;
        for (const Piece &piece : split->pieces) {
            if (piece.surface.empty())
                break;
            const qsizetype length = qsizetype(piece.surface.size());
            out.append(readWord(location, length, kanaText(piece.partOfSpeech), kanaText(piece.reading)));
            out.back().dictionaryForm = kanaText(piece.surface);
            out.back().rule = split->sign;
            location += length;
        }
    }
    return out;
}

QList<Morpheme> readInContext(const QString &text, QList<Morpheme> words)
{
    // Every rule reads the words as they came; the readings they decide take
    // their places once all are read (the list is not copied for them).
    std::vector<std::pair<qsizetype, Morpheme>> read;
    {
        const Neighbours n(text, words);
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (const std::optional<WordReading> reading = readingInContext(n, i))
                read.emplace_back(i, readAs(n, i, *reading));
        }
    }
    for (auto &[i, word] : read)
        words[i] = std::move(word);
    return words;
}

QList<TableWords> readingTables()
{
    // MeCab reads 何 and 時 apart only after another word (私も何時か), so the
    // question words' tables list them, not as words MeCab reads apart alone.
    QStringList joined;
    for (const std::span<const Join> kind : {minuteJoins(), compoundJoins()}) {
        for (const Join &j : kind) {
            if (!j.first.empty())
                joined.append(kanaText(j.first) + u' ' + kanaText(j.second));
        }
    }
    QList<TableWords> tables = {
        {QStringLiteral("splits"), Meets::surface, wordsOf(splitKinds(), &Split::surface), false},
        {QStringLiteral("joins"), Meets::pieces, joined},
    };
    tables += minuteTables();
    tables += questionTables();
    tables += positionTables();
    tables += compoundTables();
    tables += homographTables();
    tables += personTables();
    tables += timeTables();
    tables += weekdayTables();
    tables += verbTables();
    tables += wordClassTables();
    return tables;
}

} // namespace tanviro
