#include "place_homographs.h"

namespace tanviro {
namespace {

// Words of turning: 角 before a particle with one of them after it in its
// sentence is a corner (角を右に曲がる, 次の角を左へ).
constexpr Kana turns[] = {u"曲がる", u"曲る", u"右", u"左"};

// Words that place a corner in a street, by its order, or by where it stands
// from here or from something (relativePlaces, pointingPlaces): 角 after one
// of them and の (次の角, 二つ目の角, 三番目の角, 家の近くの角, 駅の手前の角, あ
// そこの角), or after この, その or あの (pointingAdnominals) before a particle
// of place (あの角に, その角で, 角から二つ目), is a street corner; この角は may be
// an angle and stays. 辺 after one of them is "around here", へん (この辺に, ど
// の辺に住んでいますか), as MeCab reads 辺り あたり.
constexpr Kana orderOfCorners[] = {u"次", u"最初", u"最後"};
constexpr std::span<const Kana> cornersPlacedParts[] = {orderOfCorners, relativePlaces, pointingPlaces};
constexpr WordClass cornersPlaced = {"cornersPlaced", cornersPlacedParts};
constexpr Kana placeParticles[] = {u"に", u"で", u"まで", u"へ", u"から"};

// Places and roads (places, by name or by a word ending as a place or a way
// does: パン屋, 駐車場, 体育館, 大通り), and things with corners: 角 after one of
// them and の is a corner.
constexpr Kana corneredThings[] = {u"机", u"テーブル", u"箱", u"塀", u"通り"};

// Animals with horns, by name or by a word ending in 牛, 鹿 or 羊 (子牛, 水牛):
// 角 after one of them and の is a horn, つの.
constexpr Kana horned[] = {u"牛",     u"鹿",         u"シカ",       u"羊",         u"ヒツジ",    u"ヤギ",
                           u"山羊",   u"サイ",       u"犀",         u"鬼",         u"動物",      u"トナカイ",
                           u"キリン", u"カブトムシ", u"カタツムリ", u"かたつむり", u"でんでん虫"};
constexpr Kana hornedEndings[] = {u"牛", u"鹿", u"羊"};

// Verbs of being, standing, meeting and waiting at a place, and the noun of
// meeting before する: 角 before に or で and one of them ending its clause is
// a street corner (角に立っている, 角で会いましょう, 角に大きな木がある, 角で待ち合わ
// せをした).
constexpr Kana atACorner[] = {u"ある",         u"いる",       u"立つ",   u"会う",  u"待つ",
                              u"待ち合わせる", u"待ち合わせ", u"止まる", u"集まる"};

// Verbs of bumping and hurting: 角 before に or で with one of them ending its
// clause is the corner of a thing (ノートの角で手を切った, 角に足をぶつけた).
constexpr Kana hurtOnCorners[] = {u"ぶつける", u"ぶつかる", u"打つ", u"切る", u"当たる", u"引っかける"};

// Verbs of passing a corner, and of bending, breaking or wearing one: 角
// before を or が with one of them ending its clause is a street corner passed
// or the corner of a thing (角を過ぎたところに, 角を回ると, ノートの角が折れた, 角
// が破れている, 紙の角を折る). An angle is measured or compared and stays (角を測
// る, 角が等しい, 角が大きくなった).
constexpr Kana passedOrWorn[] = {u"過ぎる", u"通り過ぎる", u"回る",   u"まわる",  u"折れる",
                                 u"折る",   u"欠ける",     u"破れる", u"すり減る"};

// Words of buying, selling and goods: 市場 in their sentence, before a particle
// of a place one goes to or shops at, is a market place (市場で野菜を買う, 市場
// へ行く, 近所の市場で野菜を買った), unless a noun stands right before it (株式
// 市場, 国内市場). Said of as a subject or topic it is the market of an economy
// (株を買う人が増えて、市場が元気になった: しじょう).
constexpr Kana marketSigns[] = {u"買う", u"売る", u"買い物", u"野菜", u"魚", u"果物", u"肉", u"行く"};

// Containers (containers: 弁当箱, 水筒, ビール瓶): 空 before の and one of them is
// empty, から (空の瓶, 空の弁当箱, 空の水筒); and so is 空 said of one of them,
// of a room or of the inside of a thing before the copula (このコップは空です, 箱
// の中は空でした). The sky keeps そら (空の色, 空が高い, 撮った空です).
constexpr Kana roomsAndInsides[] = {u"部屋", u"教室", u"中"};

// Of the adnominals that point, those after which 下 before the copula is the
// place under (その下です), as it is after の (机の下です); MeCab reads it もと
// there.
constexpr Kana pointersBeforeUnder[] = {u"この", u"その", u"あの"};

// The word `offset` places from `i` counts houses or shops, by their counter
// 軒 (一軒目, 二軒目, 三軒先), or places them in order (二つ目, 三番目): 角の before
// it counts them from a street corner (角の二つ目の建物).
bool countsHouses(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView count = n.surface(i, offset);
    return (isNumberWord(n.at(i, offset)) && count.endsWith(u'軒')) ||
           (isCount(n, n.at(i, offset)) && n.surface(i, offset + 1) == u"目") ||
           (isNumberWord(n.at(i, offset)) && count.endsWith(u'目'));
}

// The index of the word that says what is done in the clause after `i`: its
// first verb, or the noun of doing before it where that verb is する (待ち合わせ
// をする, 待ち合わせする); -1 where the clause has no verb.
qsizetype clauseActAfter(const Neighbours &n, qsizetype i)
{
    const qsizetype verb = clauseVerbAfter(n, i);
    if (verb < 0 || n.word(verb).dictionaryForm != QStringLiteral("する"))
        return verb;
    const qsizetype noun = n.is(verb, -1, objectMark) ? -2 : -1;
    return isA(n.at(verb, noun), u"名詞") ? verb + noun : verb;
}

// The word at `i` comes before a particle of `particles` and a clause whose
// act (clauseActAfter) is one of `acts` (角で待つ, 角に足をぶつけた).
bool beforeActOf(const Neighbours &n, qsizetype i, std::span<const Kana> particles,
                 std::span<const Kana> acts)
{
    if (!isA(n.at(i, 1), u"助詞") || !listed(particles, n.surface(i, 1)))
        return false;
    const qsizetype act = clauseActAfter(n, i + 1);
    return act >= 0 && n.names(&n.word(act), acts);
}

// The particles of where something is or is done (角に, 角で), and of what is
// passed or what bends (角を, 角が).
constexpr Kana atOrWith[] = {u"に", u"で"};
constexpr Kana passedOrBent[] = {u"を", u"が"};

// Whether the word before `i` is one of `pointers` (この角, その辺).
bool afterAPointer(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"連体詞") && listed(pointingAdnominals, n.surface(i, -1));
}

// 角 at `i` is a street corner: after a word that places it in a street and
// の (次の角, 二つ目の角, 近くの角), and before a particle where one turns (角を右
// に曲がる), before の and a place (places: a shop, a building, what stands on
// a street, by name or ending: 角のコンビニ, 角の信号, 角のパン屋) or a count of
// houses (角の一軒目), after この, その, あの or どの or at the start of its sentence or
// clause before a particle of place (あの角に, 角から二つ目の家), or before に or
// で and a verb of being, standing, meeting or waiting (角で待つ, 角に大きな木が
// ある, 角で待ち合わせをした). この角は and 角の大きさ stay.
bool aCorner(const Neighbours &n, qsizetype i)
{
    const QStringView particle = n.surface(i, 1);
    if (n.is(i, -1, possessiveNo) && (n.isOf(i, -2, cornersPlaced) || n.surface(i, -2).endsWith(u'目')))
        return true;
    if (!isA(n.at(i, 1), u"助詞"))
        return false;
    if (n.inSentence(i, turns, true) ||
        (n.is(i, 1, possessiveNo) && (countsHouses(n, i, 2) || n.isOf(i, nounEnd(n, i, 2), places))))
        return true;
    const bool startsClause = i == n.sentence(i).first || isA(n.at(i, -1), u"記号");
    if ((startsClause || afterAPointer(n, i)) && listed(placeParticles, particle))
        return true;
    return beforeActOf(n, i, atOrWith, atACorner);
}

// 角 at `i` after a place, a road or a thing with corners and の is a corner
// of it (この道の角に, 交差点の角で, 机の角).
bool cornerOfAPlace(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) && (n.isOf(i, -2, places) || n.endsPhrase(i, -2, corneredThings) ||
                                         endsInOneOf(wayEndings, n.surface(i, -2)));
}

