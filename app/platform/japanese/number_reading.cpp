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
std::optional<int> numberValue(QStringView numerals)
{
    const bool digitByDigit = numerals.contains(u'〇');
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
        }
        digits = -1;
        lastUnit = unit;
    }
    if (lastUnit && digits >= *lastUnit)
        return std::nullopt;
    const int value = total + section + std::max(digits, 0);
    if (value < 1 || value > largestNumber)
        return std::nullopt;
    return value;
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

// The reading of a number and the counter MeCab read after it.
QString readingWithCounter(int number, QStringView counter, const Morpheme &counterWord, bool afterMonth)
{
    if (counter == u"日" && number == 1 && afterMonth)
        return QStringLiteral("ついたち");
    return countedReading(number, counter)
        .value_or(numberReading(number) + hiragana(counterWord.reading.value_or(counter.toString())));
}

bool isCounter(const Morpheme &word, QStringView surface)
{
    // MeCab tags 月 and つ after figures as other words (月 read つき, つ an auxiliary verb).
    return word.partOfSpeech == u"名詞,接尾,助数詞" || isKnownCounter(surface);
}

} // namespace

QList<Morpheme> joinNumbersAndCounters(const QString &text, const QList<Morpheme> &words)
{
    const auto surface = [&](qsizetype i) {
        return QStringView(text).mid(words[i].location, words[i].length);
    };
    const auto follows = [&](qsizetype i) {
        return i < words.size() && words[i].location == words[i - 1].location + words[i - 1].length;
    };
    QList<Morpheme> out;
    out.reserve(words.size());
    for (qsizetype i = 0; i < words.size();) {
        if (!isNumeral(surface(i))) {
            out.append(words[i++]);
            continue;
        }
        // The run of numerals, a comma between figures included.
        qsizetype end = i + 1;
        while (follows(end) &&
               (isNumeral(surface(end)) || (surface(end).size() == 1 && isSeparator(surface(end)[0]) &&
                                            follows(end + 1) && isNumeral(surface(end + 1)))))
            ++end;
        const qsizetype begin = words[i].location;
        const QStringView numerals =
            QStringView(text).mid(begin, words[end - 1].location + words[end - 1].length - begin);
        const std::optional<int> number = numberValue(numerals);
        const bool counted = number && follows(end) && isCounter(words[end], surface(end));
        if (!number || (!counted && end - i == 1 && words[i].reading)) {
            // No number, or one word MeCab already reads.
            while (i < end)
                out.append(words[i++]);
            continue;
        }
        Morpheme word;
        word.location = begin;
        word.partOfSpeech = QStringLiteral("名詞,数");
        QString reading;
        if (counted) {
            const bool afterMonth =
                !out.isEmpty() &&
                QStringView(text).mid(out.back().location, out.back().length).endsWith(u'月');
            reading = readingWithCounter(*number, surface(end), words[end], afterMonth);
            ++end;
        } else {
            reading = numberReading(*number);
        }
        word.length = words[end - 1].location + words[end - 1].length - begin;
        word.dictionaryForm = text.mid(begin, word.length);
        word.reading = katakana(reading);
        word.pronunciation = spokenForm(*word.reading);
        out.append(word);
        i = end;
    }
    return out;
}

} // namespace tanviro
