/*
 * Joins two sources by table name: the word tables that readingTables gathers from the reading
 * rules, and a list of sentences kept here, each with a {} where an entry goes. One test puts each
 * entry into its sentence and compares the words mecabMorphemes gives at that spot with the way
 * the table says its rule meets them. The other cuts the same sentences at word boundaries and
 * runs readMorphemes over what is left. Both find the sentence through sentenceFor and stop at an
 * entry that has none, so a new table, or a new entry in a table without a general sentence, needs
 * a row here too.
 */
#include "context_readings.h"

#include <gtest/gtest.h>

#include <optional>

// Every word the reading rules' tables name, through the real MeCab: alone
// and in a short sentence, MeCab must give it as the word (or words) its rule
// meets, or the entry can never match.

using namespace tanviro;

namespace {

// A short sentence for a table's words, {} where the word stands, as the
// rule meets it; for one word of the table only where `word` is given.
struct TableSentence
{
    // The table's name, spelled exactly as the rules export it: the lookup is by plain equality,
    // so a table renamed there loses its sentences here until these rows follow.
    const char *table;
    // Holds the marker {} once. The position of the marker becomes the position at which MeCab's
    // words are checked, so the words around it must lead MeCab to cut the entry the way the rule
    // expects.
    const char *sentence;
    // The entry as its table spells it, with the spaces between its pieces (で も, 十 分). Left null,
    // the row is the table's general sentence, for entries without a row of their own.
    const char *word = nullptr;
};

// A table needs either a general row or one row for each entry. wishesAndPlans has the second
// kind: たい, つもり, 予定 and う follow different forms of a verb (聞き, 聞く, 聞こ), so no single sentence
// would suit them, and a fifth word added to that table needs its own row. Rows of one table need
// not stand together, and a row whose table does not exist is passed over in silence.
constexpr TableSentence tableSentences[] = {
    {"minutesBeforeAndAfter", "駅に十分{}に着きました"},
    {"minutesLimit", "バスを十分{}待ちました"},
    {"minutesFrequency", "バスは十分{}に来ます"},
    {"minutesApproximation", "駅まで十分{}かかります"},
    {"minutesRange", "十分{}待ちました"},
    {"minutesDelay", "電車が十分{}"},
    {"minutesSpent", "ちょうど十分{}"},
    {"minutesTopics", "九分{}待った"},
    {"minutesCompared", "九分{}"},
    {"exactly", "{}十分待った"},
    {"onlyALittle", "{}十分で着いた"},
    {"doneIn", "十分で{}"},
    {"remaining", "発車までちょうど十分{}"},
    {"untilAPoint", "発車{}ちょうど十分ある"},
    {"saidEnough", "水{}ちょうど十分で、"},
    {"enoughBefore", "時間は十分{}"},
    {"enoughAfter", "{}十分です"},
    {"timeItself", "準備に十分{}をかけた"},
    {"timeTaken", "駅まで十分{}"},
    {"nanBefore", "何{}本", "の"},
    {"nanBefore", "何{}言いましたか", "と"},
    {"nanBefore", "何{}言った", "て"},
    {"nanBefore", "何{}名前", "という"},
    {"nanBefore", "何{}果物ですか", "ていう"},
    {"nanBefore", "何{}の？", "っていう"},
    {"nanBefore", "何{}言ったの？", "って"},
    {"nanBefore", "何{}食べます", "でも"},
    {"nanBefore", "何{}ない", "で も"},
    {"throughoutNouns", "{}を探した"},
    {"daysFromToday", "{}中に出します"},
    {"superlatives", "{}上の棚"},
    {"positionsAfterSuperlative", "一番{}の弟"},
    {"activitiesBeforeChu", "{}中でした"},
    {"wholeWords", "{}はどうでしたか"},
    {"splits", "{}までも待つ", "何時"},
    {"splits", "{}かかりますか", "何分"},
    {"splits", "{}です", "十分"},
    {"splits", "{}する", "二分"},
    {"splits", "{}通り", "九分"},
    {"splits", "三{}一", "分の"},
    {"splits", "{}何を買った", "何と"},
    {"splits", "{}に公園があります", "北の方"},
    {"splits", "{}でお弁当を食べた", "木の下"},
    {"splits", "卵2{}牛乳を買った", "つと"},
    {"splits", "{}様ですか", "二名"},
    {"splits", "{}ってて", "先行"},
    {"splits", "{}目を読んでください", "一行"},
    {"splits", "本を開いて、{}目を読んでください", "三行"},
    {"splits", "本を開いて、{}目を読んでください", "五行"},
    {"splits", "いいね！{}♪", "行く行く"},
    {"joins", "{}を買いました"},
    {"joins", "もう{}", "十 分"},
    {"questionJoins", "私も{}か行きたい"},
    {"joins", "{}は暑い", "日 中"},
    {"goingBackUpDownAcrossOrOut", "駅まで{}"},
    {"minutesNearly", "十分{}待ちました"},
    {"waiting", "十分近く{}"},
    {"minutesLasting", "十分の{}がある"},
    {"stomach", "{}八分目にする"},
    {"fillingVerbs", "水を七分目まで{}"},
    {"fillingExtents", "水を七分目{}入れる"},
    {"homographs", "「{}」と書いた"},
    {"tastes", "この{}は辛い"},
    {"unnamedFood", "辛い{}が好き"},
    {"eating", "辛いものは{}"},
    {"crowdedOrHungry", "{}は空いている"},
    {"crowdFollowers", "人が大勢{}"},
    {"turns", "角を{}"},
    {"cornerPlaces", "角の{}で待つ"},
    {"cornersPlaced", "{}の角を右へ"},
    {"pointers", "{}角に"},
    {"placeParticles", "あの角{}歩いた"},
    {"atACorner", "角に{}"},
    {"hurtOnCorners", "角で手を{}"},
    {"passedOrWorn", "角を{}"},
    {"recyclables", "{}の分別"},
    {"marketSigns", "市場で{}"},
    {"precipitation", "{}が降りました"},
    {"marks", "雨{}降りました"},
    {"waysOfPassing", "{}通ってください"},
    {"waysOfPassing", "ここで{}", "走る"},
    {"waysOfPassing", "ここで{}", "急ぐ"},
    {"waysOfPassing", "ここで{}", "押す"},
    {"waysOfPassing", "ここで{}", "引く"},
    {"waysOfPassing", "ここで{}", "降りる"},
    {"waysOfPassing", "ここで{}", "下りる"},
    {"waysOfPassing", "ここで{}", "止まる"},
    {"waysOfPassing", "ここで{}", "並ぶ"},
    {"waysOfPassing", "ここで{}", "譲る"},
    {"waysOfPassing", "ここで{}", "避ける"},
    {"waysOfPassing", "ここで{}", "騒ぐ"},
    {"waysOfPassing", "ここで{}", "落とす"},
    {"waysOfPassing", "{}に通ってください", "静か"},
    {"waysOfPassing", "{}に通ってください", "安全"},
    {"waysOfPassing", "{}に通ってください", "慎重"},
    {"waysOfPassing", "{}して通ってください", "注意"},
    {"waysOfPassing", "{}して通ってください", "徐行"},
    {"takingCare", "気を{}"},
    {"placesOfDoing", "バスの降り{}"},
    {"walking", "ここで{}"},
    {"findingOrLiking", "ジムを{}て通っている"},
    {"passages", "{}は歩いて通ってください"},
    {"askings", "ゆっくり{}"},
    {"spansAndFrequencies", "{}通ってください"},
    {"instruments", "{}を弾きます"},
    {"playedMarks", "ピアノ{}弾きます"},
    {"players", "{}は弾けるよ"},
    {"becoming", "弾けるように{}"},
    {"bursting", "{}が弾けた"},
    {"wear", "{}を被ります"},
    {"wornMarks", "帽子{}被ります"},
    {"containerNames", "空の{}を洗う"},
    {"becomeOrMake", "空に{}"},
    {"roomsAndInsides", "{}は空です"},
    {"pointersBeforeUnder", "{}下です"},
    {"lengthsOfTime", "{}間待った"},
    {"noTimeTo", "寝る間も{}"},
    {"timeToMarks", "寝る間{}ない"},
    {"beingOrGoingOn", "母が{}間に"},
    {"notOrPast", "母がい{}間に"},
    {"roomsBeforeMa", "{}の間で休む"},
    {"pastEndings", "見{}後で", "た"},
    {"pastEndings", "読ん{}後で", "だ"},
    {"pointersBeforeAto", "{}後、"},
    {"particlesAfterTheRest", "後{}大変だ"},
    {"littleMore", "後{}です"},
    {"putOffOrFollow", "後に{}"},
    {"aWhile", "{}後に"},
    {"cornered", "{}の角に"},
    {"horned", "{}の角に触った"},
    {"changes", "大分熱が{}"},
    {"oitaPlaces", "大分{}"},
    {"coverings", "{}を被った"},
    {"passiveEndings", "大勢に聞か{}", "れる"},
    {"passiveEndings", "大勢に見{}", "られる"},
    {"honoredBecoming", "お入りに{}"},
    {"miso", "作った{}汁が"},
    {"currencies", "{}札を持っています"},
    {"belongings", "{}家に忘れた"},
    {"meansOfPaying", "{}払いでお願いします"},
    {"chickenDishes", "鶏の{}を食べた"},
    {"moneyVerbs", "金が{}"},
    {"moneyVerbs", "金を{}", "払う"},
    {"moneyVerbs", "金を{}", "貸す"},
    {"moneyVerbs", "金を{}", "使う"},
    {"moneyVerbs", "金を{}", "稼ぐ"},
    {"moneyVerbs", "金を{}", "出す"},
    {"moneyVerbs", "金を{}", "返す"},
    {"moneyVerbs", "金を{}", "もらう"},
    {"moneyVerbs", "金を{}", "貯める"},
    {"moneyVerbs", "金を{}", "借りる"},
    {"footwear", "{}を一足買った"},
    {"hadOrLacked", "分別の{}大人"},
    {"notAtAll", "雨が{}も降りません"},
    {"negatives", "雨が降ら{}"},
    {"negatives", "雨が降りませ{}", "ん"},
    {"schoolsAndLessons", "毎日{}に通った"},
    {"askingAndKnowing", "何時か{}"},
    {"wishesAndPlans", "聞き{}", "たい"},
    {"wishesAndPlans", "聞く{}です", "つもり"},
    {"wishesAndPlans", "聞く{}です", "予定"},
    {"wishesAndPlans", "聞こ{}", "う"},
    {"askingMarks", "会議{}何時か"},
    {"writingAndSending", "会議が何時か{}"},
    {"understanding", "何時か{}てくれる"},
    {"timesToCome", "何時か分かる{}が来る"},
    {"comingMarks", "何時か分かる時{}来る"},
    {"peopleBeforeGata", "{}方"},
    {"pointersBeforeKata", "{}方が"},
    {"pointersBeforeHou", "{}方は"},
    {"pointingWords", "{}の方は"},
    {"persons", "この方は{}です"},
    {"plainKin", "この方は私の{}です"},
    {"ownSide", "背の高い方が{}の兄です"},
    {"wherePlaces", "受付の方は{}です"},
    {"wherePlaces", "受付の方は入口の{}です", "横"},
    {"kindsOfPeople", "{}の方は無料です"},
    {"personalWords", "{}の方はこちらへ"},
    {"bounds", "六十五歳{}の方"},
    {"honorifics", "{}利用の方"},
    {"honoredStates", "お{}の方"},
    {"honoredPlaces", "お{}の方へ"},
    {"than", "子ども{}高い"},
    {"plannedTimes", "{}より早く着いた"},
    {"earlierOrLater", "三時より{}"},
    {"askedOrOffered", "受付の方でお待ち{}"},
    {"doing", "係の方でお調べ{}"},
    {"servingDesks", "{}の方でもご案内します"},
    {"servingPeople", "{}の方でもご案内します"},
    {"takingIn", "受付の方でも{}"},
    {"filling", "会場は地元の方で{}"},
    {"being", "地元の方で{}"},
    {"saidOfPeople", "目の{}な方"},
    {"introducing", "友達が{}方"},
    {"introducing", "先生が{}してくれた方", "紹介"},
    {"handlingVerbs", "大きい方を{}"},
    {"ownActsBesides", "分からない方は{}"},
    {"ownActsBesides", "分からない方は{}してください", "参加"},
    {"ownActsBesides", "分からない方は{}してください", "運転"},
    {"ownActsBesides", "分からない方はご{}ください", "遠慮"},
    {"ownActsBesides", "分からない方はご{}ください", "注意"},
    {"ownActsBesides", "分からない方は{}してください", "連絡"},
    {"ownActsBesides", "分からない方は{}してください", "相談"},
    {"ownActsBesides", "分からない方は{}してください", "質問"},
    {"handingOrMeeting", "新しく来た方に{}"},
    {"tellingNouns", "新しく来た方に{}をします"},
    {"personAfterHaving", "予約のない方{}"},
    {"wholeGroups", "{}の方が高い"},
    {"preferences", "学生の方が{}です"},
    {"degrees", "男性の方が{}食べる"},
    {"comparingVerbs", "女性の方が{}"},
    {"comparingVerbs", "女性の方が{}する", "長生き"},
    {"placesOfPeople", "{}の方に伝えてください"},
    {"bringing", "配達の方が荷物を{}"},
    {"betterWays", "作ってくれた方が{}"},
    {"easeEndings", "教えてくれた方が分かり{}"},
    {"comingOut", "ほめられた方がやる気が{}"},
    {"qualitiesOfThings", "{}方もください"},
    {"qualitiesReadBySentence", "{}方は食べないでください"},
    {"bodyAndHealth", "{}の高い方"},
    {"negativeOrCausative", "子どもに持た{}でください", "ない"},
    {"negativeOrCausative", "子どもに持た{}ないでください", "せる"},
    {"negativeOrCausative", "子どもに食べ{}ないでください", "させる"},
    {"turning", "遊びたい方に{}"},
    {"nounsAfterTimes", "昨日{}を見た"},
    {"timeNouns", "{}は家にいた"},
    {"periodsAndSeries", "今{}も"},
    {"eventsAnnounced", "今{}は来週までです"},
    {"beingSomewhere", "今駅の前に{}"},
    {"placesRelative", "今駅の{}です"},
    {"runTogether", "{}を出た"},
    {"runTogether", "食事の{}に帰った", "後家"},
    {"runTogether", "毎{}を洗う", "朝顔"},
    {"runTogether", "午前{}にいた", "中家"},
    {"runTogether", "午前{}で遊んだ", "中外"},
    {"runTogether", "午前{}に行った", "中店"},
    {"runTogether", "午前{}を洗った", "中車"},
    {"runTogether", "午前{}が強かった", "中風"},
    {"runTogether", "午前{}を飲んだ", "中薬"},
    {"prefixedTimes", "{}朝家を出た"},
    {"prefixedTimes", "{}日本を一冊読んだ", "昨"},
    {"weekdays", "{}、土"},
    {"weekdaySeparators", "月{}水"},
    {"holiday", "6月1日（月・{}）"},
    {"daysNamed", "{}（水）は休みです"},
    {"daySeparators", "6月1日（月{}祝）"},
    {"dateSlashes", "7{}9（火）"},
    {"colons", "定休日{}（水）"},
    {"gatherings", "駅前で行った{}"},
    {"classes", "駅前で行った{}"},
    {"meetingSuffixes", "昨日行った説明{}"},
    {"gatheringSuffixes", "体育館で行った卒業{}", "式"},
    {"gatheringSuffixes", "文化{}は講堂で行った", "祭"},
    {"outings", "{}は行った？"},
    {"accountsOfGoing", "日本に行った{}がある"},
    {"destinations", "{}に行った報告"},
    {"meansOfTravel", "{}で行った"},
    {"groupsOfPeople", "{}で行った"},
    {"oftenAdverbs", "練習は{}行っています"},
    {"routes", "{}を行った"},
    {"beingOrNot", "行ったことが{}"},
    {"thingPronouns", "{}は行った"},
    {"saidOfMarks", "会議{}行った"},
    {"errands", "{}で行った郵便局"},
    {"placesMadeFromVerbs", "まっすぐ行った{}にあります"},
    {"directions", "ここを{}に行って"},
    {"framesOfAnAct", "社員を{}に行っています"},
    {"waysOfDoing", "ストレッチを{}行ってください"},
    {"organisations", "{}が行った調査"},
    {"peopleOneKnows", "{}が行ったお祭り"},
    {"activities", "町が行った{}に参加した"},
    {"activitySuffixes", "子どもたちが行ったお菓子{}"},
    {"openings", "{}が開いている"},
    {"timesAndAmounts", "大分{}を使った"},
    {"towards", "ここを{}に行って"},
    {"towards", "ここを{}行って", "まっすぐ"},
    {"towards", "ここを{}行って", "真っ直ぐ"},
    {"roadsAndStomach", "{}が空いている"},
    {"doorsAndLids", "{}が開いている"},
    {"orderOfCorners", "{}の角を右へ"},
    {"corneredThings", "{}の角に"},
    {"speakers", "{}の父です"},
    {"pronounsOfOthers", "{}が来た"},
    {"whoWords", "{}が来た"},
    {"personWords", "あの{}が来た"},
    {"kinWithRespect", "{}が来た"},
    {"friends", "{}が来た"},
    {"everyone", "{}で行った"},
    {"households", "{}で行った"},
    {"children", "{}が来た"},
    {"servingRoles", "{}の方に聞いてください"},
    {"ranks", "{}が来た"},
    {"shopsAndServices", "{}に行った"},
    {"publicPlaces", "{}に行った"},
    {"buildings", "{}に行った"},
    {"landscapes", "{}に行った"},
    {"ways", "{}を渡った"},
    {"streetThings", "角の{}"},
    {"relativePlaces", "駅の{}で待つ"},
    {"pointingPlaces", "{}に置いた"},
    {"homes", "{}に行った"},
    {"organisationNames", "{}が行った調査"},
    {"publicTransport", "{}は空いていた"},
    {"ownVehicles", "{}で行った"},
    {"pointingAdnominals", "{}角に"},
    {"plainBeingThere", "困っている方が{}"},
    {"respectfulBeingAndComing", "困っている方が{}"},
    {"beingOfThings", "本が{}"},
    {"respectfulActs", "新しい方が{}"},
    {"plainFavoursGiven", "手伝って{}方"},
    {"favoursGivenWithRespect", "手伝って{}方"},
    {"plainFavoursReceived", "教えて{}"},
    {"favoursReceivedWithRespect", "教えて{}"},
    {"favoursThatMayBeReceived", "車いすの方もご利用{}"},
    {"comingVerbs", "先生が選んでくれた方が{}"},
    {"goingVerbs", "遊びたい方に{}"},
    {"goingAndComingInKana", "配達の方が荷物を持って{}"},
    {"visitingVerbs", "学生の方がよく{}"},
    {"walkingAndRunning", "遊びたい方に{}"},
    {"headingOn", "遊びたい方に{}"},
    {"flyingAndSwimming", "子どもの方に{}"},
    {"leavingAndBoarding", "駅まで{}"},
    {"sayingAndTeaching", "新しく来た方に{}"},
    {"talking", "新しく来た方に{}"},
    {"askingVerbs", "新しく来た方に{}"},
    {"informingVerbs", "新しく来た方に{}"},
    {"howOften", "練習は{}行っています"},
    {"howLong", "{}通ってください"},
    {"worth", "家族の方が{}だ"},
    {"partsOfThings", "{}のある方"},
    {"foodAndDrink", "{}の方をください"},
    {"goods", "{}の方をください"},
    {"devices", "{}の方をください"},
    {"amounts", "{}の方がいい"},
    {"groupsThatGo", "うちの{}がよく行っている店"},
    {"timesOfLife", "子どもの{}に行ったお祭り"},
    {"ofAge", "{}頃に行ったお祭り"},
    {"placesOfLocals", "{}の方が来た"},
    {"seats", "隣の{}の方"},
    {"doneTogetherBesides", "隣の方と{}"},
    {"lookingOrReaching", "子どもの方に{}"},
    {"ownedByPeople", "あちらの方の{}は"},
    {"whereAsked", "{}の方ですか"},
    {"howItIs", "お仕事の方は{}ですか"},
    {"workDoneForPeople", "市役所の方が{}"},
    {"whichOfTwo", "安い方は{}ですか"},
    {"deciding", "飲みたい方を{}"},
    {"choiceMarks", "食べたい方に{}をつけてください"},
    {"canBeDoneAtADesk", "受付の方でも{}"},
    {"changesOfThings", "皿が{}"},
    {"actsOnThings", "これを{}"},
    {"canDo", "苦手な方でも{}"},
};

// The sentence for `word` of `table`; none when the test gives none.
std::optional<QString> sentenceFor(const QString &table, const QString &word)
{
    // Holds the general sentence while the search goes on for a row made for this very word. It
    // stays empty when the table has neither, which the tests report as a missing sentence.
    std::optional<QString> sentence;
    for (const TableSentence &s : tableSentences) {
        if (table != QString::fromUtf8(s.table))
            continue;
        // A row for the word wins wherever it stands, before or after the general one. The
        // comparison keeps the spaces of the entry, so でも (何でも食べます) and で も (何でもない) in nanBefore
        // get different sentences though they spell the same text.
        if (s.word && word == QString::fromUtf8(s.word))
            return QString::fromUtf8(s.sentence);
        // No return here: a row for the word may still follow, as 払う of moneyVerbs does after the
        // general 金が{}. Of two general rows for one table the later would count.
        if (!s.word)
            sentence = QString::fromUtf8(s.sentence);
    }
    return sentence;
}

// What is wrong with MeCab's words for the entry `entry` (its pieces apart by
// a space) standing at `at` in `text`, as a rule that meets it as `meets`
// looks for it; empty when nothing is.
QString misreading(const QString &text, qsizetype at, const QString &entry, Meets meets)
{
    // An entry without a space gives a single piece, so the same code serves single words and runs
    // of words. The text itself holds the pieces joined, which is why positions below are measured
    // with `word` and not with `entry`.
    const QStringList pieces = entry.split(QLatin1Char(' '));
    const QString word = pieces.join(QString());
    QList<Morpheme> spanned;
    // Where the next word must begin for the words to cover the entry without a gap. It starts at
    // the entry's own start and moves on by the length of each word taken.
    qsizetype end = at;
    // When MeCab gives nothing the list is empty, `end` never moves, and the check after the loop
    // reports the entry. value_or returns the list by value, so the loop keeps it alive; a
    // reference into the temporary optional would not be kept so.
    for (const Morpheme &m : mecabMorphemes(text).value_or(QList<Morpheme>())) {
        // Passes over words that lie wholly before or wholly after the entry. A word that overlaps
        // it even by one character stays, so that the checks below can see it cross an edge.
        if (m.location + m.length <= at || m.location >= at + word.size())
            continue;
        // Catches a first word that begins before the entry, and a gap between words. For an entry
        // at 1 of two characters, a word at 0 of length 2 overlaps it, but its location 0 is not
        // the expected 1.
        if (m.location != end)
            return QStringLiteral("MeCab reads it across the words beside it");
        spanned.append(m);
        end += m.length;
    }
    // Catches the other edge: for an entry at 1 of one character, a word at 1 of length 2 moves
    // `end` to 3, past the wanted 2. From here on the words cover the entry exactly.
    if (end != at + word.size())
        return QStringLiteral("MeCab reads it across the words beside it");
    QStringList surfaces;
    for (const Morpheme &m : spanned)
        surfaces.append(text.mid(m.location, m.length));
    // The count is tested first, so surfaces[0] is read only when there is a word. The dictionary
    // form counts for every kind but Meets::surface, which stands for the text as written.
    const bool oneWord =
        spanned.size() == 1 &&
        (surfaces[0] == word || (meets != Meets::surface && spanned[0].dictionaryForm == word));
    // A kind that is satisfied returns an empty string from its case; the others break out to the
    // message at the end, which shows the words MeCab gave instead.
    switch (meets) {
    case Meets::surface:
    case Meets::word:
        if (oneWord)
            return {};
        break;
    // Looser than a single word: the entry may also be spread over two or three words, wherever
    // MeCab cuts them. Four or more fail.
    case Meets::phrase:
        if (oneWord || (spanned.size() <= 3 && surfaces.join(QString()) == word))
            return {};
        break;
    // The cuts themselves must agree, in number and order. で も needs the two words で and も, and
    // fails on a single でも although the text is the same; the entry でも needs the single word.
    case Meets::pieces:
        if (surfaces == pieces)
            return {};
        break;
    }
    return QStringLiteral("MeCab gives ") + surfaces.join(QStringLiteral(" + "));
}

} // namespace

