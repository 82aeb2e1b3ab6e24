#include "text/annotator.h"

namespace tanviro::service {

namespace {

bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F) || c == 0x3005; // and 々, which repeats the kanji before it
}

bool isKana(char32_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309F) || // hiragana
           (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) || // katakana but ・
           (c >= 0xFF66 && c <= 0xFF9F);                                   // half-width katakana
}

// The code point at `at` and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(const QString &text, qsizetype at)
{
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(first, text.at(at + 1)), 2};
    return {first.unicode(), 1};
}

bool holdsKanji(const QString &text)
{
    for (qsizetype at = 0; at < text.size();) {
        const auto [c, units] = codePointAt(text, at);
        if (isKanji(c))
            return true;
        at += units;
    }
    return false;
}

AnnotatedTokenDTO plainToken(const QString &surface)
{
    AnnotatedTokenDTO token;
    token.surface = surface;
    token.isKanji = holdsKanji(surface);
    return token;
}

} // namespace

void Annotator::add(const QString &surface, AnnotatedTokenDTO token)
{
    if (surface.isEmpty() || m_entries.contains(surface))
        return;
    token.surface = surface;
    token.isKanji = holdsKanji(surface);
    m_entries.insert(surface, std::move(token));
    m_longest = std::max(m_longest, surface.size());
}

qsizetype Annotator::matchAt(const QString &text, qsizetype at) const
{
    for (qsizetype length = std::min(m_longest, text.size() - at); length > 0; --length) {
        const qsizetype end = at + length;
        if (end < text.size() && text.at(end).isLowSurrogate())
            continue; // never end inside a character
        if (m_entries.contains(QStringView(text).mid(at, length).toString()))
            return length;
    }
    return 0;
}

std::vector<AnnotatedTokenDTO> Annotator::annotate(const QString &text) const
{
    std::vector<AnnotatedTokenDTO> tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        if (const qsizetype length = matchAt(text, at); length > 0) {
            tokens.push_back(m_entries.value(text.mid(at, length)));
            at += length;
            continue;
        }
        const auto [c, units] = codePointAt(text, at);
        qsizetype end = at + units;
        if (isKana(c)) {
            // The run goes on until a character that is not kana or a place where an entry starts.
            while (end < text.size() && isKana(codePointAt(text, end).first) && matchAt(text, end) == 0)
                end += codePointAt(text, end).second;
        }
        tokens.push_back(plainToken(text.mid(at, end - at)));
        at = end;
    }
    return tokens;
}

} // namespace tanviro::service
