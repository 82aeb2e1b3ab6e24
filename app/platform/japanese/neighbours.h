#pragma once

// MeCab's words of a text, each seen with the words touching it: what the
// reading rules look at around a word. The text is the one MeCab was handed,
// its marks full-width (marks.h), so a rule meets ！ and ？ whichever form the
// learner typed. Pure; a view is read by one thread at a time.

#include "kana_tables.h"
#include "word.h"
#include "word_classes.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tanviro {

// A word as a table names it: its surface and the start of its part of speech.
struct Named
{
    Kana surface;
    Kana partOfSpeech;
};

// The particle that marks a verb's object (本を読む), the one that marks whom
// it is done to or by (先生に聞く, 大勢に聞かれた), the one that marks where
// it starts from (駅から歩く, 着いた方から), and the の of a noun that belongs
// to the noun before it (机の下, 牛の角).
inline constexpr Named objectMark = {u"を", u"助詞,格助詞"};
inline constexpr Named agentMark = {u"に", u"助詞,格助詞"};
inline constexpr Named fromMark = {u"から", u"助詞,格助詞"};
inline constexpr Named possessiveNo = {u"の", u"助詞,連体化"};

// Whether `word` is there and its part of speech starts with `partOfSpeech`.
inline bool isA(const Morpheme *word, Kana partOfSpeech)
{
    // Most words differ from a tag at its first character: no call for them.
    if (!word || word->partOfSpeech.isEmpty() || partOfSpeech.empty() ||
        word->partOfSpeech.front().unicode() != partOfSpeech.front())
        return false;
    return word->partOfSpeech.startsWith(QStringView(partOfSpeech));
}

// Whether `word` is there and is a number (二, 十五), with its counter where
// the number rule joined one (三日, 六十五歳).
inline bool isNumberWord(const Morpheme *word)
{
    return isA(word, u"名詞,数");
}

// Whether `word` is there and is the copula: an auxiliary of だ or です in any
// form (です, だ, でした, だろう).
inline bool isCopula(const Morpheme *word)
{
    constexpr Kana copula[] = {u"だ", u"です"};
    return isA(word, u"助動詞") && word->dictionaryForm && listed(copula, *word->dictionaryForm);
}

// The marks of what a predicate is said of: the topic (は, も) and the
// subject (が).
inline constexpr Named topicMarks[] = {{u"は", u"助詞,係助詞"}, {u"も", u"助詞,係助詞"}};
inline constexpr Named subjectMark = {u"が", u"助詞,格助詞"};
inline constexpr Named saidOfMarks[] = {topicMarks[0], topicMarks[1], subjectMark};

// Whether `word` is there and is an ending of a predicate: an auxiliary (た,
// ない), a verb after a verb (いる, れる), a conjunctive particle (て) or an
// auxiliary's stem (辛そう, 食べるそうだ).
inline bool isPredicateEnding(const Morpheme *word)
{
    return isA(word, u"助詞,接続助詞") || isA(word, u"動詞,非自立") || isA(word, u"動詞,接尾") ||
           isA(word, u"助動詞") || isA(word, u"名詞,接尾,助動詞語幹") || isA(word, u"名詞,特殊,助動詞語幹");
}

// The kana a verb's continuative form ends in (見直し, 呼びかけ, 片付け): a noun
// written in kanji and one of them is mostly one made from a verb.
inline constexpr std::u16string_view continuativeEndings =
    u"いきぎしじちぢにひびぴみりえけげせぜてでねへべぺめれ";

// Nouns of a time before which a noun said of a subject is its state (学校が春
// 休みの時, 会社が連休のころ).
inline constexpr Kana timesOfAState[] = {u"時", u"とき", u"ころ", u"頃", u"間", u"日"};

// Nouns of a state (休み, 雨, 留守): before の and a noun they say what the
// noun is, as a predicate does (学校が休みの日, 外が雨の朝), so that the clause
// before them ends there.
inline constexpr Kana statesOfThings[] = {
    u"休み",   u"雨",   u"雪",   u"晴れ", u"曇り", u"留守",   u"満員",     u"満席",   u"病気",  u"休業",
    u"定休日", u"休日", u"不在", u"故障", u"停電", u"品切れ", u"売り切れ", u"工事中", u"営業中"};

// The part a word plays in what is said of it.
enum class Part {
    none,    // no particle of its own, or none that hangs it on a predicate (の)
    doer,    // the one who does or is what is said (が, は, も, でも, って)
    partner, // the one it is done with (と)
    object,  // what is done (を)
    goal,    // where or to whom (に, へ, まで)
    place,   // where it is done, or by what (で)
    start,   // where from (から)
};

// The predicate a word's particle hangs on (the word that heads it), the
// part the word plays, and whether the predicate has a subject or topic of
// its own, after the word (駅の方で道が混んでいる) or, for a word that is not its
// doer, before it in its clause (先生は学生の方に手を振った): then the word is
// only its object, goal or place.
struct SaidOf
{
    qsizetype predicate = -1;
    Part part = Part::none;
    bool ownSubject = false; // a subject or topic between the word and the predicate
    bool ownTopic = false;   // a subject or topic before the word, in its clause
};