TEST(ReadingTablesTest, MeCabGivesEveryWordTheTablesNameAsTheirRulesMeetIt)
{
    const QList<TableWords> tables = readingTables();
    // Without this an empty list would let the loops below run no checks and the test pass.
    ASSERT_FALSE(tables.isEmpty());
    for (const TableWords &table : tables) {
        for (const QString &entry : table.words) {
            const std::optional<QString> sentence = sentenceFor(table.table, entry);
            // Ends the whole test at the first entry without a sentence, since the lines below
            // dereference it. The checks of MeCab's words are EXPECTs, so one run lists every
            // entry that fails them.
            ASSERT_TRUE(sentence) << "no sentence for " << table.table.toStdString();
            const QString word = QString(entry).remove(QLatin1Char(' '));
            // Some entries are only met beside another word, and MeCab may cut them differently on
            // their own; a table turns this check off for them, leaving the one in the sentence.
            if (table.alone) {
                const QString alone = misreading(word, 0, entry, table.meets);
                EXPECT_TRUE(alone.isEmpty()) << table.table.toStdString() << ": " << entry.toStdString()
                                             << " alone: " << alone.toStdString();
            }
            // Taken from the sentence before the marker is replaced. Nothing in front of the
            // marker changes, so the index is also where the entry starts in `text`: 何{}ない with で
            // も gives 1, and the entry covers 1 and 2 of 何でもない.
            const qsizetype at = sentence->indexOf(QStringLiteral("{}"));
            // The entry goes in as the table spells it, verbs in their dictionary form, so a
            // finished sentence need not be good Japanese as long as MeCab cuts it as wanted.
            const QString text = QString(*sentence).replace(QStringLiteral("{}"), word);
            const QString inSentence = misreading(text, at, entry, table.meets);
            EXPECT_TRUE(inSentence.isEmpty())
                << table.table.toStdString() << ": " << entry.toStdString() << " in " << text.toStdString()
                << ": " << inSentence.toStdString();
        }
    }
}

