#include "time_homographs.h"

namespace tanviro {
namespace {

// 間 after の is between two things or during a time, あいだ, whatever follows
// (郵便局とパン屋の間に, 冬休みの間、, 少しの間待って, 夏休みの間アメリカで, 冬の間
// 毎日, 少しの間。), where MeCab reads it ま or はざま; words of their own keep
// theirs (間に合う, 居間, いつの間にか, 茶の間). After an adjective of length it is
// a time too (長い間, 短い間), and after a verb's plain form the time while it
// goes on (バスを待つ間に, 料理をする間、, 日本にいる間に, 寝ている間に). Being
// somewhere or going on lasts in its past, its ない form and its polite form
// too: 間 after いる or おる and ない, た or ます is the time while one was there,
// or was not, or while something went on (母がいない間に, 入院していた間, 日本にい
// た間, 見ていない間に, 社長が海外におります間は).
// Another verb's ない form before it (知らない間に, 気がつかない間に: "before one
// knew"), 見る間に with nothing seen and 瞬く間 ("in a twinkling": 見る間に大きく
// なった, 瞬く間に広まった) and 間も or 間が before ない or 惜しむ ("time to": 寝る
// 間もない, 休む間がない) keep ま, as does a room of so many mats after の (六畳の
// 間); so does a room named by where it stands or what it is for (奥の間で休ん
// でください, 客の間).
constexpr Kana roomsBeforeMa[] = {u"奥", u"客"};
constexpr Kana lengthsOfTime[] = {u"長い", u"短い"};
constexpr Kana noTimeTo[] = {u"ない", u"惜しむ"};
constexpr Kana timeToMarks[] = {u"も", u"が"};
constexpr Kana notOrPast[] = {u"ない", u"た", u"ます"};

// The word before `i` ends, in ない, た or ます (in any of their forms: なかっ), a
// verb of being there or going on (いない, いた, ていなかった, おります).
bool afterBeingOrNot(const Neighbours &n, qsizetype i)
{
    qsizetype k = -1;
    while (isA(n.at(i, k), u"助動詞") && n.names(n.at(i, k), notOrPast))
        --k;
    // MeCab takes おり before ます for おりる: it is おる, being there.
    return k < -1 && isA(n.at(i, k), u"動詞") &&
           (n.names(n.at(i, k), beingThere) ||
            (n.surface(i, k) == u"おり" && n.surface(i, k + 1) == u"ます"));
}

// 瞬く before 間 is またたく, "twinkle" (瞬く間に), where MeCab reads まばたく.
bool beforeMa(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"間";
}

bool betweenOrDuring(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    if (n.is(i, -1, possessiveNo))
        return !(isNumberWord(n.at(i, -2)) && n.surface(i, -2).endsWith(u'畳')) &&
               !n.names(n.at(i, -2), roomsBeforeMa);
    if (isA(before, u"形容詞"))
        return n.names(before, lengthsOfTime);
    if (afterBeingOrNot(n, i))
        return true;
    if (!isA(before, u"動詞") || n.surface(before) != before->dictionaryForm.value_or(QString()))
        return false;
    if ((listed(timeToMarks, n.surface(i, 1)) && n.names(n.at(i, 2), noTimeTo)) ||
        n.surface(before) == u"瞬く")
        return false;
    return !(n.surface(before) == u"見る" && n.surface(i, 1) == u"に" && n.surface(i, -2) != u"を");
}

// その後 at `i` before で is "after that", そのあと (その後で出かけた).
bool beforeDe(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"で";
}

// 後 at `i` is "after", あと: after の, a past ending or この and あの (会議の後,
// 映画を見た後で, この後), or first in its sentence before から (後から電話します).
// After a count of time it stays ご (二日後, 三十分後), and MeCab's words of
// their own keep theirs (午後, 最後, 今後, その後).
constexpr Kana pointersBeforeAto[] = {u"この", u"あの"};

bool afterAPoint(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return isA(before, u"助詞,連体化") ||
           (isA(before, u"助動詞") && listed(pastEndings, n.surface(before))) ||
           (isA(before, u"連体詞") && listed(pointersBeforeAto, n.surface(before))) ||
           ((!before || isA(before, u"記号")) && n.surface(i, 1) == u"から");
}

// 後 standing alone, with no noun, count or verb before it, is "after" or
// "the rest", あと too: before は, が, を, も, の or まで (後は私が片付けます, 後を
// 頼む), before a little more or a count (後少し, 後一週間, 後何日, where MeCab
// takes 後 for the prefix こう), after と (前と後に) and an adverb of a while
// (すぐ後に, しばらく後), and before に with a verb of putting off, leaving or
// following (また後にしましょう, 東京を後にした, 後に続く). After a count or a noun
// it stays ご (一週間後, 帰国後), and 後に before anything else keeps MeCab's
// reading: "later in a story" is のち (彼は後に有名な画家になった), which nothing
// in the sentence tells from あと.
constexpr Kana particlesAfterTheRest[] = {u"は", u"が", u"を", u"も", u"の", u"まで"};
constexpr Kana littleMore[] = {u"少し", u"ちょっと", u"もう少し", u"わずか"};
constexpr Kana aWhile[] = {u"すぐ", u"少し", u"ちょっと", u"しばらく", u"ずっと"};
constexpr Kana putOffOrFollow[] = {u"する", u"回す", u"延ばす", u"続く", u"残る", u"残す"};

// The word after `i` counts something: a number (with its counter), 何 or
// MeCab's 一つ to 九つ.
bool countFollows(const Neighbours &n, qsizetype i)
{
    return isCount(n, n.at(i, 1)) || n.surface(i, 1) == u"何";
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

constexpr Homograph timeHomographTable[] = {
    {u"間", u"名詞", u"ま", u"あいだ", SIGN(betweenOrDuring)},
    {u"瞬く", u"動詞", u"まばた", u"またた", SIGN(beforeMa)},
    {u"間", u"名詞,固有名詞", u"はざま", u"あいだ", SIGN(betweenOrDuring)},
    // MeCab's 間中 (a name, まなか) after の or a verb: all through a time.
    {u"間中", u"名詞,固有名詞", u"まなか", u"あいだじゅう", SIGN(betweenOrDuring)},
    {u"その後", u"名詞", u"そのご", u"そのあと", SIGN(beforeDe)},
    {u"後", u"名詞", u"のち", u"あと", SIGN(afterAPoint)},
    {u"後", u"名詞", u"ご", u"あと", SIGN(afterAPoint)},
    {u"後", u"名詞", u"ご", u"あと", SIGN(standsAlone)},
    {u"後", u"名詞", u"のち", u"あと", SIGN(standsAlone)},
    {u"後", u"接頭詞", u"こう", u"あと", SIGN(countFollows)},
};

} // namespace

std::span<const Homograph> timeHomographs()
{
    return timeHomographTable;
}

QList<TableWords> timeHomographTables()
{
    return {
        {QStringLiteral("lengthsOfTime"), Meets::word, wordsOf(lengthsOfTime)},
        {QStringLiteral("roomsBeforeMa"), Meets::word, wordsOf(roomsBeforeMa)},
        {QStringLiteral("noTimeTo"), Meets::word, wordsOf(noTimeTo)},
        {QStringLiteral("timeToMarks"), Meets::surface, wordsOf(timeToMarks)},
        {QStringLiteral("notOrPast"), Meets::word, wordsOf(notOrPast)},
        {QStringLiteral("pointersBeforeAto"), Meets::surface, wordsOf(pointersBeforeAto)},
        {QStringLiteral("particlesAfterTheRest"), Meets::surface, wordsOf(particlesAfterTheRest)},
        {QStringLiteral("littleMore"), Meets::word, wordsOf(littleMore)},
        {QStringLiteral("putOffOrFollow"), Meets::word, wordsOf(putOffOrFollow)},
        {QStringLiteral("aWhile"), Meets::word, wordsOf(aWhile)},
    };
}

} // namespace tanviro
