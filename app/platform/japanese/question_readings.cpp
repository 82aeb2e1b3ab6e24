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

// Verbs of telling, asking and knowing (and 確認 and 連絡, nouns of doing):
// 何時か before one asks the time.
constexpr Kana askingAndKnowing[] = {u"教える", u"聞く",     u"訊く", u"尋ねる", u"伝える",
                                     u"分かる", u"わかる",   u"判る", u"知る",   u"知らせる",
                                     u"調べる", u"確かめる", u"確認", u"連絡"};

// Verbs of writing and sending: 何時か before one asks the time where what is
// asked about stands before it (待ち合わせが何時かメールで送る); 何時か手紙を送る
// is "some day".
constexpr Kana writingAndSending[] = {u"書く", u"送る"};

// Verbs of understanding, and a favour given or received after them
// (favoursGiven, favoursReceived): 何時か before 分かってくれる or 分かってもらえ
// る is "some day" (彼も何時か分かってくれるよ), whatever stands before it.
constexpr Kana understanding[] = {u"分かる", u"わかる", u"判る"};

// A wish or a plan that ends a verb (聞いてみたい, 聞くつもり, 聞いてみよう).
constexpr Kana wishesAndPlans[] = {u"たい", u"つもり", u"予定", u"う"};

// Particles that make what stands before 何時 its subject (会議が何時か).
constexpr Named askingMarks[] = {subjectMark, topicMarks[0]};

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
constexpr Named comingMarks[] = {subjectMark, topicMarks[1]};

bool aDayComes(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const qsizetype day = offset + describedOffset(n, i + offset);
    const Morpheme *come = n.at(i, day + 2);
    return isA(n.at(i, day), u"名詞") && n.names(n.at(i, day), timesToCome) &&
           n.isOneOf(i, day + 1, comingMarks) && isA(come, u"動詞") &&
           come->dictionaryForm == QStringLiteral("来る");
}

// The verb `offset` places from `i` is one of understanding, and one of
// favours follows it with て (分かってくれる, 分かってもらえる).
bool understoodAsAFavour(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *favour = n.at(i, offset + 2);
    return n.names(n.at(i, offset), understanding) && n.surface(i, offset + 1) == u"て" &&
           isA(favour, u"動詞,非自立") && namesFavour(n, favour);
}

// 何時 at `i` is said of something asked about: is marked by が or は before
// it (会議が何時か).
bool askedAbout(const Neighbours &n, qsizetype i)
{
    return n.isOneOf(i, -1, askingMarks);
}

// 何時か at `i` is "some day" by the verb `verb` places from it: a day that
// comes (何時か分かる時が来る), 分かってくれる (彼も何時か分かってくれるよ), or,
// where nothing is asked about before it, a wish or a plan that ends the verb
// (何時か聞いてみたい, 何時か日本に行きたい).
bool someDayBy(const Neighbours &n, qsizetype i, qsizetype verb)
{
    return aDayComes(n, i, verb) || understoodAsAFavour(n, i, verb) ||
           (!askedAbout(n, i) && wishedOrPlanned(n, i, verb));
}

// MeCab's 何時 at `i`, before か, asks the time (なんじ) rather than meaning
// "some day" (いつか): a verb of telling, asking or knowing follows (何時か教え
// てください, 会議が何時か先生に聞いて, 何時か分かりますか, 約束が何時か伝えておい
// た), or one of writing or sending after what is asked about (待ち合わせが何時か
// メールで送る), after the one told with に or the way with で, unless the
// verb says it is some day (someDayBy). 何時かまた会いましょう, 何時か日本に行きた
// い, 何時か手紙を送る and 何時か分かる時が来る stay いつ.
bool asksWhatTimeItIs(const Neighbours &n, qsizetype i)
{
    if (n.surface(i, 1) != u"か")
        return false;
    // Over a comma (会議が何時か、教えて), the one told or asked, with に (先生に聞
    // いて, 田中さんに), or the way, with で (メールで送る, 電話で聞いた).
    constexpr Named way = {u"で", u"助詞,格助詞"};
    const qsizetype first = isA(n.at(i, 2), u"記号,読点") ? 3 : 2;
    qsizetype verb = first;
    while (isA(n.at(i, verb), u"名詞"))
        ++verb;
    verb = verb > first && (n.is(i, verb, agentMark) || n.is(i, verb, way)) ? verb + 1 : first;
    // After what is asked about, over adverbs too (会議が何時か、もう一度教えて);
    // 何時かまた教えてね is "some day".
    if (askedAbout(n, i))
        verb = pastAdverbs(n, i, verb);
    const Morpheme *asking = n.at(i, verb);
    const bool tells =
        n.names(asking, askingAndKnowing) || (askedAbout(n, i) && n.names(asking, writingAndSending));
    return tells && (isA(asking, u"動詞") || isA(asking, u"名詞,サ変接続")) && !someDayBy(n, i, verb);
}

