#include "number_reading.h"

#include "counter_readings.h"
#include "kana_tables.h"
#include "neighbours.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace tanviro {
namespace {

// The value of a digit (ASCII, full-width or kanji), or -1.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'０' && u <= u'９')
        return u - u'０';
    switch (u) {
    case u'〇':
        return 0;
    case u'一':
        return 1;
    case u'二':
        return 2;
    case u'三':
        return 3;
    case u'四':
        return 4;
    case u'五':
        return 5;
    case u'六':
        return 6;
    case u'七':
        return 7;
    case u'八':
        return 8;
    case u'九':
        return 9;
    default:
        return -1;
    }
}

bool isKanjiDigit(QChar c)
{
    return Kana(u"〇一二三四五六七八九").find(c.unicode()) != Kana::npos;
}

bool isFigure(QChar c)
{
    return digitValue(c) >= 0 && !isKanjiDigit(c);
}

bool allFigures(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isFigure);
}

// The value of a unit: 十, 百 and 千 within a group of four places, 万 and 億
// above them; 0 for any other character.
qint64 unitValue(QChar c)
{
    switch (c.unicode()) {
    case u'十':
        return 10;
    case u'百':
        return 100;
    case u'千':
        return 1000;
    case u'万':
        return 10'000;
    case u'億':
        return 100'000'000;
    default:
        return 0;
    }
}

bool isSeparator(QChar c)
{
    return c == u',' || c == u'，';
}

bool isDecimalPoint(QChar c)
{
    return c == u'.' || c == u'．';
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

// The number `numerals` write, when it is one from 1 to 9999億9999万9999:
// kanji with their units (二千十二, 三万五千, 一億), figures (2012, １２, 12,000),
// both mixed (3万, 10万5000), or kanji digit by digit with a zero among them
// (二〇二四) or where `digitByDigit` says they are so written (一九九九 of a year).
std::optional<WrittenNumber> numberValue(QStringView numerals, bool digitByDigit = false)
{
    digitByDigit = digitByDigit || numerals.contains(u'〇');
    WrittenNumber number;
    qint64 total = 0;                // the groups before 万 and 億
    qint64 group = 0;                // the group being read, by its units (十, 百, 千)
    qint64 digits = -1;              // the digits since the last unit; -1: none
    std::optional<qint64> lastUnit;  // 十, 百 and 千 fall from left to right in a group
    std::optional<qint64> lastGroup; // and so do 億 and 万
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
            digits = std::max<qint64>(digits, 0) * 10 + digit;
            if (digits > WrittenNumber::largest)
                return std::nullopt;
            continue;
        }
        const qint64 unit = unitValue(c);
        if (unit >= 10'000) {
            // 1 to 9999 before 万 or 億 (none for 1), never 0 nor a second of the same.
            const qint64 before = group + std::max<qint64>(digits, 0);
            if ((lastGroup && unit >= *lastGroup) || digits == 0 || before > 9999 ||
                (before == 0 && lastGroup))
                return std::nullopt;
            total += std::max<qint64>(before, 1) * unit;
            group = 0;
            lastUnit.reset();
            lastGroup = unit;
        } else {
            // One digit before 十, 百 or 千 (none for 1), each unit below the last.
            if ((lastUnit && unit >= *lastUnit) || digits == 0 || digits > 9)
                return std::nullopt;
            group += std::max<qint64>(digits, 1) * unit;
            number.oneThousand = number.oneThousand || (unit == 1000 && digits == 1);
            lastUnit = unit;
        }
        digits = -1;
    }
    if ((lastUnit && digits >= *lastUnit) || (lastGroup && group + digits > 9999))
        return std::nullopt;
    number.value = total + group + std::max<qint64>(digits, 0);
    if (number.value < 1 || number.value > WrittenNumber::largest)
        return std::nullopt;
    return number;
}

// A month's name, or a word of a month (今月, 毎月), as opposed to a length
// of months (3か月).
bool namesAMonth(QStringView word)
{
    constexpr Kana lengths[] = {u"か月", u"ヶ月", u"ヵ月", u"カ月", u"ケ月"};
    return word.size() > 1 && word.endsWith(u'月') && !endsInOneOf(lengths, word);
}