// 角 at `i` before に or で where one bumps or hurts oneself on it is a corner
// (ノートの角で手を切った), and so is 角 before を or が where it is passed, bent,
// broken or worn (角を過ぎたところに, ノートの角が折れた).
bool cornerActedOn(const Neighbours &n, qsizetype i)
{
    return beforeActOf(n, i, atOrWith, hurtOnCorners) || beforeActOf(n, i, passedOrBent, passedOrWorn);
}

// 角 at `i` after an animal and の is its horn (牛の角, 鹿の角), and so is 角 that
// an animal marked right before it has (鬼には角が二本ある, ヤギに角が生えていた)
// or puts out (カタツムリが角を出した).
bool ofAnAnimal(const Neighbours &n, qsizetype i)
{
    if (n.is(i, -1, possessiveNo))
        return namesOrEndsIn(n, i, -2, horned, hornedEndings);
    const qsizetype owner = n.is(i, -1, topicMarks[0]) && n.is(i, -2, agentMark) ? -3 : -2;
    const bool had = n.is(i, 1, subjectMark) && n.is(i, owner + 1, agentMark);
    const bool putOut = n.is(i, 1, objectMark) && n.isOneOf(i, -1, saidOfMarks);
    return (had || putOut) && namesOrEndsIn(n, i, putOut ? -2 : owner, horned, hornedEndings);
}

