#pragma once

// How the screens compare texts: the trim of a text field, the folding and
// matching every search shares, and the equality of texts that may come
// composed or decomposed.

#include "corpus/romaji.h"

#include <QString>

#include <optional>
#include <string>

namespace tanviro {

// Removes leading and trailing spaces and tabs (every horizontal space,
// including the ideographic space), keeping line breaks.
QString trimSpacesAndTabs(const QString &text);

// A text as every search compares it: lower-cased, in NFC, so a letter typed
// decomposed (a base and a combining accent, as some input methods send it)
// is the same as its composed form. Accents are kept: an accented letter
// matches only the same accented letter.
QString searchForm(const QString &text);

// A search field's text as a query: trimmed of spaces and tabs, then in its
// search form.
QString searchQuery(const QString &text);

// Whether `text`, in its search form, holds `query` (made by searchQuery) as
// a substring; an empty query is held by every text. (A list searched on
// every keystroke keeps its texts' search forms and looks for the query in
// them, which is the same match.)
bool searchMatches(const QString &text, const QString &query);

// The kana of a query (made by searchQuery) written in romaji as learners
// type it ("gakusei" がくせい, "shimbun" しんぶん, "gakkō" がっこう; the searches'
// rule of corpus/romaji.h); none for any other query, and for romaji with a
// piece that has no kana. Searches that invite romaji look for it in the
// readings' romaji forms.
std::optional<corpus::text::SearchKana> romajiKana(const QString &query);

// A reading as a romaji query is looked for in it: katakana as hiragana, and
// ー as the vowel before it (コーヒー こおひい).
std::string romajiReadingForm(const QString &reading);

// A text in NFC, the one form texts are compared and kept in.
QString canonicalText(const QString &text);

// Whether two texts are canonically equivalent (equal in NFC), case-sensitive.
bool sameText(const QString &a, const QString &b);

} // namespace tanviro
