#include "text/annotated_text_rules.h"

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
