#include "person_predicates.h"

#include "homograph_readings.h"

namespace tanviro {
namespace {

// Honorific prefixes: before an action (お持ち, ご利用) or a state (お住まい,
// お急ぎ, お年寄り) they make the one who does it or is so the person 方 names;
// a place one is shown to is no such action (お手洗いの方). The states, and the
// verbs of getting on, off or home, of buying and of applying that notices
// name so, are a verb's continuative form MeCab reads as a noun (お降りの方は前
// へどうぞ, お乗りの方, お帰りの方, お求めの方, お申し込みの方); a thing or an
// event named by one is no action (お祭り, お支払い).
constexpr Kana honorifics[] = {u"お", u"ご", u"御"};
constexpr Kana honoredStates[] = {u"住まい", u"急ぎ", u"年寄り", u"降り",
                                  u"乗り",   u"帰り", u"求め",   u"申し込み"};
constexpr Kana honoredPlaces[] = {u"手洗い"};

} // namespace

bool afterHonorific(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView surface = n.surface(i, offset);
    return (isA(n.at(i, offset - 1), u"接頭詞") && listed(honorifics, n.surface(i, offset - 1))) ||
           (surface.size() > 1 && listed(honorifics, surface.first(1)));
}

namespace {

// Verbs said of people with respect, or humbly of what one receives from
// them (待っていらっしゃる方, おっしゃった方, ご参加いただいた方, ご協力くださった
// 方), and the endings that make a verb respectful (来られた方, 申し込みをされた
// 方), which also make it passive (壊された方 is said of a thing).
constexpr auto honorificVerbs =
    joinedTable(respectfulVerbs, favoursGivenWithRespect, favoursReceivedWithRespect);
constexpr auto &respectEndings = passiveEndings;

// Verbs that bring or introduce a person: what a giver named by が brought or
// introduced is a person (先生が紹介してくれた方, 友達が連れてきてくれた方).
constexpr Kana introducing[] = {u"紹介",   u"連れる", u"招待",   u"迎える", u"迎え",
                                u"お迎え", u"呼ぶ",   u"お呼び", u"案内"};

// Verbs of coming: what a giver named by が chose and comes is a person (先生が
// 選んでくれた方が来ました).
constexpr auto coming = joinedTable(comingVerbs, respectfulBeingAndComing);

// Adjectives said of people (目の不自由な方, 親切な方).
constexpr Kana saidOfPeople[] = {u"不自由", u"親切", u"若い", u"苦手", u"得意", u"不慣れ"};

// Verbs of a change a thing goes through (割れる, 余る, 汚れる): 方 after one is
// the thing so changed, no person, even where it is told what is to be done
// with it (割れた方はテープを貼ってください, 余った方はお持ち帰りください).
constexpr Kana changesOfThings[] = {u"割れる", u"壊れる", u"余る",   u"汚れる",   u"破れる", u"腐る",
                                    u"欠ける", u"折れる", u"切れる", u"冷める",   u"溶ける", u"濡れる",
                                    u"傷む",   u"焦げる", u"外れる", u"剥がれる", u"曲がる", u"空く"};

// Verbs that act on a thing: their passive with no object of its own is said
// of the thing (よく使われる方の言い方, 盗まれた方の自転車, ほめられた方がやる気が
// 出る), where their respectful form would have one (この本を書かれた方). A wish
// of one with no object of its own wishes for a thing too (食べたい方はどっち？,
// 見たい方の映画).
constexpr Kana actsOnThings[] = {u"使う",   u"盗む",   u"壊す",   u"作る",   u"書く",   u"言う", u"読む",
                                 u"見る",   u"忘れる", u"直す",   u"洗う",   u"売る",   u"買う", u"選ぶ",
                                 u"捨てる", u"落とす", u"勧める", u"ほめる", u"褒める", u"叱る", u"しかる",
                                 u"応援",   u"注意",   u"食べる", u"飲む",   u"乗る",   u"着る", u"借りる",
                                 u"貸す",   u"聞く",   u"撮る",   u"描く",   u"決める"};

// Verbs of choosing, taking, handing, using or wearing a thing: 方 they act
// on is a thing, a side (行きたい方を選んでください, いらない方は捨ててください, 姉
// が貸してくれた方を着て出かけた).
constexpr Kana handlingVerbs[] = {
    u"選ぶ", u"決める", u"取る",   u"使う",     u"貸す",   u"借りる", u"買う",  u"持つ",   u"捨てる",
    u"戻す", u"返す",   u"しまう", u"片付ける", u"入れる", u"置く",   u"出す",  u"食べる", u"飲む",
    u"着る", u"はく",   u"履く",   u"かぶる",   u"被る",   u"つける", u"はめる"};

// Verbs that ask for or offer what is done on a side (受付の方でお待ちください,
// 受付の方でお預かりいたします, 受付の方で確認させていただきます), and the humble
// verbs of a service offered (スタッフの方で承ります, 係の方で伺います).
constexpr Kana askedOrOffered[] = {u"くださる", u"下さる", u"いたす", u"致す",       u"いただく",  u"頂く",
                                   u"承る",     u"伺う",   u"参る",   u"差し上げる", u"申し上げる"};

// What an honorific action is offered with: する, いたす, できる or いただける
// after お or ご and a verb (お調べします, ご予約いただけます, お取り替えできます).
constexpr Kana doing[] = {u"する", u"いたす", u"致す", u"できる", u"いただける", u"頂ける"};

// Of those, the ones whose MeCab reading is of another sense, said of people
// (辛い つらい: 立っているのが辛い方): a quality of a thing only where the
// sentence reads it so (辛い からい, of food).
constexpr Kana qualitiesReadBySentence[] = {u"辛い"};

// Endings that say "not" or "make someone" after a verb: the verb before them
// still says what 方 is to it (入れないでください, 持たせないでください).
constexpr Kana negativeOrCausative[] = {u"ない", u"せる", u"させる"};

// Verbs of a way taken: 方に before one is a direction (遊びたい方に行っていい
// よ, 行きたい方に進んでください).
constexpr Kana turning[] = {u"曲がる"};
constexpr auto waysTaken = joinedTable(goingVerbs, headingOn, turning, walkingAndRunning);

// Verbs of handing, telling and meeting, and nouns of telling done with する,
// asked for or called out (連絡する, ご説明します, ご相談ください, 声をかける):
// 方に before the first of them in its clause is whom it is handed or told to
// or who is met, a person (新しく入った方にこの本を渡してください, 遅れて来た方に
// 説明してください, 隣の席の方に話しかけられた). あげる is left out: one gives
// water or food to a plant or an animal too (新しく植えた方に水をあげて).
constexpr Kana handingOrMeeting[] = {u"渡す",       u"手渡す", u"配る", u"差し上げる", u"見せる",  u"伝える",
                                     u"話しかける", u"頼む",   u"謝る", u"会う",       u"聞こえる"};
constexpr auto handingOrTelling =
    joinedTable(handingOrMeeting, sayingAndTeaching, informingVerbs, talking, askingVerbs);
constexpr Kana tellingNouns[] = {u"連絡", u"説明", u"紹介", u"相談", u"質問",
                                 u"案内", u"お礼", u"挨拶", u"声"};

// Verbs and nouns of what people do themselves, handling no thing: going,
// coming, waiting, resting, joining, driving, asking and telling. 方 told to
// do one is a person (熱が高い方はすぐ病院に行ってください, 立っているのが辛い方は
// 座ってください, お酒を飲んだ方は運転しないでください, 分からない方は聞いてください).
constexpr Kana ownActsBesides[] = {u"入る", u"座る", u"立つ",     u"並ぶ",     u"待つ", u"集まる",
                                   u"休む", u"残る", u"手伝う",   u"申し込む", u"参加", u"運転",
                                   u"遠慮", u"注意", u"申し出る", u"連絡",     u"相談", u"質問"};
constexpr auto ownActs = joinedTable(comingVerbs, goingVerbs, leavingAndBoarding, ownActsBesides, askingVerbs,
                                     sayingAndTeaching, talking, informingVerbs);

// The verb at `k`, told to be done, is one people do themselves: one of
// ownActs, or する after one (運転しないでください), or an honorific action that
// handles no thing (お待ちください, ご連絡ください, お並びください; not 古い方はお
// 使いください).
bool doneByPeople(const Neighbours &n, qsizetype k)
{
    const Morpheme *act = &n.word(k);
    if (n.names(act, ownActs) ||
        (act->dictionaryForm == QStringLiteral("する") && n.endsPhrase(k, -1, ownActs)))
        return true;
    return afterHonorific(n, k, 0) && (isA(act, u"名詞") || isA(act, u"動詞")) &&
           !n.names(act, handlingVerbs);
}

// 方 at `i` before は or も and, later in its sentence, an instruction to
// people: どうぞ, or ください or なさい with an object of its own, or after a
// verb people do themselves, also through ない, せる or させる and a verb after
// て (参加したい方は右の紙に名前をどうぞ, 来られる方はご連絡ください, 分からない方は
// 手を挙げてください, 体の弱い方は無理をしないでください, 分からない方は聞いてみて
// ください). A verb that handles something with no object of its own handles
// 方, a thing (いらない方は捨ててください, 使わない方は洗ってください, 古い方は箱に
// 入れないでください). ください right after 方 and its particle asks for 方 itself
// (白い方もください).
bool toldWhatToDo(const Neighbours &n, qsizetype i)
{
    // 着いた方からお入りください: those told, one after another.
    if (!n.isOneOf(i, 1, topicMarks) && !n.is(i, 1, fromMark))
        return false;
    const qsizetype end = n.sentence(i).second;
    bool ownObject = false;
    bool firstVerb = true;
    for (qsizetype k = i + 2; k < end; ++k) {
        const Morpheme *word = &n.word(k);
        ownObject = ownObject || n.is(k, 0, objectMark);
        if (n.surface(word) == u"どうぞ")
            return true;
        // 残った方は持って帰ってください: the first verb handles 方, with no
        // object of its own: 方 is the thing handled.
        if (firstVerb && isA(word, u"動詞,自立")) {
            if (!ownObject && n.names(word, handlingVerbs))
                return false;
            firstVerb = false;
        }
        if (word->dictionaryForm == QStringLiteral("くださる") ||
            word->dictionaryForm == QStringLiteral("なさる")) {
            // 白い方もください: ください itself asks for 方, a thing.
            if (isA(word, u"動詞,自立"))
                return ownObject;
            // The verb whose endings ください or なさい follows, or the word
            // before it (ご注意ください).
            const qsizetype head = n.clauseHead(k);
            const qsizetype verb = head >= 0 && head < k ? head : k - 1;
            return ownObject || (n.at(verb, 0) && doneByPeople(n, verb));
        }
    }
    return false;
}

// The clause of the predicate `head` places from 方 at `i` names its doer
// with a noun and が before it, no topic between (母が作ってくれた方, 叔母が私に
// 貸してくれた方; not 雨が降っている時に来てくれた方, where が is another
// clause's).
bool giverNamed(const Neighbours &n, qsizetype i, qsizetype head)
{
    const qsizetype begin = n.clause(i + head).first;
    for (qsizetype k = head - 1; i + k >= begin; --k) {
        if (n.is(i, k, subjectMark))
            return isA(n.at(i, k - 1), u"名詞");
        if (isA(n.at(i, k), u"助詞,係助詞"))
            return false;
    }
    return false;
}

// The object marked by を after the noun at `noun` is what a verb of
// choosing, taking or handing acts on (the predicate said of it), or what is
// offered with どうぞ (食べたい方をどうぞ, where no predicate follows).
bool handledAfter(const Neighbours &n, qsizetype noun)
{
    const qsizetype verb = saidOf(n, noun).predicate;
    if (verb < 0)
        return laterInClause(n, noun + 1, noun + 2, [&](qsizetype k) { return n.surface(k) == u"どうぞ"; });
    return n.names(&n.word(verb), handlingVerbs);
}

// The verbs at `a` and `b` are the same: one dictionary form, and for する
// the same noun before it (参加し and 参加し, not 参加し and 募集し).
bool sameVerb(const Neighbours &n, qsizetype a, qsizetype b)
{
    const Morpheme &first = n.word(a);
    const Morpheme &second = n.word(b);
    if (!first.dictionaryForm || first.dictionaryForm != second.dictionaryForm)
        return false;
    return *first.dictionaryForm != QStringLiteral("する") || n.surface(a, -1) == n.surface(b, -1);
}

// The word at `k` offers a service or asks for something done, the form of
// what is done on a side: a verb of asking or offering (ください, いたします,
// いただきます), a humble verb (承ります, 伺います), する or いたす after an
// honorific action or an honorific prefix and a verb (ご案内します, お作りしま
// す, お調べします), or おる after て (受け付けております).
bool offersService(const Neighbours &n, qsizetype k)
{
    const Morpheme *word = &n.word(k);
    if (n.names(word, askedOrOffered))
        return true;
    // お作りします, お調べします: an honorific prefix and a verb MeCab reads as a
    // noun, its last kana the verb's.
    const QStringView action = n.surface(k, -1);
    if (n.names(word, doing) && isA(word, u"動詞") &&
        (honoredAction(n, k, -1) ||
         (afterHonorific(n, k, -1) && !action.isEmpty() && action.last().script() == QChar::Script_Hiragana)))
        return true;
    // 受け付けております: おる after て, the humble form of what is being done.
    return isA(word, u"動詞,非自立") && word->dictionaryForm == QStringLiteral("おる") &&
           isA(n.at(k, -1), u"助詞,接続助詞");
}

// Desks and people who serve: 〜の方でも after one before an offer says on
// which side it is done, as 〜の方で does (受付の方でもご案内します), where after
// other people it is "even" (初めての方でもご案内します). A desk is a place, too:
// what can be done there, or a verb of taking something in, is done on that
// side (受付の方でも手続きできます, 窓口の方でも受け付けています), where said of
// the people who serve it says what they can do (担当の方でも説明できます).
constexpr Kana servingDesks[] = {u"受付", u"窓口", u"フロント", u"カウンター"};
constexpr Kana servingPeople[] = {u"係",   u"担当", u"スタッフ", u"駅員",   u"店員",
                                  u"係員", u"職員", u"乗務員",   u"警備員", u"事務員"};
constexpr Kana takingIn[] = {u"受け付ける", u"預かる", u"受け取る", u"引き取る", u"取り扱う"};
// What a desk can do or take: 受付の方でも大丈夫です, 受付の方でも聞けますよ.
constexpr Kana canBeDoneAtADesk[] = {u"大丈夫", u"可能",   u"聞ける", u"払える",
                                     u"買える", u"頼める", u"使える"};

// Words of a place filled with people (会場は地元の方でいっぱいでした, 駅は観光
// 客の方で混雑していた, 店は近所の方でにぎわっております): で before one says who
// fills it, whatever form the sentence is said in.
constexpr Kana filling[] = {u"いっぱい", u"混雑", u"混む",     u"にぎわう", u"賑わう",
                            u"満員",     u"満席", u"あふれる", u"溢れる",   u"埋まる"};

// The verb at `k` is what a side does after 〜の方で: it ends its clause (no
// noun after it: 学生の方で参加したい人は describes people), is not passive nor
// said with respect (年配の方でよく来られます), and is no verb of being: one
// after で is the copula's (地元の方でいらっしゃいますか, 係の方でございます)
// and says who someone is.
bool doneBySide(const Neighbours &n, qsizetype k)
{
    const Morpheme *verb = &n.word(k);
    const qsizetype after = describedOffset(n, k);
    return isA(verb, u"動詞,自立") && !n.isOf(k, 0, verbsOfBeing) && !isA(n.at(k, after), u"名詞") &&
           !respectful(n, k, 0, after - 1);
}

// The verb at `k` acts on a thing (actsOnThings: 使う, or 応援 before する)
// and has no object of its own marked by を in its clause.
bool actsOnAThingOfItsOwn(const Neighbours &n, qsizetype k)
{
    const Morpheme *verb = &n.word(k);
    const bool acts = n.names(verb, actsOnThings) ||
                      (verb->dictionaryForm == QStringLiteral("する") && n.names(n.at(k, -1), actsOnThings));
    if (!acts)
        return false;
    const qsizetype begin = n.clause(k).first;
    for (qsizetype j = begin; j < k; ++j) {
        if (n.is(j, 0, objectMark))
            return false;
    }
    return true;
}

// A noun made of two verbs' continuative forms (乗り換え, 乗り継ぎ, 問い合わせ,
// 買い上げ, 払い戻し): after お or ご, the action of those who do it, as
// notices name them (お乗り換えの方はこちらです); a noun of one verb may be a
// thing or an event (お祭り, お支払い, お好み) and is not taken so.
bool actOfTwoVerbs(QStringView noun)
{
    qsizetype kanjiRuns = 0;
    bool inKanji = false;
    for (const QChar c : noun) {
        const bool kanji = c.script() == QChar::Script_Han;
        kanjiRuns += kanji && !inKanji ? 1 : 0;
        inKanji = kanji;
    }
    return kanjiRuns == 2 && !inKanji && !noun.isEmpty() &&
           continuativeEndings.find(noun.back().unicode()) != std::u16string_view::npos;
}

} // namespace

bool passiveOfAThing(const Neighbours &n, qsizetype k)
{
    const Morpheme *ending = n.at(k, 1);
    return isA(ending, u"動詞,接尾") && n.names(ending, respectEndings) && actsOnAThingOfItsOwn(n, k);
}

bool wishOfAThing(const Neighbours &n, qsizetype i)
{
    const Morpheme *wish = n.at(i, -1);
    return isA(wish, u"助動詞") && wish->dictionaryForm == QStringLiteral("たい") &&
           isA(n.at(i, -2), u"動詞") && actsOnAThingOfItsOwn(n, i - 2);
}

bool honoredAction(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *action = n.at(i, offset);
    const QStringView surface = n.surface(action);
    // お降り as one word, where a rule of the verbs joins the prefix to it.
    const QStringView state =
        surface.size() > 1 && listed(honorifics, surface.first(1)) ? surface.sliced(1) : surface;
    // A verb's stem MeCab reads as a noun after an object of the verb and お
    // (ベビーカーをお使いの方, お + 使い): the action.
    const qsizetype object = state != surface ? offset - 1 : offset - 2;
    const bool stemAfterObject =
        !state.isEmpty() && n.is(i, object, objectMark) &&
        continuativeEndings.find(state.back().unicode()) != std::u16string_view::npos;
    if (!(isA(action, u"動詞") || isA(action, u"名詞,サ変接続") || listed(honoredStates, surface) ||
          listed(honoredStates, state) || actOfTwoVerbs(state) || stemAfterObject) ||
        listed(honoredPlaces, surface))
        return false;
    return afterHonorific(n, i, offset);
}

bool respectful(const Neighbours &n, qsizetype i, qsizetype first, qsizetype last)
{
    for (qsizetype k = first; k <= last; ++k) {
        const Morpheme *word = n.at(i, k);
        if (n.names(word, honorificVerbs) ||
            (isA(word, u"動詞,接尾") && n.names(word, respectEndings) && isA(n.at(i, k - 1), u"動詞")) ||
            (word && word->dictionaryForm == QStringLiteral("なる") && n.surface(i, k - 1) == u"に" &&
             afterHonorific(n, i, k - 2)))
            return true;
    }
    return false;
}

bool doerBefore(const Neighbours &n, qsizetype i)
{
    const qsizetype head = predicateBefore(n, i);
    // 手の空いている方: a change of the body is one a person goes through.
    if (!head || (isA(n.at(i, head), u"動詞") && n.names(n.at(i, head), changesOfThings) &&
                  !saidOfTheBody(n, i, head)))
        return false;
    const Morpheme *ending = n.at(i, -1);
    if (isA(ending, u"助動詞") && ending->dictionaryForm == QStringLiteral("たい"))
        return true;
    // A favour done for the one who speaks (and the respect くださる pays)
    // is its giver's: 方 does it only where no giver stands before it (手伝
    // ってくれた方, 電話をくれた方, ご協力くださった方; 母が作ってくれた方 is what
    // the mother made). The passive of a verb that acts
    // on a thing, with no object of its own, is said of the thing.
    bool favour = false;
    bool respect = false;
    for (qsizetype k = head; k < 0; ++k) {
        const bool favourHere = n.names(n.at(i, k), favoursGiven);
        favour = favour || favourHere;
        respect = respect || (!favourHere && respectful(n, i, k, k) && !passiveOfAThing(n, i + head));
    }
    const bool given = favour && giverNamed(n, i, head);
    if (respect || (favour && !given))
        return true;
    const qsizetype k = pastAdverbs(n, i, 2);
    const bool saidOf = n.isOneOf(i, 1, saidOfMarks);
    // 先生が紹介してくれた方, 先生が選んでくれた方が来ました: a person given.
    if (given && (n.names(n.at(i, head), introducing) || n.endsPhrase(i, head - 1, introducing) ||
                  (saidOf && isA(n.at(i, k), u"動詞") && n.names(n.at(i, k), coming))))
        return true;
    if (n.names(n.at(i, head), saidOfPeople))
        return true;
    // A verb of being there or an adjective said of people (困っている方がいた
    // ら, 話せる方はいますか).
    if (saidOf &&
        ((isA(n.at(i, k), u"動詞") && n.names(n.at(i, k), beingThere)) || n.names(n.at(i, k), saidOfPeople)))
        return true;
    if (handedOrTold(n, i))
        return true;
    // 白い方は箱に入れないでください: what 方 is told to have done is a thing's.
    return !qualityOfAThing(n, i, head) && toldWhatToDo(n, i);
}

bool qualityOfAThing(const Neighbours &n, qsizetype i, qsizetype head)
{
    const Morpheme *adjective = n.at(i, head);
    if (n.names(adjective, qualitiesReadBySentence))
        return isA(adjective, u"形容詞") && homographReading(n, i + head) && !saidOfTheBody(n, i, head);
    return namesAThingsQuality(n, i, head);
}

bool handedOrTold(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, agentMark))
        return false;
    const qsizetype verb = saidOf(n, i).predicate;
    if (verb < 0)
        return false;
    const qsizetype noun = n.is(verb, -1, objectMark) ? -2 : -1;
    return n.names(&n.word(verb), handingOrTelling) || n.endsPhrase(verb, noun, tellingNouns);
}

