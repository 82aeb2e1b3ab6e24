#include "homograph_readings.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tanviro {
namespace {

// Food and its taste: 辛い said of them is からい (このカレーは辛い, 辛い料理).
constexpr Kana tastes[] = {u"ラーメン", u"カレー", u"料理",   u"味",   u"スープ", u"食べ物",
                           u"キムチ",   u"ソース", u"唐辛子", u"辛子", u"わさび", u"ワサビ"};

// Words for a thing that name no food (辛いもの, 辛い物, 辛いの): 辛い before one
// is からい where its sentence speaks of eating or of liking food (辛いものは
// あまり食べません, 辛いのが好き); 辛いこと and 練習は辛い stay つらい.
constexpr Kana unnamedFood[] = {u"もの", u"物", u"の"};
constexpr Kana eating[] = {u"食べる", u"飲む", u"好き", u"大好き", u"苦手", u"嫌い"};

// Vehicles, roads, places people crowd and the stomach: 空く said of them is
// すく, "not crowded" or "hungry" (バスは空いていた, 食堂は空いている, お腹が
// 空いた). A seat, a room or time that is free stays あく, also in such a place
// (図書館の席は空いていますか).
constexpr Kana crowdedOrHungry[] = {u"電車",   u"バス",   u"地下鉄",   u"列車",       u"車内",   u"道",
                                    u"道路",   u"店",     u"食堂",     u"レストラン", u"喫茶店", u"カフェ",
                                    u"映画館", u"図書館", u"美術館",   u"博物館",     u"動物園", u"遊園地",
                                    u"公園",   u"プール", u"デパート", u"スーパー",   u"銀行",   u"病院",
                                    u"駅",     u"空港",   u"腹",       u"お腹",       u"おなか"};

// What follows 大勢 where it counts people (大勢の人, 大勢で, 人が大勢いる): の,
// で, verbs of being and gathering, and verbs of moving (大勢乗っている).
// Elsewhere it may be the general trend (大勢が決まる) and stays たいせい.
constexpr Kana crowdFollowers[] = {u"の",   u"で",     u"いる", u"いらっしゃる", u"おる",
                                   u"住む", u"集まる", u"並ぶ", u"待つ",         u"訪れる"};

// Words of turning: 角 before a particle with one of them after it in its
// sentence is a corner (角を右に曲がる, 次の角を左へ).
constexpr Kana turns[] = {u"曲がる", u"曲る", u"右", u"左"};

// Words of buying, selling and goods: 市場 in their sentence is a market
// place (市場で野菜を買う, 市場へ行く), unless a noun stands right before it
// (株式市場, 国内市場).
constexpr Kana marketSigns[] = {u"買う", u"売る", u"買い物", u"野菜", u"魚", u"果物", u"肉", u"行く"};

// The word the predicate at `i` describes, after its endings (辛いカレー,
// 辛そうなカレー, 空いている電車).
const Morpheme *describedWord(const Neighbours &n, qsizetype i)
{
    const auto ending = [](const Morpheme *word) {
        return isA(word, u"助詞,接続助詞") || isA(word, u"動詞,非自立") || isA(word, u"助動詞") ||
               isA(word, u"名詞,接尾,助動詞語幹");
    };
    qsizetype k = 1;
    while (ending(n.at(i, k)))
        ++k;
    return n.at(i, k);
}

// The predicate at `i` is said of a word of `table`, or describes one.
bool saidOf(const Neighbours &n, qsizetype i, std::span<const Kana> table)
{
    return n.endsPhrase(i, n.subject(i), table) || n.names(describedWord(n, i), table);
}

// A word of `table` stands in the sentence of the word at `i`, after it when
// `onlyAfter`.
bool inSentence(const Neighbours &n, qsizetype i, std::span<const Kana> table, bool onlyAfter)
{
    const auto [begin, end] = n.sentence(i);
    for (qsizetype k = onlyAfter ? i + 1 : begin; k < end; ++k) {
        if (k != i && n.names(&n.word(k), table))
            return true;
    }
    return false;
}

bool ofTaste(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, tastes) ||
           (n.names(describedWord(n, i), unnamedFood) && inSentence(n, i, eating, false));
}

bool ofPeople(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return n.names(next, crowdFollowers) || (isA(next, u"動詞") && n.names(next, movingVerbs));
}

bool whereOneTurns(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"助詞") && inSentence(n, i, turns, true);
}

bool whereOneBuys(const Neighbours &n, qsizetype i)
{
    return !isA(n.at(i, -1), u"名詞") && inSentence(n, i, marketSigns, false);
}

bool ofCrowdOrHunger(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, crowdedOrHungry);
}

// A word (by its dictionary form and the start of its part of speech) whose
// reading MeCab begins with `mecab` that begins with `reading` instead where
// `applies` says the sentence means it so.
struct Homograph
{
    Kana dictionaryForm;
    Kana partOfSpeech;
    Kana mecab;
    Kana reading;
    bool (*applies)(const Neighbours &, qsizetype);
};

constexpr Homograph homographs[] = {
    {u"辛い", u"形容詞", u"つら", u"から", ofTaste},
    {u"大勢", u"名詞", u"たいせい", u"おおぜい", ofPeople},
    {u"角", u"名詞", u"かく", u"かど", whereOneTurns},
    {u"市場", u"名詞", u"しじょう", u"いちば", whereOneBuys},
    {u"空く", u"動詞", u"あ", u"す", ofCrowdOrHunger},
};

} // namespace

std::optional<QString> homographReading(const Neighbours &n, qsizetype i)
{
    const Morpheme &word = n.word(i);
    if (!word.dictionaryForm || !word.reading)
        return std::nullopt;
    const QString mecab = hiragana(*word.reading);
    const auto found = std::find_if(std::begin(homographs), std::end(homographs), [&](const Homograph &h) {
        return *word.dictionaryForm == QStringView(h.dictionaryForm) &&
               word.partOfSpeech.startsWith(QStringView(h.partOfSpeech)) &&
               mecab.startsWith(QStringView(h.mecab)) && h.applies(n, i);
    });
    if (found == std::end(homographs))
        return std::nullopt;
    return kanaText(found->reading) + mecab.mid(qsizetype(found->mecab.size()));
}

} // namespace tanviro