// MeCab's 何時 at `i` asks the time (not 何時か いつか, 何時までも いつまでも; but
// 何時か教えて, asksWhatTimeItIs).
bool asksTheTime(const Neighbours &n, qsizetype i)
{
    return (n.surface(i, 1) != u"か" || asksWhatTimeItIs(n, i)) &&
           !(n.surface(i, 1) == u"まで" && n.surface(i, 2) == u"も");
}

// MeCab's 何 and 時 at `i`, which it reads apart and the number rule would read
// なんじ (after も: 私も何時か), are one word, いつ, where the sentence says "some
// day" or "for ever": before までも (私も何時までも待っています), or before か and
// a clause whose verb says so (someDayBy: 彼も何時か分かってくれるよ, 私も何時か日本
// に行きたい); 母も何時か知っていますか asks the time and stays.
bool someDayApart(const Neighbours &n, qsizetype i)
{
    if (n.surface(i, 2) == u"まで" && n.surface(i, 3) == u"も")
        return true;
    if (n.surface(i, 2) != u"か" || !isA(n.at(i, 1), u"名詞,接尾,助数詞"))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 2);
    return verb >= 0 && someDayBy(n, i, verb - i);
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

constexpr Join questionJoinTable[] = {
    {u"何", u"時", SIGN(someDayApart), u"名詞,代名詞,一般", u"いつ"},
};

constexpr Split questionSplitTable[] = {
    {u"何時", SIGN(asksTheTime), {{u"何", numberTag, u"なん"}, {u"時", counterTag, u"じ"}}},
    {u"何分", ALWAYS("asksTheMinutes"), {{u"何", numberTag, u"なん"}, {u"分", counterTag, u"ふん"}}},
    {u"何と",
     SIGN(splitsWhatAndWhat),
     {{u"何", u"名詞,代名詞,一般", u"なに"}, {u"と", u"助詞,並立助詞", u"と"}}},
};

} // namespace

std::span<const Split> questionSplits()
{
    return questionSplitTable;
}

std::span<const Join> questionJoins()
{
    return questionJoinTable;
}

std::optional<WordReading> questionReading(const Neighbours &n, qsizetype i)
{
    if (n.surface(i) != u"何")
        return std::nullopt;
    return readsNan(n, i) ? std::optional(WordReading(QStringLiteral("なん"), "readsNan")) : std::nullopt;
}

QList<TableWords> questionTables()
{
    QStringList followers;
    for (const Followers &f : nanBefore)
        followers.append(f.second.empty() ? kanaText(f.first)
                                          : kanaText(f.first) + u' ' + kanaText(f.second));
    return {
        {QStringLiteral("nanBefore"), Meets::pieces, followers, false},
        {QStringLiteral("questionJoins"), Meets::pieces, {kanaText(u"何 時")}, false},
        {QStringLiteral("askingAndKnowing"), Meets::word, wordsOf(askingAndKnowing)},
        {QStringLiteral("writingAndSending"), Meets::word, wordsOf(writingAndSending)},
        {QStringLiteral("understanding"), Meets::word, wordsOf(understanding)},
        {QStringLiteral("wishesAndPlans"), Meets::word, wordsOf(wishesAndPlans)},
        {QStringLiteral("askingMarks"), Meets::surface, wordsOf<Named>(askingMarks, &Named::surface)},
        {QStringLiteral("timesToCome"), Meets::word, wordsOf(timesToCome)},
        {QStringLiteral("comingMarks"), Meets::surface, wordsOf<Named>(comingMarks, &Named::surface)},
    };
}

} // namespace tanviro