// The rules look at the words around theirs, and a text may begin and end
// anywhere: each table's sentence, begun at any of its words or cut after
// any, reads without a rule looking past the text's ends (角の, 空の at the
// very end).
TEST(ReadingTablesTest, TheTablesSentencesReadWhereverTheyBeginOrEnd)
{
    for (const TableWords &table : readingTables()) {
        for (const QString &entry : table.words) {
            const std::optional<QString> sentence = sentenceFor(table.table, entry);
            ASSERT_TRUE(sentence) << "no sentence for " << table.table.toStdString();
            const QString text =
                QString(*sentence).replace(QStringLiteral("{}"), QString(entry).remove(QLatin1Char(' ')));
            // For a text of words a, b and c the heads are a, ab and abc and the tails abc, bc and
            // c, so the full sentence is read too. Cuts fall on the words MeCab finds in the whole
            // text; a shortened text may be divided anew.
            for (const Morpheme &word : mecabMorphemes(text).value_or(QList<Morpheme>())) {
                const QString head = text.left(word.location + word.length);
                const QString tail = text.mid(word.location);
                // Asks only that a reading comes back, not which one. The cuts matter to rules
                // that look several words on: 私も何時か行きたい cut after 時 ends just where someDayApart
                // looks for か, and the rule has to cope with no word there.
                EXPECT_TRUE(readMorphemes(head).has_value()) << head.toStdString();
                // The same for rules that look back: a tail that begins at 何時 has no が or は before
                // it for askedAbout to find.
                EXPECT_TRUE(readMorphemes(tail).has_value()) << tail.toStdString();
            }
        }
    }
}
