#include "marks.h"

namespace tanviro {
namespace {

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The full-width form of the mark `c`; none (0) for any other character. ASCII
// marks sit 0xFEE0 below their full-width forms (! U+0021, ！ U+FF01).
char16_t fullWidthOf(char16_t c)
{
    constexpr char16_t halfWidthMarks[] = u"｡､｢｣･";
    constexpr char16_t theirFullWidths[] = u"。、「」・";
    if (c >= u'!' && c <= u'~')
        return isAsciiLetterOrDigit(c) ? 0 : char16_t(c + 0xFEE0);
    for (std::size_t k = 0; halfWidthMarks[k]; ++k) {
        if (halfWidthMarks[k] == c)
            return theirFullWidths[k];
    }
    return 0;
}

bool isMarkCategory(QChar::Category category)
{
    return (category >= QChar::Punctuation_Connector && category <= QChar::Punctuation_Other) ||
           (category >= QChar::Symbol_Math && category <= QChar::Symbol_Other);
}

// Characters that only join or vary the marks around them (the zero-width
// joiner and the variation selectors of emoji, the keycap's enclosing mark).
bool joinsMarks(QChar::Category category)
{
    return category == QChar::Other_Format || category == QChar::Mark_NonSpacing ||
           category == QChar::Mark_Enclosing;
}

} // namespace

QString withFullWidthMarks(const QString &text)
{
    QString handed = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t full = fullWidthOf(text[i].unicode());
        if (!full)
            continue;
        // A plus between digits is a sum (1+1), no part of a number: it is
        // handed over, to be read as ＋ is.
        const bool inWordOrNumber = text[i] != u'+' && i > 0 && i + 1 < text.size() &&
                                    isAsciiLetterOrDigit(text[i - 1].unicode()) &&
                                    isAsciiLetterOrDigit(text[i + 1].unicode());
        if (!inWordOrNumber)
            handed[i] = QChar(full);
    }
    return handed;
}

bool isMarksOnly(QStringView word)
{
    bool anyMark = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t c = word[i].unicode();
        if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(word[i], word[i + 1]);
            ++i;
        }
        const QChar::Category category = QChar::category(c);
        if (isMarkCategory(category))
            anyMark = true;
        else if (!joinsMarks(category))
            return false;
    }
    // A word of joiners alone (the variation selector MeCab cuts off ☀️) varies
    // the mark before it: a mark too.
    return anyMark || !word.isEmpty();
}

} // namespace tanviro
