#pragma once

#include "records/dictionary.h"

#include <QString>
#include <QStringList>

namespace tanviro::kanji {

// At most this many related words are shown, the first ones of the list.
inline constexpr int shownRelatedWords = 8;

// A list of readings as shown and shared: joined with "・" (U+30FB).
QString joinReadings(const QStringList &readings);

// The one line the share button copies: the character; "· " and the joined
// Sino-Vietnamese readings; "— " and the meaning in the gloss language; the
// structure formula in parentheses; each left out with its mark when empty,
// the parts joined by one space.
QString shareText(const KanjiDTO &kanji, const QString &glossLang);

// Whether a kanji's character or one of its Sino-Vietnamese readings holds
// the query (made by searchQuery, matched by searchMatches: no accent
// folding); an empty query keeps every kanji. The writer's and the
// worksheet's search.
bool kanjiMatches(const QString &ch, const QStringList &hanViet, const QString &query);

// The reading line under a related word: none (empty) when the reading is
// empty or the word is written as it reads.
QString relatedWordReading(const RelatedWordDTO &word);

} // namespace tanviro::kanji