bool handledThing(const Neighbours &n, qsizetype i)
{
    return n.is(i, 1, objectMark) && handledAfter(n, i);
}

bool wayTaken(const Neighbours &n, qsizetype i)
{
    const qsizetype verb = saidOf(n, i).predicate;
    return n.is(i, 1, agentMark) && verb >= 0 && isA(&n.word(verb), u"動詞") &&
           n.names(&n.word(verb), waysTaken);
}

bool wishedThing(const Neighbours &n, qsizetype i)
{
    const Morpheme *wish = n.at(i, -1);
    if (!isA(wish, u"助動詞") || wish->dictionaryForm != QStringLiteral("たい") || !isA(n.at(i, -2), u"動詞"))
        return false;
    if (n.is(i, 1, objectMark)) {
        const qsizetype verb = saidOf(n, i).predicate;
        return verb >= 0 && sameVerb(n, i - 2, verb);
    }
    if (!n.is(i, 1, possessiveNo))
        return false;
    const qsizetype end = n.sentence(i).second;
    qsizetype k = i + 2;
    while (k < end && isA(&n.word(k), u"名詞"))
        ++k;
    return k > i + 2 && n.is(k, 0, objectMark) && handledAfter(n, k - 1);
}

bool introducesSomeone(const Neighbours &n, qsizetype verb)
{
    return n.names(&n.word(verb), introducing) || n.endsPhrase(verb, -1, introducing);
}

