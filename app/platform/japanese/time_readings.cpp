#include "time_readings.h"

#include "weekday_readings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tanviro {
namespace {

// Nouns MeCab reads as a suffix, in the reading of a compound's last
// character, right after a word of time (昨日 + 家 か, 毎日 + 水 すい, 一日中 +
// 雨 う), each with its reading alone.
constexpr std::pair<Kana, Kana> nounsAfterTimes[] = {
    {u"家", u"いえ"},   {u"水", u"みず"},   {u"雨", u"あめ"},  {u"店", u"みせ"}, {u"外", u"そと"},
    {u"車", u"くるま"}, {u"風", u"かぜ"},   {u"川", u"かわ"},  {u"顔", u"かお"}, {u"口", u"くち"},
    {u"紙", u"かみ"},   {u"米", u"こめ"},   {u"島", u"しま"},  {u"国", u"くに"}, {u"人", u"ひと"},
    {u"船", u"ふね"},   {u"声", u"こえ"},   {u"坂", u"さか"},  {u"箱", u"はこ"}, {u"橋", u"はし"},
    {u"色", u"いろ"},   {u"薬", u"くすり"}, {u"話", u"はなし"}};

// Words of time MeCab tags as other nouns (or, 朝, as a place), besides its
// nouns that stand as adverbs (昨日, 午後, 週末, 今), its suffixes of time (末,
// ごろ), words starting in 毎 (毎日, which it may take for a newspaper), words
// ending in 中 or 休み (一日中, 夏休み) and a count of time (三時, 二日, 一週間).
constexpr Kana timeNouns[] = {u"朝", u"晩", u"夕べ", u"春", u"夏", u"秋", u"冬", u"正月"};
constexpr Kana timeEndings[] = {u"中", u"休み"};
constexpr Kana timeCounters[] = {u"時", u"分", u"秒", u"日", u"晩", u"週", u"月", u"年", u"間", u"半"};

// Periods, seasons and the events or parts of a series: 今 that MeCab reads
// as a prefix before one of them is こん, "this" (今学期が始まった, 今大会で優
// 勝した, 今シーズン初めての雪), but for one going on now (今試合中です, 今試合
// が終わったところ).
constexpr Kana periodsAndSeries[] = {u"学期", u"学年", u"シーズン", u"大会",     u"試合", u"場所", u"国会",
                                     u"選挙", u"公演", u"会期",     u"シリーズ", u"企画", u"番組", u"作品"};

// The events a notice or a shop announces (eventsAnnounced): before a
// particle, 今 before one is こん too (今セールは今週末までです, 今講座の申し込
// み, 今イベントでは地元の野菜を販売します, 今説明会では); before anything else
// it is "now" (今セール中です).

} // namespace

bool isTimeWord(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *word = n.at(i, offset);
    const QStringView surface = n.surface(word);
    if (!word || surface.isEmpty())
        return false;
    if (isNumberWord(word))
        return endsInOneOf(timeCounters, surface) || endsInOneOf(timeEndings, surface);
    // A counter of time MeCab reads apart from its number (一 + 日, 一 + 年).
    if (isA(word, u"名詞,接尾,助数詞"))
        return listed(timeCounters, surface) && isNumberWord(n.at(i, offset - 1));
    return isA(word, u"名詞,副詞可能") || isA(word, u"名詞,接尾,副詞可能") || listed(timeNouns, surface) ||
           endsInOneOf(timeEndings, surface) || surface.startsWith(u'毎');
}

