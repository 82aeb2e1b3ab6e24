#include "number_reading.h"

#include "counter_readings.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tanviro {
namespace {

using Kana = std::u16string_view;

constexpr int largestNumber = 99'999;

// The value of a digit (ASCII, full-width or kanji), or -1.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'０' && u <= u'９')
        return u - u'０';
    const auto at = Kana(u"〇一二三四五六七八九").find(u);
    return at == Kana::npos ? -1 : int(at);
}

bool isKanjiDigit(QChar c)
{
    return Kana(u"〇一二三四五六七八九").find(c.unicode()) != Kana::npos;
}

bool isFigure(QChar c)
{
    return digitValue(c) >= 0 && !isKanjiDigit(c);
}

int unitValue(QChar c)
{
    switch (c.unicode()) {
    case u'十':
        return 10;
    case u'百':
        return 100;
    case u'千':
        return 1000;
    case u'万':
        return 10000;
    default:
        return 0;
    }
}

bool isSeparator(QChar c)
{
    return c == u',' || c == u'，';
}

bool isNumeral(QStringView surface)
{
    return !surface.isEmpty() && std::all_of(surface.begin(), surface.end(),
                                             [](QChar c) { return digitValue(c) >= 0 || unitValue(c) > 0; });
}

// A comma between thousands: a figure before it and exactly three after it.
bool separatesThousands(QStringView numerals, qsizetype at)
{
    const QStringView group = numerals.mid(at + 1, 3);
    return at > 0 && isFigure(numerals[at - 1]) && group.size() == 3 &&
           std::all_of(group.begin(), group.end(), isFigure) &&
           (at + 4 >= numerals.size() || !isFigure(numerals[at + 4]));
}

// The number `numerals` write, when it is one from 1 to 99,999: kanji with
// their units (二千十二, 三万五千), figures (2012, １２, 12,000), both mixed (3万),
// or kanji digit by digit with a zero among them (二〇二四).
std::optional<WrittenNumber> numberValue(QStringView numerals)
{
    const bool digitByDigit = numerals.contains(u'〇');
    WrittenNumber number;
    int total = 0;               // ten thousands
    int section = 0;             // the units since (十, 百, 千)
    int digits = -1;             // the digits since the last unit; -1: none
    std::optional<int> lastUnit; // units fall from left to right
    for (qsizetype i = 0; i < numerals.size(); ++i) {
        const QChar c = numerals[i];
        if (isSeparator(c)) {
            if (!separatesThousands(numerals, i))
                return std::nullopt;
            continue;
        }
        if (const int digit = digitValue(c); digit >= 0) {
            if (isKanjiDigit(c) && i > 0 && isKanjiDigit(numerals[i - 1]) && !digitByDigit)
                return std::nullopt; // 一二三 is no number
            digits = std::max(digits, 0) * 10 + digit;
            if (digits > largestNumber)
                return std::nullopt;
            continue;
        }
        const int unit = unitValue(c);
        if (unit == 10000) {
            const int before = section + std::max(digits, 0);
            if (total > 0 || digits == 0 || before > largestNumber / 10000)
                return std::nullopt;
            total = std::max(before, 1) * 10000;
            section = 0;
        } else {
            // One digit before 十, 百 or 千 (none for 1), each unit below the last.
            if ((lastUnit && unit >= *lastUnit) || digits == 0 || digits > 9)
                return std::nullopt;
            section += std::max(digits, 1) * unit;
            number.oneThousand = number.oneThousand || (unit == 1000 && digits == 1);
        }
        digits = -1;
        lastUnit = unit;
    }
    if (lastUnit && digits >= *lastUnit)
        return std::nullopt;
    number.value = total + section + std::max(digits, 0);
    if (number.value < 1 || number.value > largestNumber)
        return std::nullopt;
    return number;
}

// Katakana as MeCab spells a pronunciation: a vowel that lengthens the one
// before it is ー (ジュウ ジュー, トオカ トーカ).
QString spokenForm(QString reading)
{
    constexpr Kana uRow = u"ウクグスズツヅヌフブプムユュル";
    constexpr Kana oRow = u"オコゴソゾトドノホボポモヨョロ";
    for (qsizetype i = 1; i < reading.size(); ++i) {
        const char16_t before = reading[i - 1].unicode();
        const bool afterO = oRow.find(before) != Kana::npos;
        if ((reading[i] == u'ウ' && (afterO || uRow.find(before) != Kana::npos)) ||
            (reading[i] == u'オ' && afterO))
            reading[i] = u'ー';
    }
    return reading;
}

// The reading of a number and the counter MeCab read after it by the rule's
// table; none for a counter the table does not know.
std::optional<QString> tableReading(const WrittenNumber &number, QStringView counter,
                                    const Morpheme &counterWord, bool afterMonth)
{
    if (counter == u"日" && number.value == 1 && afterMonth && !number.asksHowMany)
        return QStringLiteral("ついたち");
    if (counter == u"つ" && number.asksHowMany)
        return std::nullopt; // いくつ asks how many things
    if (std::optional<QString> reading = countedReading(number, counter))
        return reading;
    // A counter MeCab joined with what follows it (時半 じはん, 年生 ねんせい): the
    // counter as the table reads it, then the rest as MeCab does.
    if (counterWord.partOfSpeech != u"名詞,接尾,助数詞")
        return std::nullopt;
    const QString kana = hiragana(counterWord.reading.value_or(QString()));
    for (qsizetype length = counter.size() - 1; length > 0; --length) {
        const std::optional<QString> own = counterKana(counter.first(length));
        if (own && kana.startsWith(*own))
            return countedReading(number, counter.first(length)).value() + kana.mid(own->size());
    }
    return std::nullopt;
}