class Neighbours;

// A rule that holds wherever its word stands.
inline bool wherever(const Neighbours &, qsizetype)
{
    return true;
}

// A sign of the sentence in a rule's table: the function that tells whether
// it holds at a word, and its name, which the words it reads carry
// (Morpheme::rule).
#define SIGN(applies) applies, #applies

// Holds references to the text and its words, which outlive it.
class Neighbours
{
public:
    Neighbours(const QString &text, const QList<Morpheme> &words) : m_text(text), m_words(words)
    {
        const qsizetype count = words.size();
        m_places.resize(std::size_t(count));
        for (qsizetype k = 0; k < count; ++k) {
            const bool touches = k > 0 && words[k].location == words[k - 1].location + words[k - 1].length;
            m_places[k].runStart = touches ? m_places[k - 1].runStart : k;
        }
    }

    // How many words on either side of a word the rules look at, at most:
    // far more than a sentence holds, so that a text without sentence ends
    // (thousands of words pasted in one run) is read in time linear in its
    // length.
    static constexpr qsizetype reach = 64;

    qsizetype size() const { return m_words.size(); }

    // The word `offset` places after `i` (before it when negative), when it and
    // every word between touch; none otherwise. In constant time, however far.
    const Morpheme *at(qsizetype i, qsizetype offset) const
    {
        if (i < 0 || i >= m_words.size() || i + offset < 0 || i + offset >= m_words.size())
            return nullptr;
        return m_places[std::size_t(i)].runStart == m_places[std::size_t(i + offset)].runStart
                   ? &m_words[i + offset]
                   : nullptr;
    }

    // Word `i` wherever it stands; `i` is one of the text's words.
    const Morpheme &word(qsizetype i) const { return m_words[i]; }

    // The words of the sentence word `i` stands in, `begin` to `end` (not
    // included): from the word after the last 。, ！ or ？ (or line break)
    // before it to the first after it, and no further than `reach` words
    // from it.
    // None where there is no word `i`.
    std::pair<qsizetype, qsizetype> sentence(qsizetype i) const
    {
        if (i < 0 || i >= size())
            return {i, i}; // no word: an empty sentence
        markSentences();
        return {std::max(m_places[i].sentenceStart, i - reach),
                std::min(m_places[i].sentenceEnd, i + 1 + reach)};
    }

    // The words of the clause word `i` stands in, `begin` to `end` (not
    // included), within its sentence: from the word after the end of the
    // clause before it to the end of its own. A clause ends with its
    // predicate and the predicate's endings (headsPredicate: 行った, 高くて,
    // 学生です, 休みの of 学校が休みの日, 静かな of 町が静かな夜) and a comma
    // after them; a comma after a noun or a particle (京都、大阪, 私は、) and a
    // の between two nouns that say no state (駅前の広場) go on with it.
    std::pair<qsizetype, qsizetype> clause(qsizetype i) const
    {
        if (i < 0 || i >= size())
            return {i, i}; // no word: an empty clause
        const auto [begin, end] = sentence(i);
        markClauses();
        return {std::max(m_places[i].clauseStart, begin), std::min(m_places[i].clauseEnd, end)};
    }

    // The word that heads the predicate that ends the clause of word `i`
    // (headsPredicate); none (-1) where its clause ends at the sentence's end
    // without a predicate, or where there is no word `i`.
    qsizetype clauseHead(qsizetype i) const
    {
        if (i < 0 || i >= size())
            return -1;
        markClauses();
        const qsizetype head = m_places[i].clauseHead;
        const auto [begin, end] = clause(i);
        return head >= begin && head < end ? head : -1;
    }

    // Whether the word `i` heads a predicate: a verb (but not one MeCab cut
    // where the text holds a noun made from it: ゴミ + 拾い + を, お + つかい),
    // an adjective (but not in its adverb form before a verb, an adjective
    // or a particle: 早く来た, 遅くまで), the copula (です, だ, な after an
    // adjectival noun), or the の of a noun of a state before a noun (休みの日).
    bool headsPredicate(qsizetype i) const
    {
        const Morpheme *word = at(i, 0);
        // Only a verb, an adjective, an auxiliary or a particle may head one.
        const char16_t first =
            word && !word->partOfSpeech.isEmpty() ? word->partOfSpeech.front().unicode() : 0;
        if (first != u'動' && first != u'形' && first != u'助')
            return false;
        if (isA(word, u"動詞,自立"))
            return !verbAsNoun(i, 0) && !prefixedVerbalNoun(i, 0);
        if (isA(word, u"形容詞,自立")) {
            const Morpheme *next = at(i, 1);
            const bool adverb =
                surface(word).endsWith(u'く') && (isA(next, u"動詞") || isA(next, u"形容詞") ||
                                                  (isA(next, u"助詞") && !isA(next, u"助詞,接続助詞")));
            return !adverb;
        }
        if (isCopula(word))
            return true;
        if (!is(i, 0, possessiveNo) || !isA(at(i, 1), u"名詞"))
            return false;
        // A noun said of a subject right before it, before a noun of a time
        // (学校が春休みの時, 会社が連休のころ), is that subject's state.
        return endsPhrase(i, -1, statesOfThings) ||
               (is(i, -2, subjectMark) && isA(at(i, -1), u"名詞") && listed(timesOfAState, surface(i, 1)));
    }