namespace {

// MeCab's words that run a time into the noun after it, where `applies` says
// the text means the two: the time and the noun, each with its part of speech
// and reading.
struct RunTogether
{
    Kana word;
    bool (*applies)(const Neighbours &, qsizetype);
    const char *sign; // the name of `applies` (SIGN, ALWAYS)
    Kana time;
    Kana timeTag;
    Kana timeKana;
    Kana noun;
    Kana nounKana;
};

// MeCab's 後家 (ごけ, a widow) at `i` after の, a past ending or a word that
// points is 後 and 家 (食事の後家に帰った).
bool afterAMoment(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return isA(before, u"助詞,連体化") || isA(before, u"連体詞") ||
           (isA(before, u"助動詞") && listed(pastEndings, n.surface(before)));
}

// A prefix MeCab reads apart from a time it runs into a noun, and the word
// the two make (毎 + 朝家: 毎朝 まいあさ; 今 + 朝家: 今朝 けさ).
struct PrefixedTime
{
    Kana prefix;
    Kana time;
    Kana kana;
};
constexpr PrefixedTime prefixedTimes[] = {{u"毎", u"朝", u"まいあさ"},
                                          {u"今", u"朝", u"けさ"},
                                          {u"毎", u"日", u"まいにち"},
                                          {u"昨", u"日", u"きのう"},
                                          {u"今", u"日", u"きょう"}};

// MeCab's word at `i` follows one of the prefixes of prefixedTimes (毎 +
// 朝顔: 毎朝 and 顔, where 朝顔 alone is a flower).
bool afterTimePrefix(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"接頭詞") &&
           std::any_of(std::begin(prefixedTimes), std::end(prefixedTimes),
                       [&](const PrefixedTime &p) { return n.surface(i, -1) == QStringView(p.prefix); });
}

// MeCab's word at `i` that starts with 中 follows a word of time (午前 + 中家:
// 午前中 and 家), or a noun of doing, after which 中 is "during" as in 授業中 (授
// 業 + 中外: 授業中 and 外, 治療 + 中薬: 治療中 and 薬).
bool afterTimeOrActivity(const Neighbours &n, qsizetype i)
{
    return isTimeWord(n, i, -1) || isA(n.at(i, -1), u"名詞,サ変接続");
}

// 中 after a time, as MeCab reads it where it stands apart (午前中 ごぜんちゅう).
constexpr Kana throughTag = u"名詞,接尾,副詞可能";

constexpr RunTogether runTogether[] = {
    {u"朝家", ALWAYS("morningAtHome"), u"朝", u"名詞,副詞可能", u"あさ", u"家", u"いえ"},
    {u"朝水", ALWAYS("morningWater"), u"朝", u"名詞,副詞可能", u"あさ", u"水", u"みず"},
    {u"朝顔", SIGN(afterTimePrefix), u"朝", u"名詞,副詞可能", u"あさ", u"顔", u"かお"},
    {u"後家", SIGN(afterAMoment), u"後", u"名詞,非自立,副詞可能", u"あと", u"家", u"いえ"},
    // Words of 中 and a noun (a place, a car, a wind; 中国 and names such as
    // 中川 stay what MeCab reads them).
    {u"中家", SIGN(afterTimeOrActivity), u"中", throughTag, u"ちゅう", u"家", u"いえ"},
    {u"中外", SIGN(afterTimeOrActivity), u"中", throughTag, u"ちゅう", u"外", u"そと"},
    {u"中店", SIGN(afterTimeOrActivity), u"中", throughTag, u"ちゅう", u"店", u"みせ"},
    {u"中車", SIGN(afterTimeOrActivity), u"中", throughTag, u"ちゅう", u"車", u"くるま"},
    {u"中風", SIGN(afterTimeOrActivity), u"中", throughTag, u"ちゅう", u"風", u"かぜ"},
    {u"中薬", SIGN(afterTimeOrActivity), u"中", throughTag, u"ちゅう", u"薬", u"くすり"},
};

// What may stand between the weekdays of a list.
constexpr Kana weekdaySeparators[] = {u"、", u"・", u"～", u"〜"};

// A word of a list of weekdays: its days, and whether it is written in their
// letters (水金) rather than as a day's name (木曜日).
struct ListedDays
{
    QList<qsizetype> days;
    bool letters = false;
};