// 辺 at `i` after この, その, あの or どの (この辺に, どの辺に住んでいますか).
bool aroundHere(const Neighbours &n, qsizetype i)
{
    return afterAPointer(n, i) && n.surface(i, 1) != u"り";
}

bool whereOneBuys(const Neighbours &n, qsizetype i)
{
    return !isA(n.at(i, -1), u"名詞") && isA(n.at(i, 1), u"助詞") &&
           listed(placeParticles, n.surface(i, 1)) && n.inSentence(i, marketSigns);
}

bool underBeforeCopula(const Neighbours &n, qsizetype i)
{
    return isCopula(n.at(i, 1)) && n.surface(i, 1) != u"で" &&
           (n.is(i, -1, possessiveNo) ||
            (isA(n.at(i, -1), u"連体詞") && listed(pointersBeforeUnder, n.surface(i, -1))));
}

// 空 at `i` is empty: before の and a container, before になる or にする, or
// before the copula said of a container, a room or the inside of a thing.
constexpr Kana becomeOrMake[] = {u"なる", u"する"};

bool emptyContainer(const Neighbours &n, qsizetype i)
{
    const Morpheme *after = n.at(i, 2);
    if (n.is(i, 1, possessiveNo))
        return n.isOf(i, nounEnd(n, i, 2), containers);
    if (n.surface(i, 1) == u"に")
        return isA(after, u"動詞") && n.names(after, becomeOrMake);
    const qsizetype subject = n.subject(i);
    return isCopula(n.at(i, 1)) &&
           (n.isOf(i, subject, containers) || n.endsPhrase(i, subject, roomsAndInsides));
}

constexpr Homograph placeHomographTable[] = {
    {u"角", u"名詞", u"かく", u"つの", SIGN(ofAnAnimal)},
    {u"角", u"名詞", u"かく", u"かど", SIGN(aCorner)},
    {u"角", u"名詞", u"かく", u"かど", SIGN(cornerOfAPlace)},
    {u"角", u"名詞", u"かく", u"かど", SIGN(cornerActedOn)},
    {u"辺", u"名詞", u"あたり", u"へん", SIGN(aroundHere)},
    {u"市場", u"名詞", u"しじょう", u"いちば", SIGN(whereOneBuys)},
    {u"下", u"名詞", u"もと", u"した", SIGN(underBeforeCopula)},
    {u"空", u"名詞", u"そら", u"から", SIGN(emptyContainer)},
};

} // namespace

std::span<const Homograph> placeHomographs()
{
    return placeHomographTable;
}

QList<TableWords> placeHomographTables()
{
    return {
        {QStringLiteral("turns"), Meets::phrase, wordsOf(turns)},
        {QStringLiteral("placeParticles"), Meets::surface, wordsOf(placeParticles)},
        {QStringLiteral("orderOfCorners"), Meets::surface, wordsOf(orderOfCorners)},
        {QStringLiteral("corneredThings"), Meets::phrase, wordsOf(corneredThings)},
        {QStringLiteral("atACorner"), Meets::word, wordsOf(atACorner)},
        {QStringLiteral("hurtOnCorners"), Meets::word, wordsOf(hurtOnCorners)},
        {QStringLiteral("passedOrWorn"), Meets::word, wordsOf(passedOrWorn)},
        {QStringLiteral("marketSigns"), Meets::phrase, wordsOf(marketSigns)},
        {QStringLiteral("horned"), Meets::phrase, wordsOf(horned)},
        {QStringLiteral("becomeOrMake"), Meets::word, wordsOf(becomeOrMake)},
        {QStringLiteral("roomsAndInsides"), Meets::phrase, wordsOf(roomsAndInsides)},
        {QStringLiteral("pointersBeforeUnder"), Meets::surface, wordsOf(pointersBeforeUnder)},
    };
}

} // namespace tanviro
