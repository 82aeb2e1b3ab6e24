/*
 * Works out what a token shows, says and saves, from its fields alone and without any state. Only
 * spokenText() looks further: for a token with no reading it finds the surface's place in the text
 * and asks how the words there read it.
 */
#include "text/annotated_text_rules.h"

#include "platform/voice/kana_reading.h"
#include "records/language_study.h"

#include <algorithm>

namespace tanviro::annotated {

namespace {

QString differentReading(const AnnotatedTokenDTO &token)
{
    return token.reading && *token.reading != token.surface ? *token.reading : QString();
}

bool asciiDigitsOnly(const QString &text)
{
    // The check for empty is needed because all_of is true for no characters. Only 0 to 9 count,
    // so a surface of full-width digits can be saved.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

QString chipReadingLine(const AnnotatedTokenDTO &token)
{
    const QString reading = differentReading(token);
    return reading.isEmpty() ? QStringLiteral(" ") : reading;
}

QString cardReading(const AnnotatedTokenDTO &token)
{
    return differentReading(token);
}

QString spokenText(const std::vector<AnnotatedTokenDTO> &tokens, int position, const QString &text)
{
    if (position < 0 || std::size_t(position) >= tokens.size())
        return {};
    const AnnotatedTokenDTO &token = tokens[std::size_t(position)];
    if (token.reading && !token.reading->isEmpty())
        return sayableAs(token.surface, *token.reading);
    // Where the surface stands in the text: the tokens come in the text's
    // order, with nothing or what the service left out between them.
    qsizetype at = 0;
    // In 今は授業中です the surfaces 今, は, 授業 and 中 are found at 0, 1, 2 and 4. Stepping past each
    // earlier surface keeps a repeated one from matching its first place again; the token's own is
    // not stepped past, so the result is its start. A surface that isn't found gives -1 and ends
    // the search.
    for (int i = 0; i <= position && at >= 0; ++i) {
        const QString &surface = tokens[std::size_t(i)].surface;
        at = text.indexOf(surface, at);
        if (i < position && at >= 0)
            at += surface.size();
    }
    // An empty surface would be found at any place, so it is kept from the lookup.
    const std::optional<QString> reading =
        at >= 0 && !token.surface.isEmpty() ? readingInText(text, at, token.surface.size()) : std::nullopt;
    return reading ? sayableAs(token.surface, *reading) : token.surface;
}

QString cardRootForm(const AnnotatedTokenDTO &token)
{
    return token.rootForm && *token.rootForm != token.surface ? *token.rootForm : QString();
}

std::optional<SavedItem> saveArguments(const AnnotatedTokenDTO &token)
{
    if (asciiDigitsOnly(token.surface))
        return std::nullopt;
    SavedItem item;
    item.kind = SavedKind::vocab;
    item.key = token.surface;
    item.title = token.surface;
    item.subtitle = token.reading.value_or(QString());
    item.meaning = token.meaningVi.value_or(QString());
    item.level = token.level.value_or(QString());
    return item;
}

} // namespace tanviro::annotated