    // Whether the word `offset` places from `i` is a verb in a form that
    // ends as its continuative does (聞き取り, 読み聞か + せ, 食べ).
    bool continuative(qsizetype i, qsizetype offset) const
    {
        const Morpheme *word = at(i, offset);
        const QStringView written = surface(word);
        return isA(word, u"動詞") && word->dictionaryForm && !written.isEmpty() &&
               written != *word->dictionaryForm &&
               continuativeEndings.find(written.back().unicode()) != std::u16string_view::npos;
    }

    // Whether the word `offset` places from `i` is a verb in its continuative
    // form right before を, は, も or が, which no verb stands before: a noun
    // made from the verb that MeCab cut as it (ゴミ + 拾い + を, 拾い + は).
    bool verbAsNoun(qsizetype i, qsizetype offset) const
    {
        return isA(at(i, offset), u"動詞,自立") && continuative(i, offset) &&
               (is(i, offset + 1, objectMark) || isOneOf(i, offset + 1, saidOfMarks));
    }

    // Whether the word `offset` places from `i` is a verb in its continuative
    // form after a prefix, a noun made from it as MeCab cuts おつかい (お +
    // つかい).
    bool prefixedVerbalNoun(qsizetype i, qsizetype offset) const
    {
        return isA(at(i, offset - 1), u"接頭詞") && continuative(i, offset);
    }

    // What is said of word `i` where it was the last word asked of (saidOf);
    // none otherwise.
    std::optional<SaidOf> knownSaidOf(qsizetype i) const
    {
        return m_saidOfWord == i ? std::optional(m_saidOf) : std::nullopt;
    }
    void rememberSaidOf(qsizetype i, const SaidOf &said) const
    {
        m_saidOfWord = i;
        m_saidOf = said;
    }

    // Whether word `i` is there and touches the word before it.
    bool follows(qsizetype i) const { return at(i, -1) != nullptr; }

    QStringView surface(const Morpheme *word) const
    {
        return word ? QStringView(m_text.constData() + word->location, word->length) : QStringView();
    }
    QStringView surface(qsizetype i, qsizetype offset = 0) const { return surface(at(i, offset)); }

    // The text of words `begin` to `end` (not included), and what lies between them.
    QStringView span(qsizetype begin, qsizetype end) const
    {
        const Morpheme &last = m_words[end - 1];
        return QStringView(m_text).mid(m_words[begin].location,
                                       last.location + last.length - m_words[begin].location);
    }

    // The text's character at `position`; none outside it.
    QChar character(qsizetype position) const
    {
        return position >= 0 && position < m_text.size() ? m_text[position] : QChar();
    }

    // Whether the word `offset` places from `i` is `named` (its surface, and the
    // start of its part of speech).
    bool is(qsizetype i, qsizetype offset, const Named &named) const
    {
        const Morpheme *word = at(i, offset);
        return word && surface(word) == QStringView(named.surface) &&
               word->partOfSpeech.startsWith(QStringView(named.partOfSpeech));
    }
    // The same for any word of `table`.
    bool isOneOf(qsizetype i, qsizetype offset, std::span<const Named> table) const
    {
        return std::any_of(table.begin(), table.end(),
                           [&](const Named &named) { return is(i, offset, named); });
    }

    // Whether the word `offset` places from `i` is of the class `of`: a word
    // of one of its parts (endsPhrase), of one of its parts of speech, or
    // one that ends in one of its endings but not as one of the words that
    // are not of it (パン屋, not 部屋).
    // A word's class is worked out once a view, the first time a rule asks.
    bool isOf(qsizetype i, qsizetype offset, const WordClass &of) const
    {
        const Morpheme *word = at(i, offset);
        if (!word)
            return false;
        for (const KnownClass &known : m_knownClasses) {
            if (known.word == i + offset && known.of == &of)
                return known.is;
        }
        const bool is = [&] {
            for (const Kana tag : of.tags) {
                if (isA(word, tag))
                    return true;
            }
            for (const std::span<const Kana> part : of.parts) {
                if (endsPhrase(i, offset, part))
                    return true;
            }
            const QStringView written = surface(word);
            return endsInOneOf(of.endings, written) && !endsInOneOf(of.notOfIt, written);
        }();
        m_knownClasses.push_back({i + offset, &of, is});
        return is;
    }