bool servingSide(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) && n.endsPhrase(i, -2, servingPeople);
}

bool fillsAPlace(const Neighbours &n, qsizetype i)
{
    // Where a subject of its own is said to be crowded, 方 is only where (駅の
    // 方で道が混んでいる).
    const SaidOf said = saidOf(n, i);
    return n.surface(i, 1) == u"で" && !said.ownSubject && predicateNames(n, said.predicate, filling);
}

bool atADesk(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) && n.endsPhrase(i, -2, servingDesks);
}

bool doneOnThatSide(const Neighbours &n, qsizetype i)
{
    // MeCab reads で before も as the copula (受付の方でも), or でも as one
    // particle (受付の方でも大丈夫です).
    const bool de = n.surface(i, 1) == u"で";
    const bool evenApart = de && isA(n.at(i, 2), u"助詞,係助詞");
    const bool evenWhole = n.surface(i, 1) == u"でも" && isA(n.at(i, 1), u"助詞");
    const bool even = evenApart || evenWhole;
    const bool desk = atADesk(n, i);
    const bool serving = desk || servingSide(n, i);
    const bool atTheSide = (de && isA(n.at(i, 1), u"助詞,格助詞")) ||
                           (evenApart && isA(n.at(i, 1), u"助動詞") && serving) || (evenWhole && serving);
    if (!atTheSide)
        return false;
    // The clause after で (MeCab's copula of でも ends a clause of its own).
    const qsizetype first = evenApart ? 3 : 2;
    if (!n.at(i, first))
        return false;
    const qsizetype end = n.clause(i + first).second;
    bool offered = false;
    bool ownSubject = false;
    for (qsizetype k = i + 2; k < end && !offered; ++k) {
        const Morpheme *word = &n.word(k);
        const QStringView surface = n.surface(word);
        if (surface == u"方" || (n.is(k, 0, topicMarks[0]) && isA(n.at(k, -1), u"名詞")))
            break;
        if (n.names(word, filling))
            return false; // who fills a place: fillsAPlace
        ownSubject = ownSubject || n.is(k, 0, subjectMark);
        const bool doneAtADesk = desk && (n.names(word, takingIn) || n.names(word, canBeDoneAtADesk) ||
                                          word->dictionaryForm == QStringLiteral("できる"));
        offered = offersService(n, k) || (!ownSubject && (even ? doneAtADesk : doneBySide(n, k)));
    }
    return offered;
}

