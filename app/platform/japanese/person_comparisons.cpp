#include "person_comparisons.h"

#include "person_predicates.h"
#include "time_readings.h"

namespace tanviro {
namespace {

// The words before の before 方 at `i` name a nation or a whole group of
// people (wholeGroups, children): 方が after one of them before an adjective
// that ends its clause is a side of a comparison (大人の方が高い, 日本人の方が時
// 間に厳しい), as it is after a word ending in 人 read じん (アメリカ人, 外国人).
bool afterWholeGroup(const Neighbours &n, qsizetype i)
{
    const Morpheme *group = n.at(i, -2);
    return n.endsPhrase(i, -2, wholeGroups) || n.endsPhrase(i, -2, children) ||
           (n.surface(group).endsWith(u'人') && group->reading && group->reading->endsWith(u"ジン"));
}

// より after a noun, before or after 方 at `i` in its clause: 子どもより大人の
// 方が, 大人の方が子どもより高い; after a verb it compares no sides (思ったより
// 多かった), nor after a time or a plan or before a word of earlier or later,
// where it bounds a time (会議の時間より前に講師の方が着いた, 予定より早く).
constexpr Kana than[] = {u"より", u"よりも"};
constexpr Kana plannedTimes[] = {u"予定", u"約束"};
constexpr Kana earlierOrLater[] = {u"前", u"後", u"以前", u"以降", u"早い", u"遅い"};

bool thanInClause(const Neighbours &n, qsizetype i)
{
    return laterInClause(n, i, n.clause(i).first, [&](qsizetype k) {
        return n.names(&n.word(k), than) && isA(n.at(k, -1), u"名詞") && !isTimeWord(n, k, -1) &&
               !n.names(n.at(k, -1), plannedTimes) && !n.names(n.at(k, 1), earlierOrLater);
    });
}

bool isAdjective(const Morpheme *word)
{
    return isA(word, u"形容詞") || isA(word, u"名詞,形容動詞語幹");
}

// Adjectives of choosing: 方が right before one is a side after any kind of
// people (学生の方がいい, 大人の方が好きだ), as in the advice 〜た方がいい.
constexpr Kana preferences[] = {u"いい", u"良い", u"よい", u"まし", u"好き", u"大好き"};

// 方 at `i` before が, adverbs at most and an adjective of choosing said of
// it (学生の方がいい, 早めに来られた方がいいですよ); one before a noun chooses
// nothing (係の方がいい人でした).
bool beforeChoice(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, subjectMark))
        return false;
    const qsizetype k = pastAdverbs(n, i, 2);
    return n.names(n.at(i, k), preferences) && !isA(describedWord(n, i + k), u"名詞");
}

// Words of a way being better than another, besides those of choosing:
// after a favour or a passive, 方が before one is that way (姉が焼いてくれた方
// がおいしかった, 手伝ってもらった方が楽だった, 姉が選んでくれた方が似合う);
// endings of a verb that make it easy or hard (分かりやすい); and verbs of
// something coming out or growing, said of a subject of their own (ほめられた方
// がやる気が出る).
constexpr Kana betterWays[] = {u"おいしい", u"美味しい", u"うまい", u"うれしい", u"嬉しい", u"楽",
                               u"便利",     u"簡単",     u"安心",   u"安全",     u"早い",   u"速い",
                               u"安い",     u"似合う",   u"合う",   u"助かる"};
constexpr Kana easeEndings[] = {u"やすい", u"にくい"};
constexpr Kana comingOut[] = {u"出る", u"つく", u"上がる", u"伸びる", u"増える", u"高まる"};

// Adverbs of degree or habit: before one and a verb a kind of people's 方が is
// a side of a comparison (男性の方がよく食べる, 大人の方が漢字をよく知っている, 学
// 生の方がよく勉強する, 日本人の方がよく使う言葉だ), but for a verb of coming,
// said of visitors (学生の方がよく来ます).
constexpr Kana degrees[] = {u"よく", u"もっと", u"ずっと"};
constexpr auto visiting = joinedTable(comingVerbs, visitingVerbs, respectfulBeingAndComing);

// Adjectival nouns of worth: after a kind of people and が, one is a side of a
// comparison (家族の方が大事だ), as an adjective of a thing's quality is (学生の方
// が安い); one said of people (親切, 若い) or of an amount (多い) is not.
constexpr Kana worth[] = {u"大事", u"大切", u"重要", u"必要", u"得"};

// Verbs that compare by what they say, one side living longer or winning:
// after a whole group and が one is a side (女性の方が長生きするそうだ, 大人の方
// が勝った).
constexpr Kana comparingVerbs[] = {u"長生き", u"勝つ", u"負ける", u"上回る", u"下回る"};