    // The word's surface or its dictionary form is in `table`.
    bool names(const Morpheme *word, std::span<const Kana> table) const
    {
        return word && (listed(table, surface(word)) ||
                        (word->dictionaryForm && listed(table, *word->dictionaryForm)));
    }

    // The word `offset` places from `i` names an entry of `table`, or it and
    // the one or two words touching it before spell one (奥様, お客 + さん,
    // お + じい + さま, 映画 + 館).
    bool endsPhrase(qsizetype i, qsizetype offset, std::span<const Kana> table) const
    {
        return spellsPhrase(i, offset, -1, table);
    }

    // The word `offset` places from `i` names an entry of `table`, or it and
    // the one or two words touching it after spell one (足ら + ず, as MeCab
    // reads 足らず alone).
    bool startsPhrase(qsizetype i, qsizetype offset, std::span<const Kana> table) const
    {
        return spellsPhrase(i, offset, 1, table);
    }

    // What the predicate at `i` is said of, as its offset from `i`: the word
    // before it, over adverbs and は, が, も or a comma (ラーメンはとても辛い,
    // このカレー、辛い, お腹空いた, 数はちょうど十分で). No word may be there.
    qsizetype subject(qsizetype i) const
    {
        qsizetype k = -1;
        while (isA(at(i, k), u"副詞"))
            --k;
        if (isOneOf(i, k, saidOfMarks) || isA(at(i, k), u"記号,読点"))
            --k;
        return k;
    }

    // A word of `table` stands in the sentence of the word at `i` (not `i`
    // itself), after it when `onlyAfter`: one word, or two or three that
    // spell it (お + かわり).
    bool inSentence(qsizetype i, std::span<const Kana> table, bool onlyAfter = false) const
    {
        const auto [begin, end] = sentence(i);
        for (qsizetype k = onlyAfter ? i + 1 : begin; k < end; ++k) {
            if (k != i && endsPhrase(k, 0, table))
                return true;
        }
        return false;
    }

private:
    // The word `offset` places from `i` names an entry of `table`, or it and
    // the one or two words touching it on the side of `step` (-1 before, 1
    // after) spell one.
    bool spellsPhrase(qsizetype i, qsizetype offset, qsizetype step, std::span<const Kana> table) const
    {
        const Morpheme *word = at(i, offset);
        if (!word)
            return false;
        if (names(word, table))
            return true;
        for (qsizetype other = offset + step; other != offset + 3 * step; other += step) {
            if (at(i, other) &&
                listed(table, span(i + std::min(offset, other), i + std::max(offset, other) + 1)))
                return true;
        }
        return false;
    }

    // The offset from `i` of the last word of the predicate that word `i`
    // heads: past its endings, the particles that end a sentence (ね, か),
    // the は or も and ある of the copula's negative (ではない, でもありません),
    // and a comma.
    qsizetype predicateEnd(qsizetype i) const
    {
        qsizetype k = 0;
        for (;;) {
            const Morpheme *next = at(i, k + 1);
            const bool negativeCopula = isCopula(at(i, k)) && surface(i, k) == u"で" &&
                                        isA(next, u"助詞,係助詞") && listed(copulaTopics, surface(next));
            if (isPredicateEnding(next) || isA(next, u"助詞,終助詞") ||
                isA(next, u"助詞,副助詞／並立助詞／終助詞") || negativeCopula ||
                (isA(at(i, k), u"助詞,係助詞") && isCopula(at(i, k - 1)) && isA(next, u"動詞,自立") &&
                 next->dictionaryForm == QStringLiteral("ある")))
                ++k;
            else
                break;
        }
        return isA(at(i, k + 1), u"記号,読点") ? k + 1 : k;
    }

    // Marks where each sentence begins and ends (sentence), the first time a
    // rule asks.
    void markSentences() const
    {
        if (m_sentencesMarked)
            return;
        m_sentencesMarked = true;
        const qsizetype count = size();
        for (qsizetype k = 0; k < count; ++k) {
            const bool starts = k == 0 || endsSentence(k - 1) || breaksLine(k);
            m_places[k].sentenceStart = starts ? k : m_places[k - 1].sentenceStart;
        }
        for (qsizetype k = count - 1; k >= 0; --k) {
            const bool ends = k + 1 == count || m_places[k + 1].sentenceStart == k + 1;
            m_places[k].sentenceEnd = ends ? k + 1 : m_places[k + 1].sentenceEnd;
        }
    }

