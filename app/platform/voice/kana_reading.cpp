/*
 * Produces and compares kana on top of the morphemes that readMorphemes() finds. readKana()
 * prefers pronunciations, for speaking, while readingInText() and sayableAs() join dictionary
 * readings: the first for a span that must fall on word borders, the second for a word read on its
 * own. soundsAlike() brings both sides to katakana with long vowels as ー, and sayableAs() uses it
 * to decide whether the word can stay as written.
 */
#include "kana_reading.h"

#include "platform/japanese/morphemes.h"

#include <algorithm>
#include <string_view>

namespace tanviro {
namespace {

// The vowel (ア イ ウ エ オ) a katakana letter ends in; none for ン, ッ, ー and
// any other character.
QChar vowelOf(QChar letter)
{
    constexpr std::u16string_view rows[] = {
        u"アァカガサザタダナハバパマヤャラワヮ", u"イィキギシジチヂニヒビピミリ",
        u"ウゥクグスズツヅヌフブプムユュルヴ",   u"エェケゲセゼテデネヘベペメレ",
        u"オォコゴソゾトドノホボポモヨョロヲ",
    };
    constexpr std::u16string_view vowels = u"アイウエオ";
    // rows and vowels share one order, so the row holding the letter picks its vowel: コ is in the
    // fifth row, which gives オ.
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        if (rows[row].find(letter.unicode()) != std::u16string_view::npos)
            return QChar(vowels[row]);
    }
    return {};
}

// A kana text with every long vowel written ー, in katakana.
QString longVowelsMarked(const QString &kana)
{
    QString out = katakana(kana);
    QChar before; // the vowel of the letter before, a long mark carrying it on
    for (QChar &letter : out) {
        const QChar vowel = vowelOf(letter);
        // センセイ becomes センセー, as イ follows the エ sound of セ. A long mark leaves before unchanged,
        // so オオオ becomes オーー, while ン clears it.
        const bool lengthens =
            !before.isNull() &&
            std::u16string_view(u"アイウエオ").find(letter.unicode()) != std::u16string_view::npos &&
            (letter == before || (letter == u'ウ' && (before == u'オ' || before == u'ウ')) ||
             (letter == u'イ' && before == u'エ'));
        if (lengthens)
            letter = u'ー';
        else if (letter != u'ー')
            before = vowel;
    }
    return out;
}

bool isKana(QChar c)
{
    return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

} // namespace

QList<KanaToken> readKana(const QString &text)
{
    if (text.isEmpty())
        return {};
    const std::optional<QList<Morpheme>> words = readMorphemes(text);
    if (!words || words->isEmpty())
        return {{text, 0, text.size()}};
    QList<KanaToken> tokens;
    tokens.reserve(words->size());
    for (const Morpheme &word : *words) {
        const QString kana =
            word.pronunciation.value_or(word.reading.value_or(text.mid(word.location, word.length)));
        tokens.append({kana, word.location, word.length});
    }
    return tokens;
}

std::optional<QString> readingInText(const QString &text, qsizetype location, qsizetype length)
{
    const std::optional<QList<Morpheme>> words = readMorphemes(text);
    if (!words || length <= 0)
        return std::nullopt;
    QString reading;
    qsizetype at = location;
    for (const Morpheme &word : *words) {
        if (word.location + word.length <= location)
            continue;
        // Words must follow one another without a gap, at being where the next has to start. For
        // words covering 0 to 2 and 2 to 3, asking for location 0 and length 1 moves at to 2, past
        // the end at 1, so the result is none.
        if (word.location != at || !word.reading)
            return std::nullopt;
        reading += hiragana(*word.reading);
        at += word.length;
        if (at >= location + length)
            break;
    }
    return at == location + length ? std::optional(reading) : std::nullopt;
}

bool soundsAlike(const QString &a, const QString &b)
{
    return longVowelsMarked(a) == longVowelsMarked(b);
}

QString sayableAs(const QString &word, const QString &reading)
{
    // Emptiness is tested separately because all_of is true for an empty reading.
    if (reading.isEmpty() || !std::all_of(reading.cbegin(), reading.cend(), isKana))
        return word;
    const std::optional<QList<Morpheme>> words = readMorphemes(word);
    if (!words)
        return word;
    QString alone;
    qsizetype at = 0;
    for (const Morpheme &part : *words) {
        alone += word.mid(at, part.location - at); // what MeCab passes over
        alone += part.reading.value_or(word.mid(part.location, part.length));
        at = part.location + part.length;
    }
    // Adds the text after the last morpheme, or the whole word when there are no morphemes.
    alone += word.mid(at);
    return soundsAlike(alone, reading) ? word : katakana(reading);
}

} // namespace tanviro
