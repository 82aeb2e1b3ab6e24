#include "amount_homographs.h"

namespace tanviro {
namespace {

// What follows 大勢 where it counts people (大勢の人, 大勢で, 大勢参加した),
// besides any verb (人が大勢いる, 観客が大勢歌っていた). Elsewhere it may be the
// general trend (大勢が決まる, 大勢に影響はない) and stays たいせい.
constexpr Kana crowdFollowers[] = {u"の", u"で", u"参加"};

// 大勢に before a passive verb (a verb and MeCab's suffix れる or られる,
// passiveEndings) is the people who do it (大勢に道を聞かれた); 大勢に影響はない
// stays.

bool ofPeople(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return n.names(next, crowdFollowers) || isA(next, u"動詞");
}

bool byManyPeople(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, agentMark))
        return false;
    const Morpheme *after = n.at(clauseVerbAfter(n, i + 1), 1);
    return isA(after, u"動詞,接尾") && n.names(after, passiveEndings);
}

// 他 at `i` before a particle is "other", ほか (他の色, 他に何か); 他人 and その他
// are words of their own.
bool beforeParticle(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"助詞");
}

// 他 at `i` before a comma is "besides", ほか (他、持っていく物はある？).
bool beforeAComma(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"記号,読点");
}

// 大分 at `i`, which MeCab reads as the prefecture, before an adjective, an
// adverb or a change is "quite", だいぶ (大分暖かくなった, 大分よくなった, 大分上手に
// なった); 大分県 and 大分は stay the prefecture.
bool quiteSo(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    // A verb's past MeCab takes whole for a noun (待った！ of a game) is the verb
    // too (大分待った？).
    const bool pastTakenForANoun = isA(next, u"名詞,サ変接続") && n.surface(next).endsWith(u"った");
    return isA(next, u"形容詞") || isA(next, u"副詞") || isA(next, u"名詞,形容動詞語幹") ||
           isA(next, u"動詞") || pastTakenForANoun;
}

// Verbs of a change, and of what something took (下がる, 慣れる, なる; かかる,
// 経つ): 大分 right before 前, or before a noun whose clause ends in one, is
// "quite" too (大分前に治りました, 大分熱が下がった, 大分時間がかかった). Places and
// people of the prefecture after 大分 keep it the prefecture (大分空港, 大分 +
// 駅, 大分 + 人).
constexpr Kana changes[] = {u"なる",   u"下がる", u"上がる", u"減る",   u"増える", u"変わる", u"治る",
                            u"直る",   u"慣れる", u"伸びる", u"延びる", u"晴れる", u"暖まる", u"温まる",
                            u"冷える", u"冷める", u"溶ける", u"乾く",   u"進む",   u"遅れる", u"痩せる",
                            u"太る",   u"落ちる", u"弱まる", u"強まる", u"広がる", u"縮む",   u"積もる",
                            u"溜まる", u"たまる", u"集まる", u"空く",   u"出る",   u"過ぎる", u"経つ",
                            u"たつ",   u"かかる", u"掛かる"};
constexpr Kana oitaPlaces[] = {u"駅",   u"市",   u"県",   u"港",   u"空港", u"城", u"人",
                               u"出身", u"行き", u"方面", u"市内", u"県内", u"産"};

bool quiteChanged(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    if (isA(next, u"名詞") && n.surface(next) == u"前")
        return true; // 大分前に
    if (!isA(next, u"名詞") || isA(next, u"名詞,固有名詞") || listed(oitaPlaces, n.surface(next)))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 1);
    return verb >= 0 && n.names(&n.word(verb), changes);
}

// Nouns of time and amount: 大分 before one is "a good deal of", だいぶ (大分
// 時間をかけた, 大分お金を使った).
constexpr Kana timesAndAmounts[] = {u"時間", u"月日", u"年月", u"日数", u"お金", u"金",
                                    u"量",   u"数",   u"距離", u"差",   u"費用"};

// 大分 at `i` before a noun of doing and する (大分上達した, 大分練習しました), or
// before a noun of time or amount (大分時間をかけた); 大分旅行に行った and 大分観光
// を楽しんだ stay the prefecture.
bool quiteMuch(const Neighbours &n, qsizetype i)
{
    const Morpheme *doing = n.at(i, 1);
    const Morpheme *done = n.at(i, 2);
    if (isA(doing, u"名詞,サ変接続") && isA(done, u"動詞,自立") &&
        done->dictionaryForm == QStringLiteral("する"))
        return true;
    return n.startsPhrase(i, 1, timesAndAmounts);
}

constexpr Homograph amountHomographTable[] = {
    {u"大勢", u"名詞", u"たいせい", u"おおぜい", SIGN(ofPeople)},
    {u"大勢", u"名詞", u"たいせい", u"おおぜい", SIGN(byManyPeople)},
    {u"他", u"名詞", u"た", u"ほか", SIGN(beforeParticle)},
    {u"他", u"名詞", u"た", u"ほか", SIGN(beforeAComma)},
    {u"大分", u"名詞,固有名詞", u"おおいた", u"だいぶ", SIGN(quiteSo)},
    {u"大分", u"名詞,固有名詞", u"おおいた", u"だいぶ", SIGN(quiteChanged)},
    {u"大分", u"名詞,固有名詞", u"おおいた", u"だいぶ", SIGN(quiteMuch)},
};

} // namespace

std::span<const Homograph> amountHomographs()
{
    return amountHomographTable;
}

QList<TableWords> amountHomographTables()
{
    return {
        {QStringLiteral("crowdFollowers"), Meets::word, wordsOf(crowdFollowers)},
        {QStringLiteral("changes"), Meets::word, wordsOf(changes)},
        {QStringLiteral("oitaPlaces"), Meets::surface, wordsOf(oitaPlaces)},
        {QStringLiteral("timesAndAmounts"), Meets::phrase, wordsOf(timesAndAmounts)},
    };
}

} // namespace tanviro
