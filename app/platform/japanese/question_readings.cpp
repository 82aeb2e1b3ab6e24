#include "question_readings.h"

#include <algorithm>
#include <iterator>

namespace tanviro {
namespace {

// 何 reads なん before these words (and the second after the first, when given),
// and before the copula.
struct Followers
{
    Kana first;
    Kana second = {};
};
constexpr Followers nanBefore[] = {{u"の"},       {u"と"},   {u"て"},   {u"という"},   {u"ていう"},
                                   {u"っていう"}, {u"って"}, {u"でも"}, {u"で", u"も"}};

// Verbs of telling, asking and knowing (and 確認, a noun of doing): 何時か
// before one asks the time.
constexpr Kana askingAndKnowing[] = {u"教える", u"聞く", u"訊く",     u"尋ねる", u"分かる",   u"わかる",
                                     u"判る",   u"知る", u"知らせる", u"調べる", u"確かめる", u"確認"};

// A wish or a plan that ends a verb (聞いてみたい, 聞くつもり, 聞いてみよう).
constexpr Kana wishesAndPlans[] = {u"たい", u"つもり", u"予定", u"う"};

// Particles that make what stands before 何時 its subject (会議が何時か).
constexpr Kana askingMarks[] = {u"が", u"は"};

// The endings of the verb `offset` places from `i` hold a wish or a plan.
bool wishedOrPlanned(const Neighbours &n, qsizetype i, qsizetype offset)
{
    for (qsizetype k = offset + 1; const Morpheme *word = n.at(i, k); ++k) {
        if ((isA(word, u"助動詞") || isA(word, u"名詞")) && n.names(word, wishesAndPlans))
            return true;
        const bool ending = isA(word, u"助詞,接続助詞") || isA(word, u"動詞,非自立") ||
                            isA(word, u"助動詞") ||
                            (isA(word, u"動詞,自立") && word->dictionaryForm == QStringLiteral("する"));
        if (!ending)
            return false;
    }
    return false;
}

// A time or a day (時, 日) that comes, described by the verb `offset` places
// from `i`: 何時か分かる時が来る is "some day".
constexpr Kana timesToCome[] = {u"時", u"とき", u"日"};
constexpr Kana comingMarks[] = {u"が", u"も"};

bool aDayComes(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const qsizetype day = offset + describedOffset(n, i + offset);
    const Morpheme *come = n.at(i, day + 2);
    return isA(n.at(i, day), u"名詞") && n.names(n.at(i, day), timesToCome) &&
           listed(comingMarks, n.surface(i, day + 1)) && isA(come, u"動詞") &&
           come->dictionaryForm == QStringLiteral("来る");
}

// MeCab's 何時 at `i`, before か, asks the time (なんじ) rather than meaning
// "some day" (いつか): a verb of telling, asking or knowing follows (何時か教え
// てください, 会議が何時か先生に聞いて, 何時か分かりますか), unless nothing asks
// before it and a wish or a plan ends the verb (何時か聞いてみたい). 何時かまた
// 会いましょう, 何時か日本に行きたい and 何時か分かる時が来る (a day that comes)
// stay いつ.
bool asksWhatTimeItIs(const Neighbours &n, qsizetype i)
{
    if (n.surface(i, 1) != u"か")
        return false;
    // The one told or asked, with に (先生に聞いて, 田中さんに).
    qsizetype verb = 2;
    while (isA(n.at(i, verb), u"名詞"))
        ++verb;
    verb = verb > 2 && n.is(i, verb, agentMark) ? verb + 1 : 2;
    if (!n.names(n.at(i, verb), askingAndKnowing) ||
        !(isA(n.at(i, verb), u"動詞") || isA(n.at(i, verb), u"名詞,サ変接続")) || aDayComes(n, i, verb))
        return false;
    return (isA(n.at(i, -1), u"助詞") && listed(askingMarks, n.surface(i, -1))) ||
           !wishedOrPlanned(n, i, verb);
}

// MeCab's 何時 at `i` asks the time (not 何時か いつか, 何時までも いつまでも; but
// 何時か教えて, asksWhatTimeItIs).
bool asksTheTime(const Neighbours &n, qsizetype i)
{
    return (n.surface(i, 1) != u"か" || asksWhatTimeItIs(n, i)) &&
           !(n.surface(i, 1) == u"まで" && n.surface(i, 2) == u"も");
}

// The pronoun 何 (なに), `offset` places from `i`.
bool isWhat(const Neighbours &n, qsizetype i, qsizetype offset = 0)
{
    const Morpheme *word = n.at(i, offset);
    return n.surface(word) == u"何" && word->partOfSpeech.startsWith(u"名詞,代名詞");
}

// The words before `i` are 何 and と: `i` ends "what and what" (何と何).
bool afterWhatAnd(const Neighbours &n, qsizetype i)
{
    return n.surface(i, -1) == u"と" && n.surface(i, -2) == u"何";
}

// MeCab's 何と (なんと) at `i` next to another 何: "what and what" (何と何, 何と何と何).
bool splitsWhatAndWhat(const Neighbours &n, qsizetype i)
{
    return isWhat(n, i, 1) || afterWhatAnd(n, i);
}

// 何 at `i` reads なん.
bool readsNan(const Neighbours &n, qsizetype i)
{
    if (!isWhat(n, i) || (n.surface(i, 1) == u"と" && isWhat(n, i, 2)) || afterWhatAnd(n, i))
        return false; // 何と何
    if (isCopula(n.at(i, 1)))
        return true;
    return std::any_of(std::begin(nanBefore), std::end(nanBefore), [&](const Followers &f) {
        return n.surface(i, 1) == QStringView(f.first) &&
               (f.second.empty() || n.surface(i, 2) == QStringView(f.second));
    });
}

constexpr Split questionSplitTable[] = {
    {u"何時", asksTheTime, {{u"何", numberTag, u"なん"}, {u"時", counterTag, u"じ"}}},
    {u"何分", wherever, {{u"何", numberTag, u"なん"}, {u"分", counterTag, u"ふん"}}},
    {u"何と", splitsWhatAndWhat, {{u"何", u"名詞,代名詞,一般", u"なに"}, {u"と", u"助詞,並立助詞", u"と"}}},
};

} // namespace

std::span<const Split> questionSplits()
{
    return questionSplitTable;
}

std::optional<QString> questionReading(const Neighbours &n, qsizetype i)
{
    return readsNan(n, i) ? std::optional(QStringLiteral("なん")) : std::nullopt;
}

QList<TableWords> questionTables()
{
    QStringList followers;
    for (const Followers &f : nanBefore)
        followers.append(f.second.empty() ? kanaText(f.first)
                                          : kanaText(f.first) + u' ' + kanaText(f.second));
    return {
        {QStringLiteral("nanBefore"), Meets::pieces, followers, false},
        {QStringLiteral("askingAndKnowing"), Meets::word, wordsOf(askingAndKnowing)},
        {QStringLiteral("wishesAndPlans"), Meets::word, wordsOf(wishesAndPlans)},
        {QStringLiteral("askingMarks"), Meets::surface, wordsOf(askingMarks)},
        {QStringLiteral("timesToCome"), Meets::word, wordsOf(timesToCome)},
        {QStringLiteral("comingMarks"), Meets::surface, wordsOf(comingMarks)},
    };
}

} // namespace tanviro