    // Marks where each clause begins and ends (clause), the first time a
    // rule asks: most texts have no word whose rule looks at its clause.
    void markClauses() const
    {
        if (m_clausesMarked)
            return;
        m_clausesMarked = true;
        markSentences();
        const qsizetype count = size();
        std::vector<bool> endsClause(std::size_t(count), false);
        std::vector<qsizetype> heads(std::size_t(count), -1);
        for (qsizetype k = 0; k < count; ++k) {
            if (headsPredicate(k)) {
                const qsizetype end = predicateEnd(k);
                endsClause[std::size_t(k + end)] = true;
                heads[std::size_t(k + end)] = k;
                k += end;
            }
        }
        for (qsizetype k = 0; k < count; ++k) {
            const bool starts = k == m_places[k].sentenceStart || endsClause[std::size_t(k - 1)];
            m_places[k].clauseStart = starts ? k : m_places[k - 1].clauseStart;
        }
        for (qsizetype k = count - 1; k >= 0; --k) {
            const bool ends = k + 1 == m_places[k].sentenceEnd || endsClause[std::size_t(k)];
            m_places[k].clauseEnd = ends ? k + 1 : m_places[k + 1].clauseEnd;
            m_places[k].clauseHead = ends ? heads[std::size_t(k)] : m_places[k + 1].clauseHead;
        }
    }

    // The particles after the copula's で in its negative (ではない, でもない).
    static constexpr Kana copulaTopics[] = {u"は", u"も"};

    bool endsSentence(qsizetype i) const
    {
        const Morpheme &word = m_words[i];
        if (word.length != 1)
            return false;
        const char16_t mark = m_text[word.location].unicode();
        return mark == u'。' || mark == u'！' || mark == u'？';
    }

    // A line break between word `i` and the word before it.
    bool breaksLine(qsizetype i) const
    {
        const Morpheme &before = m_words[i - 1];
        const qsizetype after = before.location + before.length;
        for (qsizetype k = after; k < m_words[i].location; ++k) {
            if (m_text[k] == u'\n')
                return true;
        }
        return false;
    }

    // Where each word stands: where the run of touching words it stands in
    // begins (two words touch through every word between when their runs
    // are one), and where its sentence and its clause begin and end (the
    // word after their last).
    struct Place
    {
        qsizetype runStart = 0;
        qsizetype sentenceStart = 0;
        qsizetype sentenceEnd = 0;
        qsizetype clauseStart = 0;
        qsizetype clauseEnd = 0;
        qsizetype clauseHead = -1;
    };

    const QString &m_text;
    const QList<Morpheme> &m_words;
    // The sentences and the clauses are marked on the first call that asks
    // for them, and a word's classes worked out on the first that asks of
    // each; a view is read by one thread at a time.
    mutable std::vector<Place> m_places;
    mutable bool m_sentencesMarked = false;
    mutable bool m_clausesMarked = false;
    // The word whose saidOf was worked out last, and what: the rules of a word
    // ask it again and again.
    mutable qsizetype m_saidOfWord = -1;
    mutable SaidOf m_saidOf;
    // The classes of words worked out so far (isOf): a rule asks of a few.
    struct KnownClass
    {
        qsizetype word;
        const WordClass *of;
        bool is;
    };
    mutable std::vector<KnownClass> m_knownClasses;
};

// The word `offset` places from `i` is one of `table` (in up to three of
// MeCab's words), or ends in one of `endings` (大雨, ニット + 帽, 水筒).
inline bool namesOrEndsIn(const Neighbours &n, qsizetype i, qsizetype offset, std::span<const Kana> table,
                          std::span<const Kana> endings)
{
    return n.endsPhrase(i, offset, table) || endsInOneOf(endings, n.surface(i, offset));
}

// The index of the verb that heads the predicate of the clause after the
// word at `i`: the clause of `i` where it goes on past it (方に + この本を渡し
// て), the next one where `i` ends its own (十分で, as MeCab reads it the
// copula, + 着きました); none (-1) where a mark comes first or that clause
// ends with another predicate or none.
inline qsizetype clauseVerbAfter(const Neighbours &n, qsizetype i)
{
    const qsizetype next = i + 1;
    if (!n.at(i, 1) || isA(n.at(i, 1), u"記号") || next >= n.sentence(i).second)
        return -1;
    const qsizetype head = n.clauseHead(next);
    return head >= next && isA(&n.word(head), u"動詞,自立") ? head : -1;
}

// Whether a word of the clause of word `i`, from word `from` to the clause's
// end, is one that `holds` (called with the word's index) holds of.
template <typename Holds> bool laterInClause(const Neighbours &n, qsizetype i, qsizetype from, Holds holds)
{
    const qsizetype end = n.clause(i).second;
    for (qsizetype k = from; k < end; ++k) {
        if (holds(k))
            return true;
    }
    return false;
}

// Whether `word` is there and counts something: a number (with its counter:
// 三冊, 五歳) or MeCab's 一つ to 九つ, which it tags as common nouns.
inline bool isCount(const Neighbours &n, const Morpheme *word)
{
    const QStringView surface = n.surface(word);
    return isNumberWord(word) || (surface.size() == 2 && surface.endsWith(u'つ') &&
                                  QStringView(u"一二三四五六七八九").contains(surface[0]));
}