bool isCounter(const Morpheme &word, QStringView surface)
{
    // MeCab tags 月 and つ after figures as other words (月 read つき, つ an auxiliary verb).
    return word.partOfSpeech == u"名詞,接尾,助数詞" || counterKana(surface);
}

// A word of the text, read in katakana.
Morpheme wordOf(qsizetype location, qsizetype length, const QString &partOfSpeech, const QString &reading)
{
    Morpheme word;
    word.location = location;
    word.length = length;
    word.partOfSpeech = partOfSpeech;
    word.reading = katakana(reading);
    word.pronunciation = spokenForm(*word.reading);
    return word;
}

// Words MeCab reads whole that the text means as a number (or 何) and a
// counter, split into the two for the rule to read: 何時 (いつ) and 何分
// (なにぶん) as なんじ and なんぷん, except 何時 before か or までも; 十分 (じゅうぶん)
// before 後, 前, おき, ぐらい, くらい or ほど, as ten minutes.
QList<Morpheme> splitCountedWords(const QString &text, const QList<Morpheme> &words)
{
    const auto surface = [&](qsizetype i) {
        return i < words.size() ? QStringView(text).mid(words[i].location, words[i].length) : QStringView();
    };
    const auto followedBy = [&](qsizetype i, QStringView next) {
        return i + 1 < words.size() && words[i + 1].location == words[i].location + words[i].length &&
               surface(i + 1) == next;
    };
    constexpr std::u16string_view minutesBefore[] = {u"後", u"前", u"おき", u"ぐらい", u"くらい", u"ほど"};
    QList<Morpheme> out;
    out.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Morpheme &word = words[i];
        const bool askedTime = surface(i) == u"何時" && !followedBy(i, u"か") &&
                               !(followedBy(i, u"まで") && followedBy(i + 1, u"も"));
        const bool tenMinutes = surface(i) == u"十分" &&
                                std::any_of(std::begin(minutesBefore), std::end(minutesBefore),
                                            [&](std::u16string_view next) { return followedBy(i, next); });
        if (!askedTime && surface(i) != u"何分" && !tenMinutes) {
            out.append(word);
            continue;
        }
        const bool minutes = surface(i).endsWith(u'分');
        out.append(wordOf(word.location, 1, QStringLiteral("名詞,数"),
                          tenMinutes ? QStringLiteral("じゅう") : QStringLiteral("なん")));
        out.append(wordOf(word.location + 1, 1, QStringLiteral("名詞,接尾,助数詞"),
                          minutes ? QStringLiteral("ふん") : QStringLiteral("じ")));
    }
    return out;
}

} // namespace

QList<Morpheme> joinNumbersAndCounters(const QString &text, const QList<Morpheme> &mecabWords)
{
    const QList<Morpheme> words = splitCountedWords(text, mecabWords);
    const auto surface = [&](qsizetype i) {
        return QStringView(text).mid(words[i].location, words[i].length);
    };
    const auto follows = [&](qsizetype i) {
        return i < words.size() && words[i].location == words[i - 1].location + words[i - 1].length;
    };
    QList<Morpheme> out;
    out.reserve(words.size());
    for (qsizetype i = 0; i < words.size();) {
        const bool asks = surface(i) == u"何";
        if (asks && follows(i + 1) && surface(i + 1) == u"色") {
            out.append(wordOf(words[i].location, 2, QStringLiteral("名詞,一般"), QStringLiteral("なにいろ")));
            out.back().dictionaryForm = QStringLiteral("何色");
            i += 2;
            continue;
        }
        if (!asks && !isNumeral(surface(i))) {
            out.append(words[i++]);
            continue;
        }
        // The run of numerals, a comma between figures included; after 何 only
        // units (何百, 何千, 何万).
        qsizetype end = i + 1;
        while (follows(end) &&
               (asks ? std::all_of(surface(end).begin(), surface(end).end(), unitValue)
                     : isNumeral(surface(end)) || (surface(end).size() == 1 && isSeparator(surface(end)[0]) &&
                                                   follows(end + 1) && isNumeral(surface(end + 1)))))
            ++end;
        const qsizetype begin = words[i].location;
        QString numerals = text.mid(begin, words[end - 1].location + words[end - 1].length - begin);
        if (asks)
            numerals[0] = u'三'; // 何 stands where 三 would
        std::optional<WrittenNumber> number = numberValue(numerals);
        if (number)
            number->asksHowMany = asks;
        std::optional<QString> reading;
        if (number && follows(end)) {
            const bool afterMonth =
                !out.isEmpty() &&
                QStringView(text).mid(out.back().location, out.back().length).endsWith(u'月');
            reading = tableReading(*number, surface(end), words[end], afterMonth);
            // A counter the table does not know keeps its own reading after a number's.
            if (!reading && !asks && isCounter(words[end], surface(end)))
                reading =
                    numberReading(*number) + hiragana(words[end].reading.value_or(surface(end).toString()));
            if (reading)
                ++end;
        }
        // Without a counter, one word MeCab already reads stays as it is (何も, 十分).
        if (!reading && number && (end - i > 1 || !words[i].reading))
            reading = numberReading(*number);
        if (!reading) {
            while (i < end)
                out.append(words[i++]);
            continue;
        }
        const qsizetype length = words[end - 1].location + words[end - 1].length - begin;
        out.append(wordOf(begin, length, QStringLiteral("名詞,数"), *reading));
        out.back().dictionaryForm = text.mid(begin, length);
        i = end;
    }
    return out;
}

} // namespace tanviro
