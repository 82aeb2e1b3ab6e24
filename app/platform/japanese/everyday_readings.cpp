#include "everyday_readings.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace tanviro {
namespace {

constexpr Named attributiveNo = {u"の", u"助詞,連体化"};
constexpr Named agentMark = {u"に", u"助詞,格助詞"};

// Whether `surface` ends in one of `endings` (パン屋, 駐車場, 子牛).
bool endsInOneOf(QStringView surface, std::span<const Kana> endings)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&](Kana ending) { return surface.endsWith(QStringView(ending)); });
}

// The index of the first verb of the clause of the word at `i`, after it;
// none (-1) where a comma or the sentence's end comes first.
qsizetype clauseVerbAfter(const Neighbours &n, qsizetype i)
{
    const qsizetype end = n.sentence(i).second;
    for (qsizetype k = i + 1; k < end; ++k) {
        if (isA(&n.word(k), u"記号"))
            return -1;
        if (isA(&n.word(k), u"動詞,自立"))
            return k;
    }
    return -1;
}

// 後 standing alone: the particles after it, the words of a little more
// (後少し), the verbs of putting off, leaving or following after 後に (後に
// しましょう, 東京を後にした, 後に続く), and the adverbs of a while before it (すぐ
// 後に, 少し後で, しばらく後).
constexpr Kana particlesAfterTheRest[] = {u"は", u"が", u"を", u"も", u"の", u"まで"};
constexpr Kana littleMore[] = {u"少し", u"ちょっと", u"もう少し", u"わずか"};
constexpr Kana aWhile[] = {u"すぐ", u"少し", u"ちょっと", u"しばらく", u"ずっと"};
constexpr Kana putOffOrFollow[] = {u"する", u"回す", u"延ばす", u"続く", u"残る", u"残す"};

// The word after `i` counts something: a number (with its counter), 何 or
// MeCab's 一つ to 九つ.
bool countFollows(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    const QStringView surface = n.surface(next);
    return isNumberWord(next) || surface == u"何" ||
           (surface.size() == 2 && surface.endsWith(u'つ') &&
            QStringView(u"一二三四五六七八九").contains(surface[0]));
}

bool standsAlone(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    if (before && !isA(before, u"助詞") && !isA(before, u"記号") && !isA(before, u"接続詞") &&
        !isA(before, u"副詞"))
        return false; // after a count or a noun (一週間後, 帰国後)
    if (n.surface(before) == u"と" || (isA(before, u"副詞") && n.names(before, aWhile)))
        return true; // 前と後, すぐ後に
    const Morpheme *next = n.at(i, 1);
    if (n.surface(next) == u"に")
        return isA(n.at(i, 2), u"動詞") && n.names(n.at(i, 2), putOffOrFollow);
    return (isA(next, u"助詞") && listed(particlesAfterTheRest, n.surface(next))) ||
           n.names(next, littleMore) || countFollows(n, i);
}

// Places, roads and things with corners, by name or by a word ending in one
// of cornerEndings (パン屋, 駐車場, 体育館): 角 after one of them and の is a corner.
constexpr Kana cornered[] = {u"道", u"通り", u"道路",     u"交差点", u"路地", u"歩道",   u"駅前",
                             u"町", u"街",   u"商店街",   u"広場",   u"建物", u"ビル",   u"家",
                             u"店", u"公園", u"学校",     u"病院",   u"銀行", u"駅",     u"部屋",
                             u"庭", u"机",   u"テーブル", u"箱",     u"塀",   u"ホテル", u"スーパー"};
constexpr Kana cornerEndings[] = {u"屋", u"店", u"局", u"館", u"場", u"園", u"校", u"駅", u"通り", u"道"};

bool cornerOfAPlace(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, attributiveNo) &&
           (n.endsPhrase(i, -2, cornered) || endsInOneOf(n.surface(i, -2), cornerEndings));
}

// Animals with horns, by name or by a word ending in 牛, 鹿 or 羊 (子牛, 水牛):
// 角 after one of them and の is a horn.
constexpr Kana horned[] = {u"牛",   u"鹿", u"シカ", u"羊",   u"ヒツジ",   u"ヤギ",   u"山羊",
                           u"サイ", u"犀", u"鬼",   u"動物", u"トナカイ", u"キリン", u"カブトムシ"};
constexpr Kana hornedEndings[] = {u"牛", u"鹿", u"羊"};

bool ofAnAnimal(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, attributiveNo) &&
           (n.endsPhrase(i, -2, horned) || endsInOneOf(n.surface(i, -2), hornedEndings));
}

bool beforeAComma(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"記号,読点");
}

// Verbs of a change, and of what something took (下がる, 慣れる, なる; かかる,
// 経つ): 大分 before a noun whose clause ends in one is "quite". Places and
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

// What covers a thing or a person: 被る with one of them as its object is かぶる.
constexpr Kana coverings[] = {u"雪", u"埃", u"ほこり", u"ホコリ", u"水",   u"お湯", u"湯", u"砂",
                              u"泥", u"土", u"灰",     u"塵",     u"ちり", u"粉",   u"波", u"しぶき"};

