#include "position_readings.h"

#include <algorithm>
#include <span>

namespace tanviro {
namespace {

// A word and its own reading.
struct NounReading
{
    Kana word;
    Kana kana;
};

// Nouns of a place, a group, the body or a season after which 中 means
// "throughout" and reads じゅう (部屋中 へやじゅう, クラス中, 体中 からだじゅう,
// 冬中 ふゆじゅう), each with its own reading for where MeCab reads it and 中 as
// one word (家中, which it reads かちゅう before を). Left out where both
// readings are common: 町 and 街 (まちじゅう, まちなか); and places where 中 may
// be "inside" (会場, 病院, 駅, 村, 島).
constexpr NounReading throughoutNouns[] = {
    {u"国", u"くに"},       {u"日本", u"にほん"},   {u"世界", u"せかい"},   {u"部屋", u"へや"},
    {u"家", u"いえ"},       {u"店", u"みせ"},       {u"学校", u"がっこう"}, {u"教室", u"きょうしつ"},
    {u"クラス", u"くらす"}, {u"会社", u"かいしゃ"}, {u"体", u"からだ"},     {u"顔", u"かお"},
    {u"近所", u"きんじょ"}, {u"親戚", u"しんせき"}, {u"庭", u"にわ"},       {u"台所", u"だいどころ"},
    {u"夏", u"なつ"},       {u"冬", u"ふゆ"}};

// Days, nights and years named from today by their everyday names: 中 after
// one of them is "before it is over" and reads じゅう wherever it stands,
// before に too (今日中に きょうじゅうに, 明日中に, 今年中は, 今夜中); after a
// week, a month, a part of a day or a formal name of a day it stays ちゅう
// (今週中に, 今月中, 午前中, 本日中に).
constexpr Kana daysFromToday[] = {u"今日",     u"きょう", u"明日", u"あした", u"あす",
                                  u"あさって", u"今年",   u"今夜", u"今晩"};

// Positions MeCab reads as suffixes after 一番 (上 じょう, 下 か), where they are
// the nouns of the very top and the very bottom (一番上 いちばんうえ, 一番下
// いちばんした); 一番上手 is a word of its own.
constexpr Kana superlatives[] = {u"一番", u"いちばん"};
constexpr NounReading positionsAfterSuperlative[] = {{u"上", u"うえ"}, {u"下", u"した"}};

// Activities MeCab reads as a verb before 中, which it then reads なか: 中
// after them reads ちゅう, as it does after other activities (話し中でした).
constexpr Kana activitiesBeforeChu[] = {u"話し"};

// 中 at `i`, the text's last word, that MeCab reads なか right after a word of time.
bool endsTimeWord(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return i + 1 == n.size() && n.surface(i) == u"中" && n.word(i).reading == QStringLiteral("ナカ") &&
           before && before->partOfSpeech.startsWith(u"名詞,副詞可能");
}

// The entry of `table` for `noun`; none when it has none.
const NounReading *entryFor(std::span<const NounReading> table, QStringView noun)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const NounReading &entry) {
        return QStringView(entry.word) == noun;
    });
    return found == table.end() ? nullptr : &*found;
}

// 中 at `i` after one of throughoutNouns reads じゅう; a word MeCab reads whole
// that is such a noun and 中 (国中, which it takes for the place name くになか;
// 家中 かちゅう) reads as the noun reads, then じゅう.
std::optional<QString> throughoutReading(const Neighbours &n, qsizetype i)
{
    const QStringView surface = n.surface(i);
    if (surface == u"中")
        return entryFor(throughoutNouns, n.surface(i, -1)) ? std::optional(QStringLiteral("じゅう"))
                                                           : std::nullopt;
    const NounReading *noun =
        surface.endsWith(u'中') ? entryFor(throughoutNouns, surface.chopped(1)) : nullptr;
    return noun ? std::optional(kanaText(noun->kana) + QStringLiteral("じゅう")) : std::nullopt;
}

// 中 at `i` right after one of daysFromToday.
bool beforeTheDayIsOver(const Neighbours &n, qsizetype i)
{
    return n.surface(i) == u"中" && isA(n.at(i, -1), u"名詞") && listed(daysFromToday, n.surface(i, -1));
}

// 中 at `i` after one of activitiesBeforeChu.
bool afterActivity(const Neighbours &n, qsizetype i)
{
    return n.surface(i) == u"中" && listed(activitiesBeforeChu, n.surface(i, -1));
}

// MeCab's suffix at `i` that is a position after 一番 (一番上) or after a count
// (二つ上, 五歳上, 三つ下: how much older, younger, higher or lower), read as the
// noun.
std::optional<QString> aboveOrBelowReading(const Neighbours &n, qsizetype i)
{
    const NounReading *position = entryFor(positionsAfterSuperlative, n.surface(i));
    if (!position || !isA(n.at(i, 0), u"名詞,接尾"))
        return std::nullopt;
    const bool placed = listed(superlatives, n.surface(i, -1)) || isCount(n, n.at(i, -1));
    return placed ? std::optional(kanaText(position->kana)) : std::nullopt;
}

} // namespace

std::optional<WordReading> positionReading(const Neighbours &n, qsizetype i)
{
    // Every reading here is of a word that ends in 中 or is 上 or 下.
    const QStringView surface = n.surface(i);
    if (surface.isEmpty() || !QStringView(u"中上下").contains(surface.back()))
        return std::nullopt;
    if (beforeTheDayIsOver(n, i))
        return WordReading(QStringLiteral("じゅう"), "beforeTheDayIsOver");
    if (endsTimeWord(n, i))
        return WordReading(QStringLiteral("ちゅう"), "endsTimeWord");
    if (std::optional<QString> reading = throughoutReading(n, i))
        return WordReading(*reading, "throughoutReading");
    if (afterActivity(n, i))
        return WordReading(QStringLiteral("ちゅう"), "afterActivity");
    if (std::optional<QString> reading = aboveOrBelowReading(n, i))
        return WordReading(*reading, "aboveOrBelowReading");
    return std::nullopt;
}

QList<TableWords> positionTables()
{
    const auto nouns = [](std::span<const NounReading> table) { return wordsOf(table, &NounReading::word); };
    return {
        {QStringLiteral("throughoutNouns"), Meets::surface, nouns(throughoutNouns)},
        {QStringLiteral("daysFromToday"), Meets::surface, wordsOf(daysFromToday)},
        {QStringLiteral("superlatives"), Meets::surface, wordsOf(superlatives)},
        {QStringLiteral("positionsAfterSuperlative"), Meets::surface, nouns(positionsAfterSuperlative)},
        {QStringLiteral("activitiesBeforeChu"), Meets::surface, wordsOf(activitiesBeforeChu)},
    };
}

} // namespace tanviro
