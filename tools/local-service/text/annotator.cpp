/*
 * Cuts a text into tokens by walking MeCab's words from left to right and filling the gaps between
 * them from the text itself. Each word's dictionary form is looked up among the entries collected
 * by `add`, so these must be in place before `annotate` is called. Positions are in UTF-16 units
 * throughout, while kanji are tested by code point.
 */
#include "text/annotator.h"

#include "platform/japanese/morphemes.h"

namespace tanviro::service {

namespace {

// Takes a whole code point, since kanji from U+20000 on need two UTF-16 units and neither half
// would match a range.
bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F) || c == 0x3005; // and 々, which repeats the kanji before it
}

bool holdsKanji(QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        if (isKanji(c))
            return true;
    }
    return false;
}

// A word written in katakana (ー and ・ among its letters), which is written
// as it is read.
bool isKatakanaWord(QStringView text)
{
    // Stays false for an empty text or one made only of ー and ・, so these do not pass as words.
    bool letters = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'ァ' && u <= u'ヺ') || (u >= u'ヽ' && u <= u'ヿ') || (u >= u'ㇰ' && u <= u'ㇿ'))
            letters = true;
        else if (u != u'ー' && u != u'・')
            return false;
    }
    return letters;
}

AnnotatedTokenDTO plainToken(QStringView surface)
{
    AnnotatedTokenDTO token;
    token.surface = surface.toString();
    token.isKanji = holdsKanji(surface);
    return token;
}

} // namespace

void Annotator::add(const QString &dictionaryForm, Facts facts)
{
    if (!dictionaryForm.isEmpty() && !m_entries.contains(dictionaryForm))
        m_entries.insert(dictionaryForm, std::move(facts));
}

std::vector<AnnotatedTokenDTO> Annotator::annotate(const QString &text) const
{
    std::vector<AnnotatedTokenDTO> tokens;
    const std::optional<QList<Morpheme>> words = readMorphemes(text);
    if (!words) {
        // Without MeCab the text stays whole.
        if (!text.isEmpty())
            tokens.push_back(plainToken(text));
        return tokens;
    }
    tokens.reserve(std::size_t(words->size()));
    // The end of the last word taken. With words at 0 and 2, each one unit long, the second starts
    // past 1, so the unit between them becomes a plain token.
    qsizetype at = 0;
    for (const Morpheme &word : *words) {
        if (word.location > at)
            tokens.push_back(plainToken(QStringView(text).mid(at, word.location - at)));
        AnnotatedTokenDTO token = plainToken(QStringView(text).mid(word.location, word.length));
        // A katakana word is its own reading, so no reading is shown over it.
        if (isKatakanaWord(token.surface))
            token.reading = token.surface;
        else if (word.reading)
            token.reading = hiragana(*word.reading);
        token.rootForm = word.dictionaryForm;
        // The end iterator stands for both misses: a word without a dictionary form and a form
        // without an entry. Either way the token keeps its reading but gets no facts.
        if (const auto entry =
                word.dictionaryForm ? m_entries.constFind(*word.dictionaryForm) : m_entries.cend();
            entry != m_entries.cend()) {
            token.hanViet = entry->hanViet;
            token.level = entry->level;
            token.meaningVi = entry->meaningVi;
        }
        tokens.push_back(std::move(token));
        at = word.location + word.length;
    }
    if (at < text.size())
        tokens.push_back(plainToken(QStringView(text).mid(at)));
    return tokens;
}

qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips only a low surrogate that follows a high one, so a lone surrogate still counts as
        // one. 学 followed by U+20000 is three units and counts as two.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

} // namespace tanviro::service