// Nouns after 何 that ask what kind, not how many: 何色 なにいろ, 何味 なにあじ
// (MeCab: なに しょく, なに み), with the name of the sign of each.
struct WhatKind
{
    Kana noun;
    Kana kana;
    const char *sign;
};
constexpr WhatKind whatKinds[] = {{u"色", u"なにいろ", "whatColour"}, {u"味", u"なにあじ", "whatFlavour"}};

// After 一日 that these words follow, it counts a day even after a month (1日あたり).
constexpr Kana dayCountedBefore[] = {u"間", u"中", u"目", u"おき", u"あたり"};

// Before these words, 一日 right after a word of a month that names no month
// by its number counts a day too (先月一日も休まなかった, 先月一日しか休めなかった,
// 先月一日ぐらい休んだ, 来月一日ほど休みます), but before ぐらい and に (先月一日ぐら
// いに届いた) and after a month's name (四月一日も休みです) it is the first day.
constexpr Kana dayCountedOnly[] = {u"も", u"しか", u"ぐらい", u"くらい", u"ほど"};

// The counters of a length that 中 after one of them spans whole: 一日中
// いちにちじゅう, 一晩中 ひとばんじゅう.
constexpr Kana wholeSpans[] = {u"日", u"晩", u"年", u"週間"};

// Counters whose rough counts are two words each (ふたつみっつ).
constexpr Kana countedApart[] = {u"つ"};