QList<TableWords> personPredicateTables()
{
    return {
        {QStringLiteral("honorifics"), Meets::surface, wordsOf(honorifics)},
        {QStringLiteral("honoredStates"), Meets::surface, wordsOf(honoredStates)},
        {QStringLiteral("honoredPlaces"), Meets::surface, wordsOf(honoredPlaces)},
        {QStringLiteral("introducing"), Meets::phrase, wordsOf(introducing)},
        {QStringLiteral("saidOfPeople"), Meets::word, wordsOf(saidOfPeople)},
        {QStringLiteral("handlingVerbs"), Meets::word, wordsOf(handlingVerbs)},
        {QStringLiteral("ownActsBesides"), Meets::phrase, wordsOf(ownActsBesides)},
        {QStringLiteral("handingOrMeeting"), Meets::word, wordsOf(handingOrMeeting)},
        {QStringLiteral("tellingNouns"), Meets::phrase, wordsOf(tellingNouns)},
        {QStringLiteral("qualitiesReadBySentence"), Meets::word, wordsOf(qualitiesReadBySentence)},
        {QStringLiteral("negativeOrCausative"), Meets::word, wordsOf(negativeOrCausative), false},
        {QStringLiteral("turning"), Meets::word, wordsOf(turning)},
        {QStringLiteral("askedOrOffered"), Meets::word, wordsOf(askedOrOffered)},
        {QStringLiteral("doing"), Meets::word, wordsOf(doing)},
        {QStringLiteral("servingDesks"), Meets::phrase, wordsOf(servingDesks)},
        {QStringLiteral("servingPeople"), Meets::phrase, wordsOf(servingPeople)},
        {QStringLiteral("takingIn"), Meets::word, wordsOf(takingIn)},
        {QStringLiteral("canBeDoneAtADesk"), Meets::word, wordsOf(canBeDoneAtADesk)},
        {QStringLiteral("changesOfThings"), Meets::word, wordsOf(changesOfThings)},
        {QStringLiteral("actsOnThings"), Meets::word, wordsOf(actsOnThings)},
        {QStringLiteral("filling"), Meets::word, wordsOf(filling)},
    };
}

} // namespace tanviro