// Whether `word` is there and is a verb of a favour given or received (くれ
// る, くださる, もらう, いただける).
inline bool namesFavour(const Neighbours &n, const Morpheme *word)
{
    return n.names(word, favoursGiven) || n.names(word, favoursReceived);
}

// Whether the verb at `i` goes on with ている in any of its forms (行っています,
// 開いてる, 開いてない, 行っておりました, 混んでいる, いらっしゃる): a verb of
// being there after て or で, or MeCab's てる or でる (混んでる).
inline bool goesOn(const Neighbours &n, qsizetype i)
{
    const Morpheme *te = n.at(i, 1);
    const bool teForm = isA(te, u"助詞") && (n.surface(te) == u"て" || n.surface(te) == u"で");
    const Morpheme *be = teForm ? n.at(i, 2) : te;
    return isA(be, u"動詞,非自立") && be->dictionaryForm &&
           (listed(beingThere, *be->dictionaryForm) || *be->dictionaryForm == QStringLiteral("てる") ||
            *be->dictionaryForm == QStringLiteral("でる"));
}

// The offset from `i` of the first word from `offset` places on that is no
// adverb (方がとてもいい: いい); it may be no word.
inline qsizetype pastAdverbs(const Neighbours &n, qsizetype i, qsizetype offset)
{
    while (isA(n.at(i, offset), u"副詞"))
        ++offset;
    return offset;
}

// The offset from `i` of the word the predicate at `i` describes, after its
// endings (辛いカレー, 辛そうなカレー, 空いている電車, 行った実験, 来られた方); it
// may be no word.
inline qsizetype describedOffset(const Neighbours &n, qsizetype i)
{
    qsizetype k = 1;
    while (isPredicateEnding(n.at(i, k)))
        ++k;
    return k;
}

// The offset from `i` of the last word of the noun that starts `offset`
// places from it, over the nouns and suffixes touching it after (弁当 + 箱,
// 郵便 + 局, お昼 + ご飯), but for the さん of a shop called as its keeper is
// (パン屋さん).
inline qsizetype nounEnd(const Neighbours &n, qsizetype i, qsizetype offset)
{
    if (!isA(n.at(i, offset), u"名詞"))
        return offset;
    while ((isA(n.at(i, offset + 1), u"名詞,接尾") && !isA(n.at(i, offset + 1), u"名詞,接尾,人名")) ||
           isA(n.at(i, offset + 1), u"名詞,一般"))
        ++offset;
    return offset;
}

// The word the predicate at `i` describes (describedOffset); none where no
// word is there.
inline const Morpheme *describedWord(const Neighbours &n, qsizetype i)
{
    return n.at(i, describedOffset(n, i));
}

// What describes a word and what is said of it -------------------------------
//
// Two answers every rule reads a word by: what the words of its own noun
// phrase before it name (describedBy), and the predicate its own particle
// hangs on, with the part the word plays in it (saidOf). A word that only
// stands near it, or later in its clause, is neither.

// Kin said with respect, as of someone else's family, end in さん, 様 or ちゃん
// (お子さん, 奥様, おばあちゃん), as plain words for kin (plainKin) do not.
inline constexpr Kana respectfulEndings[] = {u"さん", u"様", u"さま", u"ちゃん"};

// The ending of a word for people who feel something easily (寒がり, 暑がり,
// 怖がり).
inline constexpr Kana feelingEasily[] = {u"がり"};

// The word `offset` places from `i` names a kind of people (kindOfPeople:
// 学生, 大人, ご家族, 近所, 係, スタッフ), alone or after an honorific prefix,
// or a word ending in one of peopleEndings or feelingEasily, or one of
// peopleEndings after the noun it ends (関係 + 者, 外国 + 人, 駅員, 看護 + 師,
// 観光 + 客), but not 人 alone, a count of people (一人) nor a name (富士).
inline bool namesKindOfPeople(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *word = n.at(i, offset);
    const QStringView surface = n.surface(word);
    if (!word || isNumberWord(word) || isA(word, u"名詞,固有名詞"))
        return false;
    if (n.isOf(i, offset, kindOfPeople) || endsInOneOf(feelingEasily, surface))
        return true;
    const Morpheme *before = n.at(i, offset - 1);
    return !surface.isEmpty() && listed(peopleEndings, surface.last(1)) &&
           (surface.size() > 1 || isA(word, u"名詞,接尾") ||
            (isA(before, u"名詞") && !isNumberWord(before) && !isA(before, u"名詞,固有名詞")));
}

// The word `offset` places from `i` names a person: a name or its suffix
// (山本, さん), a word for people (people: 誰, 友達, 社長), kin of any kind (祖母, いと
// こ, お子さん), a kind of people, or a count of people (三人, 五名).
inline bool namesPerson(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *word = n.at(i, offset);
    const QStringView surface = n.surface(word);
    if (isNumberWord(word))
        return surface.endsWith(u'人') || surface.endsWith(u'名');
    const bool respectfulNoun =
        isA(word, u"名詞") && endsInOneOf(respectfulEndings, surface) && !listed(respectfulEndings, surface);
    return respectfulNoun || n.isOf(i, offset, people) || namesKindOfPeople(n, i, offset);
}