// The reading of a number and the counter MeCab read after it by the rule's
// table; none for a counter the table does not know.
std::optional<QString> tableReading(const WrittenNumber &number, QStringView counter,
                                    const Morpheme &counterWord, bool dateOfMonth)
{
    if (counter == u"日" && number.value == 1 && dateOfMonth && !number.asksHowMany)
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

// MeCab's words of a text and the run of numerals starting at one of them.
// Not to be copied or moved: its view holds its own words.
class Runs
{
public:
    Runs(const QString &text, QList<Morpheme> words) : m_words(std::move(words)), m_view(text, m_words) {}
    Runs(const Runs &) = delete;
    Runs &operator=(const Runs &) = delete;

    qsizetype size() const { return m_words.size(); }
    const Morpheme &operator[](qsizetype i) const { return m_words[i]; }
    QStringView surface(qsizetype i) const { return m_view.surface(i); }
    bool follows(qsizetype i) const { return m_view.follows(i); }
    QStringView span(qsizetype begin, qsizetype end) const { return m_view.span(begin, end); }
    QChar at(qsizetype position) const { return m_view.character(position); }

    // The most words a number is written in (一億二千三百四十五万六千七百八十九,
    // 1,234,567,890 and more): a longer run of numerals is no one number, and
    // looking no further keeps a text of digits written over and over linear.
    static constexpr qsizetype longestNumber = 40;

    // The end of the run of numerals from `i`, a comma between figures
    // included; after 何 only units (何百, 何千, 何万). At most longestNumber
    // words.
    qsizetype numeralsEnd(qsizetype i, bool asks) const
    {
        qsizetype end = i + 1;
        while (end - i < longestNumber && follows(end) &&
               (asks ? std::all_of(surface(end).begin(), surface(end).end(), unitValue)
                     : isNumeral(surface(end)) || (surface(end).size() == 1 && isSeparator(surface(end)[0]) &&
                                                   follows(end + 1) && isNumeral(surface(end + 1)))))
            ++end;
        return end;
    }

    // The end of the figures after a decimal point at `end`, when the run of
    // figures from `begin` to it and they write a decimal (1.5, １．５); not in
    // a row of points (2024.4.1, 1.2.3).
    std::optional<qsizetype> fractionEnd(qsizetype begin, qsizetype end) const
    {
        const QStringView whole = span(begin, end);
        if (!follows(end) || surface(end).size() != 1 || !isDecimalPoint(surface(end)[0]) ||
            !follows(end + 1) || !allFigures(surface(end + 1)) ||
            !std::all_of(whole.begin(), whole.end(), [](QChar c) { return isFigure(c) || isSeparator(c); }))
            return std::nullopt;
        qsizetype last = end + 1;
        while (follows(last + 1) && allFigures(surface(last + 1)))
            ++last;
        const qsizetype after = m_words[last].location + m_words[last].length;
        if (isDecimalPoint(at(m_words[begin].location - 1)) ||
            (isDecimalPoint(at(after)) && isFigure(at(after + 1))))
            return std::nullopt;
        return last + 1;
    }

    // Two one-digit numbers in a row from `i`, the second one more than the
    // first, apart by 、 or ・ (kanji also side by side: 二三日), and a counter
    // after them: a rough count. The index of the second; none otherwise.
    std::optional<qsizetype> secondOfTwo(qsizetype i) const
    {
        const auto digitOf = [&](qsizetype k) {
            return follows(k) || k == i ? (surface(k).size() == 1 ? digitValue(surface(k)[0]) : -1) : -1;
        };
        qsizetype second = i + 1;
        if (follows(second) && (surface(second) == u"、" || surface(second) == u"・"))
            ++second;
        else if (!isKanjiDigit(surface(i)[0]))
            return std::nullopt;
        const int first = digitOf(i);
        if (first < 1 || first > 8 || digitOf(second) != first + 1 || !follows(second + 1) ||
            !isCounter(m_words[second + 1], surface(second + 1)) || listed(countedApart, surface(second + 1)))
            return std::nullopt;
        return second;
    }

    // The sign of the first word from `begin` to `end` (not included) that a
    // rule before this one read (a split: 何分 of a question, 十分 of minutes);
    // none where MeCab read them all.
    const char *earlierSign(qsizetype begin, qsizetype end) const
    {
        for (qsizetype k = begin; k < end; ++k) {
            if (m_words[k].rule)
                return m_words[k].rule;
        }
        return nullptr;
    }

    // 中 after the word `i` (not before に, "within") spans it whole; read じゅう.
    void spanWhole(qsizetype i)
    {
        if (!follows(i) || surface(i) != u"中" || (follows(i + 1) && surface(i + 1) == u"に"))
            return;
        const Morpheme &word = m_words[i];
        Morpheme whole = readWord(word.location, word.length, word.partOfSpeech, QStringLiteral("じゅう"));
        whole.dictionaryForm = word.dictionaryForm;
        whole.rule = "spanWhole";
        m_words[i] = whole;
    }

private:
    QList<Morpheme> m_words;
    Neighbours m_view;
};

// Three or four kanji digits side by side from `i` to `end`, with no unit
// among them, before 年: a year written digit by digit (一九九九年, 七九四年),
// one number; two may be a rough count (二三年 にさんねん), and other strings of
// kanji digits (a phone number) stay as MeCab reads them.
bool yearDigitByDigit(const Runs &words, qsizetype i, qsizetype end)
{
    const QStringView numerals = words.span(i, end);
    return numerals.size() >= 3 && numerals.size() <= 4 && numerals[0] != u'〇' &&
           std::all_of(numerals.begin(), numerals.end(), isKanjiDigit) && words.follows(end) &&
           words.surface(end).startsWith(u'年');
}

// Letters after a number that give a size, not a unit (3Lサイズ, MサイズのL).
bool namesASize(const Runs &words, qsizetype counter)
{
    const QStringView surface = words.surface(counter);
    const auto latin = [](QChar c) {
        const char16_t u = c.toCaseFolded().unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'ａ' && u <= u'ｚ');
    };
    return !surface.isEmpty() && std::all_of(surface.begin(), surface.end(), latin) &&
           words.follows(counter + 1) && words.surface(counter + 1) == u"サイズ";
}

// The reading of a number and the counter at `counter`, which the table reads
// (or MeCab, after the number's reading, for a counter the table does not
// know); none when the word there is no counter.
std::optional<QString> withCounter(const Runs &words, const WrittenNumber &number, qsizetype counter,
                                   bool dateOfMonth)
{
    if (!words.follows(counter) || namesASize(words, counter))
        return std::nullopt;
    const QStringView surface = words.surface(counter);
    std::optional<QString> reading = tableReading(number, surface, words[counter], dateOfMonth);
    if (!reading && !number.asksHowMany && isCounter(words[counter], surface))
        reading = numberReading(number) + hiragana(words[counter].reading.value_or(surface.toString()));
    return reading;
}