// What word `k` of `n`'s words is in a list of weekdays: letters that are
// each a day, or a day's name; no days where it is neither, a name of a
// person (水木さん), or a counter after a number (5月).
ListedDays daysOf(const Neighbours &n, qsizetype k)
{
    const Morpheme *word = n.at(k, 0);
    const QStringView surface = n.surface(word);
    if (surface.isEmpty() || dayOf(surface[0]) < 0 || !isA(word, u"名詞") || isNumberWord(n.at(k, -1)))
        return {};
    const qsizetype first = dayOf(surface[0]);
    if (surface.size() > 1 && surface[1] == u'曜')
        return first < 0 ? ListedDays{} : ListedDays{{first}, false};
    if (surface.size() > 1 && isA(word, u"名詞,固有名詞,人名"))
        return {};
    ListedDays letters{{}, true};
    for (const QChar letter : surface) {
        const qsizetype day = dayOf(letter);
        if (day < 0)
            return {};
        letters.days.append(day);
    }
    return letters;
}

// Days in the order of a list of weekdays: two or more, each after the one
// before, and Sunday only right after Saturday (土日).
bool inWeekOrder(const QList<qsizetype> &days)
{
    for (qsizetype k = 1; k < days.size(); ++k) {
        if (days[k] <= days[k - 1] || (days[k] == sunday && days[k - 1] != saturday))
            return false;
    }
    return days.size() > 1 && days[0] != sunday;
}

// The words from `i` that may be a list of weekdays, to `end` (not
// included): the letters and days' names, and what stands between them; and
// whether they are one, their days in the week's order and some written as
// letters (月曜と水曜 reads right).
struct WeekdayList
{
    qsizetype end;
    bool weekdays = false;
};

WeekdayList weekdayListAt(const Neighbours &n, qsizetype i)
{
    ListedDays list = daysOf(n, i);
    if (list.days.isEmpty())
        return {i};
    qsizetype end = i + 1;
    for (;;) {
        const qsizetype gap = n.at(end - 1, 1) && listed(weekdaySeparators, n.surface(end - 1, 1)) ? 1 : 0;
        if (!n.at(end - 1, 1 + gap))
            break;
        const ListedDays next = daysOf(n, end + gap);
        if (next.days.isEmpty())
            break;
        list.days += next.days;
        list.letters = list.letters || next.letters;
        end += gap + 1;
    }
    return {end, list.letters && inWeekOrder(list.days)};
}

// Word `k` of a list of weekdays, each of its letters a word read as its day
// and meaning it (月 げつ, 月曜日); one of MeCab's that reads so already (土日),
// a day's name and what stands between stay.
void appendWeekdays(const Neighbours &n, qsizetype k, QList<Morpheme> &out)
{
    const Morpheme &word = n.word(k);
    const ListedDays list = daysOf(n, k);
    QString reading;
    for (const qsizetype day : list.days)
        reading += kanaText(weekdays[day].kana);
    if (!list.letters || (list.days.size() > 1 && hiragana(word.reading.value_or(QString())) == reading)) {
        out.append(word);
        return;
    }
    for (qsizetype letter = 0; letter < list.days.size(); ++letter) {
        const Weekday &day = weekdays[list.days[letter]];
        out.append(readWord(word.location + letter, 1, QStringLiteral("名詞,副詞可能"), kanaText(day.kana)));
        out.back().dictionaryForm = kanaText(day.name);
        out.back().rule = "weekdayList";
    }
}

// The word of `runTogether` that word `i` is, where the text means its two.
const RunTogether *runTogetherAt(const Neighbours &n, qsizetype i)
{
    // Each of them is two characters, a time first.
    const QStringView word = n.surface(i);
    if (word.size() != 2 || (word[0] != u'朝' && word[0] != u'後' && word[0] != u'中'))
        return nullptr;
    const auto found =
        std::find_if(std::begin(runTogether), std::end(runTogether), [&](const RunTogether &run) {
            return word == QStringView(run.word) && run.applies(n, i);
        });
    return found == std::end(runTogether) ? nullptr : &*found;
}

