#pragma once

#include "platform/desktop/search_index.h"
#include "stores/saved_item.h"

#include <QList>

namespace tanviro {

// Keeps the in-app search index in step with the saved-items notebook: one
// entry per saved item in the domain "com.kestrio.tanviro.saved".
namespace SavedItemsIndexer {

inline const QString domainSaved = QStringLiteral("com.kestrio.tanviro.saved");

// The entry of one item: unique id = the item's id; title; description =
// subtitle, meaning and note (when present), empty texts dropped, joined with
// " · "; keywords = title, key, subtitle, meaning, note and the kind's title,
// empty texts dropped, repeats kept.
SearchIndex::Entry entryFor(const SavedItem &item);

// The domain's entries become one per item, in list order (none for an empty list).
void reindexSaved(SearchIndex &index, const QList<SavedItem> &items);
// Removes every entry of the domain.
void clearSaved(SearchIndex &index);

} // namespace SavedItemsIndexer
} // namespace tanviro