// The verb `k` places from 方 at `i`, after が, compares a whole group with
// another: made a noun by の before が or は and an adjective (子どもの方が歌を
// 覚えるのが早い), or one that compares by what it says before no noun (女性の方
// が長生きする); or compares any kind of people after an adverb of degree or
// habit (`degree`), before a noun too (日本人の方がよく使う言葉だ), but for a verb
// of visiting. A verb said of its doer with respect (女性の方がよくいらっしゃいま
// す) compares no one.
bool verbCompares(const Neighbours &n, qsizetype i, qsizetype k, bool degree, bool wholeGroup)
{
    const qsizetype after = k + describedOffset(n, i + k);
    if (respectful(n, i, k, after - 1))
        return false;
    if (wholeGroup && isA(n.at(i, after), u"名詞,非自立") && n.surface(i, after) == u"の" &&
        (n.is(i, after + 1, subjectMark) || n.is(i, after + 1, topicMarks[0])))
        return isAdjective(n.at(i, pastAdverbs(n, i, after + 2)));
    if (degree)
        return !n.names(n.at(i, k), visiting);
    const bool compares = n.names(n.at(i, k), comparingVerbs) || n.endsPhrase(i, k - 1, comparingVerbs);
    return wholeGroup && compares && !isA(n.at(i, after), u"名詞");
}

} // namespace

bool preferred(const Neighbours &n, const Morpheme *word)
{
    return n.names(word, preferences);
}

bool betterWay(const Neighbours &n, qsizetype i)
{
    if (beforeChoice(n, i))
        return true;
    if (!n.is(i, 1, subjectMark))
        return false;
    qsizetype k = pastAdverbs(n, i, 2);
    bool better = false;
    if (isA(n.at(i, k), u"名詞") && n.is(i, k + 1, subjectMark)) {
        k = pastAdverbs(n, i, k + 2);
        better = isA(n.at(i, k), u"動詞") && n.names(n.at(i, k), comingOut);
    } else if (isA(n.at(i, k), u"動詞") && isA(n.at(i, k + 1), u"形容詞,非自立")) {
        better = n.names(n.at(i, ++k), easeEndings);
    } else {
        better = ((isAdjective(n.at(i, k)) || isA(n.at(i, k), u"動詞")) && n.names(n.at(i, k), betterWays)) ||
                 qualityOfAThing(n, i, k);
    }
    // 新しくて読みやすい, 楽で助かった: the comparison goes on in the clause after it.
    const Morpheme *next = n.at(i, k + 1);
    if (better && isAdjective(n.at(i, k)) &&
        ((isA(next, u"助詞,接続助詞") && n.surface(next) == u"て") ||
         (isA(next, u"助動詞") && n.surface(next) == u"で")))
        return true;
    const Morpheme *after = describedWord(n, i + k);
    return better && !isA(after, u"名詞") && !isA(after, u"動詞");
}

bool beforeComparison(const Neighbours &n, qsizetype i, bool kind, bool having)
{
    if (!n.is(i, 1, subjectMark))
        return false;
    if (thanInClause(n, i))
        return true;
    // The first predicate after が in its clause, and what stands before it;
    // a comma or a bracketed aside between says nothing (学生の方が、安いですよ,
    // 学生の方が（少し）安いですよ).
    const qsizetype end = n.clause(i).second;
    qsizetype k = 2;
    bool onlyAdverbs = true;
    bool ownSubject = false;
    bool degree = false;
    for (; i + k < end && n.at(i, k) && !isAdjective(n.at(i, k)) && !isA(n.at(i, k), u"動詞"); ++k) {
        if (isA(n.at(i, k), u"記号,括弧開")) {
            while (i + k + 1 < end && !isA(n.at(i, k), u"記号,括弧閉"))
                ++k;
            continue;
        }
        if (isA(n.at(i, k), u"記号"))
            continue;
        onlyAdverbs = onlyAdverbs && isA(n.at(i, k), u"副詞");
        degree = degree || (isA(n.at(i, k), u"副詞") && n.names(n.at(i, k), degrees));
        ownSubject = ownSubject ||
                     ((n.is(i, k, subjectMark) || n.is(i, k, topicMarks[0])) && isA(n.at(i, k - 1), u"名詞"));
    }
    const bool wholeGroup = kind && afterWholeGroup(n, i);
    if (isA(n.at(i, k), u"動詞"))
        return kind && verbCompares(n, i, k, degree, wholeGroup);
    if (!isAdjective(n.at(i, k)))
        return false;
    if (ownSubject || (onlyAdverbs && having))
        return true;
    if (isA(describedWord(n, i + k), u"名詞"))
        return false;
    const Morpheme *adjective = n.at(i, k);
    const bool ofAThing =
        n.names(adjective, betterWays) || n.names(adjective, worth) || qualityOfAThing(n, i, k);
    return beforeChoice(n, i) || wholeGroup || (kind && onlyAdverbs && ofAThing);
}

QList<TableWords> comparisonTables()
{
    return {
        {QStringLiteral("than"), Meets::phrase, wordsOf(than)},
        {QStringLiteral("plannedTimes"), Meets::word, wordsOf(plannedTimes)},
        {QStringLiteral("earlierOrLater"), Meets::word, wordsOf(earlierOrLater)},
        {QStringLiteral("preferences"), Meets::word, wordsOf(preferences)},
        {QStringLiteral("betterWays"), Meets::word, wordsOf(betterWays)},
        {QStringLiteral("easeEndings"), Meets::word, wordsOf(easeEndings)},
        {QStringLiteral("comingOut"), Meets::word, wordsOf(comingOut)},
        {QStringLiteral("degrees"), Meets::surface, wordsOf(degrees)},
        {QStringLiteral("worth"), Meets::word, wordsOf(worth)},
        {QStringLiteral("comparingVerbs"), Meets::word, wordsOf(comparingVerbs)},
    };
}

} // namespace tanviro