// `out`'s last word, when it is a prefix of `prefixedTimes` touching `time`
// at `location`, joined with `time`; none otherwise.
std::optional<Morpheme> joinedWithPrefix(const QString &text, const QList<Morpheme> &out, Kana time,
                                         qsizetype location)
{
    if (out.isEmpty() || !isA(&out.back(), u"接頭詞") || out.back().location + out.back().length != location)
        return std::nullopt;
    const Morpheme &prefix = out.back();
    const QStringView written = QStringView(text).mid(prefix.location, prefix.length);
    const auto found =
        std::find_if(std::begin(prefixedTimes), std::end(prefixedTimes), [&](const PrefixedTime &p) {
            return written == QStringView(p.prefix) && time == p.time;
        });
    if (found == std::end(prefixedTimes))
        return std::nullopt;
    Morpheme joined = readWord(prefix.location, prefix.length + qsizetype(time.size()),
                               QStringLiteral("名詞,副詞可能"), kanaText(found->kana));
    joined.dictionaryForm = written.toString() + kanaText(time);
    joined.rule = "prefixedTime";
    return joined;
}

// MeCab's 日本 at `i` after a prefix of a day (毎, 昨, 今) is the day and 本, a
// book, before 屋 (昨 + 日本 + 屋: 昨日 and 本屋) or with a count of 冊 in its
// clause (毎 + 日本 + を + 一冊: 毎日 and 本). 毎 and 昨 name no time of Japan, so
// after them 日本 before a particle is the book too (毎日本を読みます); 今 may be
// "now" (今日本にいます) and stays.
bool bookAfterDay(const Neighbours &n, qsizetype i)
{
    if (n.surface(i) != u"日本" || !afterTimePrefix(n, i))
        return false;
    if (n.surface(i, 1) == u"屋" && isA(n.at(i, 1), u"名詞,接尾"))
        return true;
    if (n.surface(i, -1) != u"今" && isA(n.at(i, 1), u"助詞"))
        return true;
    return laterInClause(n, i, i + 1, [&](qsizetype k) {
        return n.surface(k) == u"冊" && isA(&n.word(k), u"名詞,接尾,助数詞");
    });
}

// The day (joined with its prefix, the last word of `out`) and the book, or
// the bookshop where 屋 follows, of MeCab's 日本 at `i`; returns the index of
// the last word of `n` taken.
qsizetype appendDayAndBook(const QString &text, const Neighbours &n, qsizetype i, QList<Morpheme> &out)
{
    const Morpheme &word = n.word(i);
    if (std::optional<Morpheme> day = joinedWithPrefix(text, out, u"日", word.location))
        out.back() = *day;
    const bool shop = n.surface(i, 1) == u"屋";
    out.append(readWord(word.location + 1, shop ? 2 : 1, QStringLiteral("名詞,一般"),
                        shop ? QStringLiteral("ほんや") : QStringLiteral("ほん")));
    out.back().dictionaryForm = shop ? QStringLiteral("本屋") : QStringLiteral("本");
    out.back().rule = "bookAfterDay";
    return shop ? i + 1 : i;
}

// The time and the noun of MeCab's word at `i` that runs them together.
void appendRunTogether(const QString &text, const Morpheme &word, const RunTogether &run,
                       QList<Morpheme> &out)
{
    const qsizetype timeLength = qsizetype(run.time.size());
    if (std::optional<Morpheme> joined = joinedWithPrefix(text, out, run.time, word.location)) {
        out.back() = *joined;
    } else {
        out.append(readWord(word.location, timeLength, kanaText(run.timeTag), kanaText(run.timeKana)));
        out.back().dictionaryForm = kanaText(run.time);
        out.back().rule = run.sign;
    }
    out.append(readWord(word.location + timeLength, word.length - timeLength, QStringLiteral("名詞,一般"),
                        kanaText(run.nounKana)));
    out.back().dictionaryForm = kanaText(run.noun);
    out.back().rule = run.sign;
}