// What the words of a word's own phrase before it name by the word classes.
enum class Describer {
    nothing,      // no word, or none of the kinds below
    person,       // a person or a kind of people (学生の方, 友達の方, お子様連れの方)
    peoplesPlace, // a place whose people the word may be, a country, or a seat or a side where
                  // someone sits (地元の方, ベトナムの方, 隣の方, 周りの方, 後ろの席の方)
    place,   // a place or a direction (駅の方, 右の方, どちらの方)
    thing,   // a thing or a part of one, or a thing that has or lacks one (ケーキの方,
             // 携帯の方, シールのない方)
    quality, // a quality of a thing (白い方, 古い方; not 背の高い方)
    amount,  // an amount (たくさんの方, 多くの方)
    action,  // a noun of doing or a clause that ends in a predicate (予約の方, 参加したい方)
};

// What describes a word, and the offset from it of the word that names it.
struct Description
{
    Describer kind = Describer::nothing;
    qsizetype word = 0;
};

// The offset from `i` of the word whose endings stand right before the word
// at `i` (来ら of 来ら + れ + た, 困っ of 困っ + て + いる, 不自由 of 不自由 +
// な); 0 where none stands there.
inline qsizetype predicateBefore(const Neighbours &n, qsizetype i)
{
    qsizetype k = -1;
    while (isPredicateEnding(n.at(i, k)))
        --k;
    const Morpheme *head = n.at(i, k);
    return isA(head, u"動詞") || isA(head, u"形容詞") || (k < -1 && isA(head, u"名詞")) ? k : 0;
}

// The adjective `head` places from `i` is said of the body or of health, its
// subject before it by が or の (背の高い, 目の大きい, 手の空いている).
inline bool saidOfTheBody(const Neighbours &n, qsizetype i, qsizetype head)
{
    qsizetype k = head - 1;
    while (isA(n.at(i, k), u"副詞"))
        --k;
    const bool subject = n.is(i, k, subjectMark) || (isA(n.at(i, k), u"助詞") && n.surface(i, k) == u"の");
    return subject && n.endsPhrase(i, k - 1, bodyAndHealth);
}

// The adjective `head` places from `i` is one of a thing's quality (白い,
// 古い), said of no body or health (背の高い, 目の大きい are said of people).
// 辛い, which MeCab reads つらい, is left to the sentence.
inline bool namesAThingsQuality(const Neighbours &n, qsizetype i, qsizetype head)
{
    const Morpheme *adjective = n.at(i, head);
    return isA(adjective, u"形容詞") && n.names(adjective, qualitiesOfThings) &&
           adjective->dictionaryForm != u"辛い" && !saidOfTheBody(n, i, head);
}

// What the words of the word at `i`'s own phrase before it name: the noun
// before の (学生の方, 駅の方), a thing that has or lacks a part (シールのない
// 方), or the predicate whose endings stand right before it (白い方, 参加したい
// 方).
inline Description describedBy(const Neighbours &n, qsizetype i)
{
    if (n.is(i, -1, possessiveNo)) {
        constexpr qsizetype k = -2;
        const Morpheme *word = n.at(i, k);
        if (!word)
            return {};
        if (n.names(word, amounts))
            return {Describer::amount, k};
        if (n.endsPhrase(i, k, placesOfLocals) || isA(word, u"名詞,固有名詞,地域,国") ||
            n.endsPhrase(i, k, seats) || n.endsPhrase(i, k, relativePlaces))
            return {Describer::peoplesPlace, k};
        if (namesPerson(n, i, k))
            return {Describer::person, k};
        if (n.isOf(i, k, places) || n.endsPhrase(i, k, directions) || isA(word, u"名詞,固有名詞,地域"))
            return {Describer::place, k};
        if (n.isOf(i, k, things) || n.endsPhrase(i, k, partsOfThings))
            return {Describer::thing, k};
        return isA(word, u"名詞,サ変接続") ? Description{Describer::action, k} : Description{};
    }
    const qsizetype head = predicateBefore(n, i);
    if (!head)
        return {};
    // A part a thing has or lacks (シールのない方, 傷のある方).
    const bool hasOrLacks = n.surface(i, head) == u"ない" || n.names(n.at(i, head), beingOfThings);
    const bool marked = (isA(n.at(i, head - 1), u"助詞") && n.surface(i, head - 1) == u"の") ||
                        n.is(i, head - 1, subjectMark);
    if (hasOrLacks && marked && n.endsPhrase(i, head - 2, partsOfThings))
        return {Describer::thing, head - 2};
    return {namesAThingsQuality(n, i, head) ? Describer::quality : Describer::action, head};
}