// One figure and 分 right after degrees: a temperature's tenths, read ぶ
// (三十七度四分 …どよんぶ); minutes of arc have two figures (三十五度四十分).
std::optional<QString> tenthsOfDegree(const Runs &words, const WrittenNumber &number, qsizetype i,
                                      qsizetype end, QStringView before)
{
    if (end != i + 1 || words.surface(i).size() != 1 || number.value > 9 || number.asksHowMany ||
        !before.endsWith(u'度') || !words.follows(i) || !words.follows(end) || words.surface(end) != u"分")
        return std::nullopt;
    return numberReading(number) + QStringLiteral("ぶ");
}

// A counter's own reading after a number that does not change it (1.5倍
// いってんごばい, 0時 ぜろじ), when the word at `end` is one, which `end` then passes.
QString plainCounter(const Runs &words, qsizetype &end)
{
    if (!words.follows(end) || !isCounter(words[end], words.surface(end)))
        return QString();
    const QStringView surface = words.surface(end++);
    return counterKana(surface).value_or(hiragana(words[end - 1].reading.value_or(surface.toString())));
}

// 万 or 億 right after a decimal, which counts in it (1.5万 いってんごまん, 2.5億
// にてんごおく), read with the counter after it as after 一万 or 一億 (1.5万本
// いってんごまんぼん, 2.5億円 にてんごおくえん); `end` passes what it read. Empty
// where no such unit follows.
QString decimalUnit(const Runs &words, qsizetype &end)
{
    const QStringView surface = words.follows(end) ? words.surface(end) : QStringView();
    if (surface.size() != 1 || unitValue(surface[0]) < 10'000)
        return QString();
    const WrittenNumber unit{.value = unitValue(surface[0])};
    // The unit's reading after 一 (いちまん), whose いち the decimal stands for.
    const qsizetype one = numberReading({.value = 1}).size();
    ++end;
    if (const std::optional<QString> counted = withCounter(words, unit, end, false)) {
        ++end;
        return counted->mid(one);
    }
    return numberReading(unit).mid(one);
}

// A decimal from `i`, whose whole part ends at `end`, read with the unit and
// the counter after it; `end` becomes the end of what it read.
std::optional<QString> readDecimal(const Runs &words, qsizetype i, qsizetype &end)
{
    const std::optional<qsizetype> fraction = words.fractionEnd(i, end);
    if (!fraction)
        return std::nullopt;
    const QStringView whole = words.span(i, end);
    const std::optional<WrittenNumber> number =
        std::all_of(whole.begin(), whole.end(), [](QChar c) { return digitValue(c) == 0; })
            ? std::optional(WrittenNumber{})
            : numberValue(whole);
    if (!number)
        return std::nullopt;
    const QString reading = decimalReading(*number, words.span(end + 1, *fraction));
    end = *fraction;
    if (QString unit = decimalUnit(words, end); !unit.isEmpty())
        return reading + unit;
    return reading + plainCounter(words, end);
}

} // namespace