// MeCab's suffix at `i` that is one of nounsAfterTimes; none otherwise.
const std::pair<Kana, Kana> *nounAsSuffix(const Neighbours &n, qsizetype i)
{
    const Morpheme *word = n.at(i, 0);
    if (!word || word->length != 1 || !isA(word, u"名詞,接尾") || isA(word, u"名詞,接尾,助数詞"))
        return nullptr;
    const auto found =
        std::find_if(std::begin(nounsAfterTimes), std::end(nounsAfterTimes),
                     [&](const auto &noun) { return n.surface(i) == QStringView(noun.first); });
    return found == std::end(nounsAfterTimes) ? nullptr : &*found;
}

// MeCab's suffix at `i` keeps its reading after the word of time before it:
// 外 after 時間 as the hours of opening or work, "outside the hours", がい
// (営業時間外, 時間外の窓口: 時間 first in its phrase, after a particle or after
// a noun of doing), and 風 after 昔, "-style", ふう (昔風の建物). After a length
// of time (一時間外で, 長い時間外で, 休み時間外で) 外 is "outside".
bool suffixOfTheTime(const Neighbours &n, qsizetype i)
{
    const QStringView time = n.surface(i, -1);
    if (n.surface(i) == u"風")
        return time == u"昔";
    if (n.surface(i) != u"外" || time != u"時間" || isNumberWord(n.at(i, -1)))
        return false;
    const Morpheme *before = n.at(i, -2);
    return !before || isA(before, u"助詞") || isA(before, u"記号") || isA(before, u"名詞,サ変接続");
}

// The reading of MeCab's suffix at `i` after a word of time or a family name.
std::optional<WordReading> nounAfterTime(const Neighbours &n, qsizetype i)
{
    const std::pair<Kana, Kana> *noun = nounAsSuffix(n, i);
    if (!noun || suffixOfTheTime(n, i))
        return std::nullopt;
    // A family name, which MeCab may tag as a place (山口 + 家).
    if (n.surface(i) == u"家" &&
        (isA(n.at(i, -1), u"名詞,固有名詞,人名,姓") || isA(n.at(i, -1), u"名詞,固有名詞,地域,一般")))
        return WordReading(QStringLiteral("け"), "familyName");
    return isTimeWord(n, i, -1) ? std::optional(WordReading(kanaText(noun->second), "nounAfterTime"))
                                : std::nullopt;
}

// 朝 at `i` that MeCab reads as a place (ちょう) before one of its suffixes
// that is a noun after a time (朝店に行った).
bool morningBeforeNoun(const Neighbours &n, qsizetype i)
{
    return n.surface(i) == u"朝" && !isA(n.at(i, 0), u"名詞,副詞可能") && n.at(i, 1) &&
           nounAsSuffix(n, i + 1);
}

// The clause after 今 at `i` tells of what goes on now: its verb goes on (今
// 試合が続いている), is being somewhere (今ライブの会場にいる), comes before ところ
// (今試合が終わったところ), or has just happened, told in a message (今試合が始ま
// ったよ！).
bool goesOnNow(const Neighbours &n, qsizetype i)
{
    const qsizetype verb = clauseVerbAfter(n, i);
    if (verb < 0)
        return false;
    const bool justHappened = n.is(verb, 1, {u"た", u"助動詞"}) && isA(n.at(verb, 2), u"助詞,終助詞");
    return n.names(&n.word(verb), beingThere) || goesOn(n, verb) ||
           n.surface(describedWord(n, verb)) == u"ところ" || justHappened;
}

