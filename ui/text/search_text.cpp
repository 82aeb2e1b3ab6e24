/*
 * Trims, folds and compares texts, with NFC as the common ground: the search functions lower-case
 * and then compose, while sameText composes only and so keeps case.
 */
#include "text/search_text.h"

namespace tanviro {

namespace {

bool isSpaceOrTab(QChar c)
{
    // The tab is a control character, so it is named apart. The space category takes in the
    // no-break and ideographic spaces but neither a newline nor U+2028, which is how line breaks
    // survive the trim.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString searchForm(const QString &text)
{
    // Lower-casing first: the result is in NFC even where a case mapping
    // leaves a sequence that composes differently.
    return canonicalText(text.toLower());
}

QString searchQuery(const QString &text)
{
    return searchForm(trimSpacesAndTabs(text));
}

bool searchMatches(const QString &text, const QString &query)
{
    return query.isEmpty() || searchForm(text).contains(query);
}

std::optional<corpus::text::SearchKana> romajiKana(const QString &query)
{
    return corpus::text::search_romaji_to_hiragana(query.toStdString());
}

std::string romajiReadingForm(const QString &reading)
{
    return corpus::text::search_reading_form(reading.toStdString());
}

QString canonicalText(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

bool sameText(const QString &a, const QString &b)
{
    // Equal strings are settled at once; only differing ones pay for two normalizations.
    return a == b || canonicalText(a) == canonicalText(b);
}

} // namespace tanviro
