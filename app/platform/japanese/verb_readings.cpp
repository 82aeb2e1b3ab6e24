#include "verb_readings.h"

#include <algorithm>
#include <iterator>

namespace tanviro {
namespace {

// Meetings, tests, surveys and events: what one holds or carries out (行う),
// by name or as MeCab's suffix 会 or 式 after a noun (説明 + 会, 卒業 + 式).
constexpr Kana activities[] = {u"会議", u"実験", u"調査", u"検査",     u"試験", u"テスト", u"診断", u"研究",
                               u"訓練", u"工事", u"手術", u"面接",     u"選挙", u"発表",   u"講演", u"点検",
                               u"議論", u"行事", u"儀式", u"イベント", u"治療", u"作業",   u"撮影", u"取材",
                               u"審査", u"投票", u"大会", u"運動会",   u"式",   u"説明会"};
constexpr Kana activitySuffixes[] = {u"会", u"式"};

// The particles that mark what is held (objectMark marks what 行う does).
constexpr Named heldMarks[] = {{u"が", u"助詞,格助詞"}, {u"は", u"助詞,係助詞"}, {u"も", u"助詞,係助詞"}};

// The noun `offset` places from `i`, over the nouns touching it after (健康 +
// 診断, 説明 + 会), ends in an activity.
bool namesActivity(const Neighbours &n, qsizetype i, qsizetype offset)
{
    if (!isA(n.at(i, offset), u"名詞"))
        return false;
    while (isA(n.at(i, offset + 1), u"名詞"))
        ++offset;
    const Morpheme *last = n.at(i, offset);
    return n.endsPhrase(i, offset, activities) ||
           (isA(last, u"名詞,接尾") && listed(activitySuffixes, n.surface(last)));
}

// An activity is what the verb at `i` does: the noun it describes is one (行
// った実験), or in its clause (back to the sentence's start or the verb before)
// it has an object marked by を or an activity marked by が, は or も.
bool activityDone(const Neighbours &n, qsizetype i)
{
    if (namesActivity(n, i, describedOffset(n, i)))
        return true;
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = -1; i + k >= begin && !isA(n.at(i, k), u"動詞,自立"); --k) {
        if (n.is(i, k, objectMark))
            return true;
        if (std::any_of(std::begin(heldMarks), std::end(heldMarks),
                        [&](const Named &mark) { return n.is(i, k, mark); }) &&
            namesActivity(n, i, k - 1))
            return true;
    }
    return false;
}

} // namespace

std::optional<WordReading> verbReading(const Neighbours &n, qsizetype i)
{
    const Morpheme &word = n.word(i);
    if (n.surface(i) != u"行っ" || word.dictionaryForm != QStringLiteral("行う") || activityDone(n, i))
        return std::nullopt;
    return WordReading(QStringLiteral("いっ"), QStringLiteral("行く"));
}

QList<TableWords> verbTables()
{
    return {
        {QStringLiteral("activities"), Meets::phrase, wordsOf(activities)},
        {QStringLiteral("activitySuffixes"), Meets::surface, wordsOf(activitySuffixes), false},
        {QStringLiteral("heldMarks"), Meets::surface, wordsOf<Named>(heldMarks, &Named::surface)},
    };
}

} // namespace tanviro