// 今 at `i` that MeCab reads as the prefix こん before a noun it does not join
// with it is "now", いま, wherever the noun is no period, series or event
// announced before a particle (nowBeforeANoun: 今暇？, 今大丈夫？, 今バイト中！,
// 弟は今中学一年生です, 今バスに乗りました, 今社会は大きく変わっている), and before
// one where it is under way: an activity before 中 (nowByTheNoun: 今試合中で
// す), or, in a clause of what goes on now or of where the speaker is, one of a
// series as the subject or an event before any particle but は
// (nowByTheClause: 今試合が終わったところ, 今ライブの会場にいる, 今イベントに来
// てるよ！, 今ツアーで札幌にいるよ, 今セールで店がすごく混んでるよ). The name of
// the sign that shows it; none where 今 is "this" (今学期は忙しい, 今セールは今週
// 末までです, 今イベントでは地元の野菜を販売します).
const char *nowBeforeNoun(const Neighbours &n, qsizetype i)
{
    if (n.surface(i) != u"今" || !isA(n.at(i, 0), u"接頭詞"))
        return nullptr;
    const qsizetype after = nounEnd(n, i, 1) + 1;
    const bool series = n.startsPhrase(i, 1, periodsAndSeries);
    const bool event = n.startsPhrase(i, 1, eventsAnnounced) && isA(n.at(i, after), u"助詞");
    if (!series && !event)
        return "nowBeforeANoun";
    if (isA(n.at(i, 1), u"名詞,サ変接続") && n.surface(i, 2) == u"中")
        return "nowByTheNoun";
    const bool underWay = n.is(i, after, subjectMark) || (event && !n.is(i, after, topicMarks[0]));
    return underWay && goesOnNow(n, i) ? "nowByTheClause" : nullptr;
}

} // namespace

QList<Morpheme> splitTimesAndWeekdays(const QString &text, QList<Morpheme> words)
{
    const Neighbours n(text, words);
    // Most texts hold none of these: they keep MeCab's list as it is.
    const auto changes = [&](qsizetype i) {
        const WeekdayList list = weekdayListAt(n, i);
        return list.end > i + 1 || list.weekdays || bookAfterDay(n, i) || runTogetherAt(n, i);
    };
    qsizetype unchanged = 0;
    while (unchanged < words.size() && !changes(unchanged))
        ++unchanged;
    if (unchanged == words.size())
        return words;
    QList<Morpheme> out;
    out.reserve(words.size() + 2);
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A list is read whole or not at all (水、火、土 stays).
        if (const WeekdayList list = weekdayListAt(n, i); list.end > i + 1 || list.weekdays) {
            for (; i < list.end; ++i)
                list.weekdays ? appendWeekdays(n, i, out) : out.append(words[i]);
            --i;
        } else if (bookAfterDay(n, i)) {
            i = appendDayAndBook(text, n, i, out);
        } else if (const RunTogether *run = runTogetherAt(n, i)) {
            appendRunTogether(text, words[i], *run, out);
        } else {
            out.append(words[i]);
        }
    }
    return out;
}

std::optional<WordReading> timeReading(const Neighbours &n, qsizetype i)
{
    if (const char *sign = nowBeforeNoun(n, i))
        return WordReading(QStringLiteral("いま"), sign);
    if (morningBeforeNoun(n, i))
        return WordReading(QStringLiteral("あさ"), "morningBeforeNoun");
    return nounAfterTime(n, i);
}

QList<TableWords> timeTables()
{
    return {
        {QStringLiteral("nounsAfterTimes"), Meets::surface,
         wordsOf<std::pair<Kana, Kana>>(nounsAfterTimes, &std::pair<Kana, Kana>::first)},
        {QStringLiteral("timeNouns"), Meets::surface, wordsOf(timeNouns)},
        {QStringLiteral("periodsAndSeries"), Meets::phrase, wordsOf(periodsAndSeries)},
        {QStringLiteral("runTogether"), Meets::surface,
         wordsOf<RunTogether>(runTogether, &RunTogether::word)},
        {QStringLiteral("prefixedTimes"), Meets::surface,
         wordsOf<PrefixedTime>(prefixedTimes, &PrefixedTime::prefix)},
        {QStringLiteral("weekdaySeparators"), Meets::surface, wordsOf(weekdaySeparators)},
    };
}

} // namespace tanviro