bool coveredWith(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, objectMark) && n.endsPhrase(i, -2, coverings);
}

// 大勢に before a passive verb (a verb and MeCab's suffix れる or られる).
constexpr Kana passiveEndings[] = {u"れる", u"られる"};

bool byManyPeople(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, agentMark))
        return false;
    const Morpheme *after = n.at(clauseVerbAfter(n, i + 1), 1);
    return isA(after, u"動詞,接尾") && n.names(after, passiveEndings);
}

// MeCab's suffix 入り after the honorific お and before になる (お入りになる,
// お入りになれません).
constexpr Kana honoredBecoming[] = {u"なる", u"なれる"};

bool honoredEntering(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"接頭詞") && n.surface(i, -1) == u"お" && n.is(i, 1, agentMark) &&
           isA(n.at(i, 2), u"動詞") && n.names(n.at(i, 2), honoredBecoming);
}

// みそ (MeCab reads 味噌汁 whole), before which MeCab's suffix 汁 (じる, as in 豚汁) is the soup of みそ汁,
// しる, where MeCab cuts the word (作ったみそ汁が).
constexpr Kana miso[] = {u"みそ", u"ミソ"};

bool afterMiso(const Neighbours &n, qsizetype i)
{
    return listed(miso, n.surface(i, -1));
}

constexpr Homograph everydayHomographs[] = {
    {u"後", u"名詞", u"ご", u"あと", standsAlone},
    {u"後", u"名詞", u"のち", u"あと", standsAlone},
    {u"後", u"接頭詞", u"こう", u"あと", countFollows},
    {u"角", u"名詞", u"かく", u"かど", cornerOfAPlace},
    {u"角", u"名詞", u"かく", u"つの", ofAnAnimal},
    {u"他", u"名詞", u"た", u"ほか", beforeAComma},
    {u"大分", u"名詞,固有名詞", u"おおいた", u"だいぶ", quiteChanged},
    {u"被る", u"動詞", u"こうむ", u"かぶ", coveredWith},
    {u"大勢", u"名詞", u"たいせい", u"おおぜい", byManyPeople},
    {u"入り", u"名詞,接尾", u"いり", u"はいり", honoredEntering, u"入る"},
    {u"汁", u"名詞,接尾", u"じる", u"しる", afterMiso},
};

// 日本 as the learner's cards read it (the reasons in the header).
std::optional<WordReading> nihonReading(const Neighbours &n, qsizetype i)
{
    const Morpheme &word = n.word(i);
    const QStringView surface = n.surface(i);
    const QString mecab = hiragana(word.reading.value_or(QString()));
    const bool common = word.partOfSpeech.startsWith(u"名詞,一般") ||
                        (surface == u"日本" && word.partOfSpeech.startsWith(u"名詞,固有名詞,地域"));
    if (!common || !surface.startsWith(u"日本") || !mecab.startsWith(u"にっぽん"))
        return std::nullopt;
    return WordReading(QStringLiteral("にほん") + mecab.mid(4));
}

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

} // namespace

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
        !(isA(n.at(i, verb), u"動詞") || isA(n.at(i, verb), u"名詞,サ変接続")))
        return false;
    return (isA(n.at(i, -1), u"助詞") && listed(askingMarks, n.surface(i, -1))) ||
           !wishedOrPlanned(n, i, verb);
}

std::optional<WordReading> everydayReading(const Neighbours &n, qsizetype i)
{
    if (std::optional<WordReading> reading = homographReading(everydayHomographs, n, i))
        return reading;
    return nihonReading(n, i);
}

QList<TableWords> everydayTables()
{
    return {
        {QStringLiteral("everydayHomographs"), Meets::word, dictionaryForms(everydayHomographs)},
        {QStringLiteral("particlesAfterTheRest"), Meets::surface, wordsOf(particlesAfterTheRest)},
        {QStringLiteral("littleMore"), Meets::word, wordsOf(littleMore)},
        {QStringLiteral("putOffOrFollow"), Meets::word, wordsOf(putOffOrFollow)},
        {QStringLiteral("aWhile"), Meets::word, wordsOf(aWhile)},
        {QStringLiteral("cornered"), Meets::phrase, wordsOf(cornered)},
        {QStringLiteral("horned"), Meets::phrase, wordsOf(horned)},
        {QStringLiteral("changes"), Meets::word, wordsOf(changes)},
        {QStringLiteral("oitaPlaces"), Meets::surface, wordsOf(oitaPlaces)},
        {QStringLiteral("coverings"), Meets::phrase, wordsOf(coverings)},
        {QStringLiteral("passiveEndings"), Meets::word, wordsOf(passiveEndings)},
        {QStringLiteral("honoredBecoming"), Meets::word, wordsOf(honoredBecoming)},
        {QStringLiteral("miso"), Meets::surface, wordsOf(miso)},
        {QStringLiteral("askingAndKnowing"), Meets::word, wordsOf(askingAndKnowing)},
        {QStringLiteral("wishesAndPlans"), Meets::word, wordsOf(wishesAndPlans)},
        {QStringLiteral("askingMarks"), Meets::surface, wordsOf(askingMarks)},
    };
}

} // namespace tanviro