// The part the particle at `k` gives the word before it.
inline Part partOf(const Neighbours &n, qsizetype k)
{
    const Morpheme *particle = n.at(k, 0);
    const QStringView mark = n.surface(particle);
    if (!isA(particle, u"助詞"))
        return Part::none;
    if (n.isOneOf(k, 0, saidOfMarks) || mark == u"でも" || mark == u"って")
        return Part::doer;
    if (!isA(particle, u"助詞,格助詞"))
        return Part::none;
    if (mark == u"と")
        return Part::partner;
    if (mark == u"を")
        return Part::object;
    if (mark == u"に" || mark == u"へ" || mark == u"まで")
        return Part::goal;
    if (mark == u"で")
        return Part::place;
    return mark == u"から" ? Part::start : Part::none;
}

// Whether the predicate at `k` describes a noun after its endings (新しい本,
// 来てくれた人): it stands in that noun's phrase.
inline bool describesANoun(const Neighbours &n, qsizetype k)
{
    const Morpheme *described = describedWord(n, k);
    return isA(described, u"名詞") && !isA(described, u"名詞,非自立");
}

// What is said of the word at `i`: the predicate its own particle hangs on,
// found past a comma, "…", a bracketed aside, an adverb and the other words
// that predicate takes (学生の方に手を振った: 振る; 子どもの方を（ちらっと）見て笑
// った: 見る; 学生の方が、安いですよ: 安い), and past a predicate that describes a
// noun of them (方に新しい本を渡した: 渡す), but for a verb the word does (数学が
// 苦手な方でもわかる本: わかる); the first other predicate is it, and a later
// clause's says nothing of the word. A subject or topic of the
// predicate's own stands between them, or, for a word that is not its doer,
// before the word in its clause.
inline SaidOf findSaidOf(const Neighbours &n, qsizetype i)
{
    SaidOf said{-1, partOf(n, i + 1), false, false};
    qsizetype k = i + 2;
    // MeCab reads the でも of "even" after a noun as the copula's で and も (方
    // でもわかる).
    if (isCopula(n.at(i, 1)) && n.surface(i, 1) == u"で" && n.is(i, 2, topicMarks[1])) {
        said.part = Part::doer;
        ++k;
    }
    if (said.part == Part::none || !n.at(i, 1))
        return said;
    // A topic or a stress after a case particle: 方には, 方でも.
    if (said.part != Part::doer && isA(n.at(k, 0), u"助詞,係助詞") && n.at(i, 2))
        ++k;
    const auto marksAnother = [&](qsizetype j) {
        return (n.is(j, 0, subjectMark) || n.is(j, 0, topicMarks[0])) && isA(n.at(j, -1), u"名詞");
    };
    if (said.part != Part::doer && said.part != Part::partner) {
        for (qsizetype j = n.clause(i).first; j < i && !said.ownTopic; ++j)
            said.ownTopic = marksAnother(j);
    }
    const qsizetype end = n.sentence(i).second;
    for (; k < end; ++k) {
        if (isA(&n.word(k), u"記号,括弧開")) {
            while (k + 1 < end && !isA(&n.word(k), u"記号,括弧閉"))
                ++k;
            continue;
        }
        if (isA(&n.word(k), u"記号"))
            continue;
        if (n.headsPredicate(k)) {
            // A predicate that describes a noun after it is that noun's (方に新
            // しい本を渡した, 方は、白い紙に書いて), but for a verb whose doer the
            // word is (数学が苦手な方でもわかる本).
            const bool doneByIt = said.part == Part::doer && !isA(&n.word(k), u"形容詞");
            if (!describesANoun(n, k) || doneByIt) {
                said.predicate = k;
                return said;
            }
            k += describedOffset(n, k) - 1;
            continue;
        }
        said.ownSubject = said.ownSubject || marksAnother(k);
    }
    return said;
}

// What is said of the word at `i` (findSaidOf), worked out once for the word
// its rules ask of.
inline SaidOf saidOf(const Neighbours &n, qsizetype i)
{
    if (const std::optional<SaidOf> known = n.knownSaidOf(i))
        return *known;
    const SaidOf said = findSaidOf(n, i);
    n.rememberSaidOf(i, said);
    return said;
}

// Whether the predicate at `k` or, where it is する or the copula, the noun
// right before it, before を and する or before に and なる (練習します, 大丈夫で
// す, 説明をした, いっぱいになった) names a word of `table`.
inline bool predicateNames(const Neighbours &n, qsizetype k, std::span<const Kana> table)
{
    if (k < 0)
        return false;
    const Morpheme *word = &n.word(k);
    const bool doing = word->dictionaryForm == u"する";
    const bool becoming = word->dictionaryForm == u"なる" && n.surface(k, -1) == u"に";
    const bool light = isCopula(word) || doing;
    return n.names(word, table) || (light && n.endsPhrase(k, -1, table)) ||
           ((doing && n.is(k, -1, objectMark)) || becoming ? n.endsPhrase(k, -2, table) : false);
}

} // namespace tanviro