QList<Morpheme> joinNumbersAndCounters(const QString &text, QList<Morpheme> mecabWords)
{
    // A text with no numeral and no 何 keeps MeCab's list as it is.
    const bool counts = std::any_of(mecabWords.cbegin(), mecabWords.cend(), [&](const Morpheme &word) {
        const QChar first = text[word.location];
        return first == u'何' || digitValue(first) >= 0 || unitValue(first) > 0;
    });
    if (!counts)
        return mecabWords;
    Runs words(text, std::move(mecabWords));
    QList<Morpheme> out;
    out.reserve(words.size());
    // The last word written but `back`, as the text writes it.
    const auto written = [&](qsizetype back) {
        return out.size() > back ? QStringView(text).mid(out[out.size() - 1 - back].location,
                                                         out[out.size() - 1 - back].length)
                                 : QStringView();
    };
    for (qsizetype i = 0; i < words.size();) {
        const bool asks = words.surface(i) == u"何";
        const auto what = std::find_if(std::begin(whatKinds), std::end(whatKinds), [&](const WhatKind &kind) {
            return asks && words.follows(i + 1) && words.surface(i + 1) == QStringView(kind.noun);
        });
        if (what != std::end(whatKinds)) {
            out.append(readWord(words[i].location, 2, QStringLiteral("名詞,一般"), kanaText(what->kana)));
            out.back().dictionaryForm = QStringLiteral("何") + kanaText(what->noun);
            out.back().rule = what->sign;
            i += 2;
            continue;
        }
        if (!asks && !isNumeral(words.surface(i))) {
            out.append(words[i++]);
            continue;
        }
        qsizetype end = words.numeralsEnd(i, asks);
        std::optional<QString> reading;
        const char *sign = "numberAndCounter";
        // After a month two numbers are two days (5月2、3日), not a rough count.
        const bool afterMonth = namesAMonth(written(0));
        if (const std::optional<qsizetype> second =
                asks || afterMonth ? std::nullopt : words.secondOfTwo(i)) {
            // A rough count: the first number, then the second with the counter.
            const int first = digitValue(words.surface(i)[0]);
            reading = withCounter(words, {.value = first + 1, .secondOfTwo = true}, *second + 1, false);
            if (reading) {
                reading = numberReading({.value = first}) + *reading;
                end = *second + 2;
                sign = "roughCount";
            }
        }
        if (!reading && !asks && (reading = readDecimal(words, i, end)))
            sign = "decimal";
        QString numerals = words.span(i, end).toString();
        if (asks)
            numerals[0] = u'三'; // 何 stands where 三 would
        std::optional<WrittenNumber> number =
            reading ? std::nullopt : numberValue(numerals, !asks && yearDigitByDigit(words, i, end));
        // A run MeCab reads in pieces that makes no number: each piece on its own.
        if (!reading && !number && end - i > 1 && !asks && !allFigures(numerals)) {
            end = i + 1;
            numerals = words.span(i, end).toString();
            number = numberValue(numerals);
        }
        if (number) {
            number->asksHowMany = asks;
            // 一日 after a month (4月1日, 今月の1日) is its first day, unless a
            // word of counting follows (1日あたり; after a month named by no
            // number also も, しか or ぐらい: 先月一日も).
            const bool counted = words.follows(end + 1) && listed(dayCountedBefore, words.surface(end + 1));
            const bool countedOnly = afterMonth && !isKanjiDigit(written(0)[0]) && !isFigure(written(0)[0]) &&
                                     words.follows(end + 1) &&
                                     listed(dayCountedOnly, words.surface(end + 1)) &&
                                     !(words.follows(end + 2) && words.surface(end + 2) == u"に");
            const bool dateOfMonth =
                (afterMonth || (written(0) == u"の" && namesAMonth(written(1)))) && !counted && !countedOnly;
            reading = isNumberWord(out.isEmpty() ? nullptr : &out.back())
                          ? tenthsOfDegree(words, *number, i, end, written(0))
                          : std::nullopt;
            if (reading)
                sign = "tenthsOfDegree";
            else if ((reading = withCounter(words, *number, end, dateOfMonth)) && dateOfMonth &&
                     reading->startsWith(u"ついたち"))
                sign = "dateOfMonth";
            if (reading) {
                if (number->value == 1 && !asks && listed(wholeSpans, words.surface(end)))
                    words.spanWhole(end + 1);
                ++end;
            } else if (end - i > 1 || !words[i].reading) {
                // Without a counter, one word MeCab already reads stays as it is (何も, 十分).
                reading = numberReading(*number);
            }
        } else if (!reading && !asks && allFigures(numerals)) {
            // Figures past the largest number, or 0, digit by digit.
            reading = digitsReading(numerals) + plainCounter(words, end);
            sign = "digitByDigit";
        }
        if (!reading) {
            while (i < end)
                out.append(words[i++]);
            continue;
        }
        const QStringView surface = words.span(i, end);
        out.append(readWord(words[i].location, surface.size(), QStringLiteral("名詞,数"), *reading));
        out.back().dictionaryForm = surface.toString();
        // A number and counter that a rule before this one split out keep
        // that rule's sign: it read them.
        const char *earlier = words.earlierSign(i, end);
        out.back().rule = earlier ? earlier : sign;
        i = end;
    }
    return out;
}

} // namespace tanviro
