#include "word.h"

#include <string_view>

namespace tanviro {
namespace {

// Katakana as MeCab spells a pronunciation: a vowel that lengthens the one
// before it is ー (ジュウ ジュー, トオカ トーカ).
QString spokenForm(QString reading)
{
    constexpr std::u16string_view uRow = u"ウクグスズツヅヌフブプムユュル";
    constexpr std::u16string_view oRow = u"オコゴソゾトドノホボポモヨョロ";
    for (qsizetype i = 1; i < reading.size(); ++i) {
        const char16_t before = reading[i - 1].unicode();
        const bool afterO = oRow.find(before) != std::u16string_view::npos;
        if ((reading[i] == u'ウ' && (afterO || uRow.find(before) != std::u16string_view::npos)) ||
            (reading[i] == u'オ' && afterO))
            reading[i] = u'ー';
    }
    return reading;
}

} // namespace

QString hiragana(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // ァ to ヶ sit 0x60 above ぁ to ゖ.
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(char16_t(c.unicode() - 0x60));
    }
    return out;
}

QString katakana(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return out;
}

Morpheme readWord(qsizetype location, qsizetype length, const QString &partOfSpeech, const QString &reading)
{
    Morpheme word;
    word.location = location;
    word.length = length;
    word.partOfSpeech = partOfSpeech;
    word.reading = katakana(reading);
    word.pronunciation = spokenForm(*word.reading);
    return word;
}

} // namespace tanviro
