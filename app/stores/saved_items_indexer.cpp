/*
 * Builds search entries from saved items and swaps them in as one domain of the index. Each
 * reindex starts from an emptied domain, so entries of removed items cannot linger.
 */
#include "stores/saved_items_indexer.h"

namespace tanviro::SavedItemsIndexer {

SearchIndex::Entry entryFor(const SavedItem &item)
{
    QStringList description;
    // An absent note becomes an empty text here, so the check below drops it like an empty field.
    for (const QString &part : {item.subtitle, item.meaning, item.note.value_or(QString())}) {
        if (!part.isEmpty())
            description.append(part);
    }
    QStringList keywords;
    for (const QString &word : {item.title, item.key, item.subtitle, item.meaning,
                                item.note.value_or(QString()), savedKindTitle(item.kind)}) {
        if (!word.isEmpty())
            keywords.append(word);
    }
    return SearchIndex::Entry{item.id(), domainSaved, item.title, description.join(QStringLiteral(" · ")),
                              keywords};
}

void reindexSaved(SearchIndex &index, const QList<SavedItem> &items)
{
    index.deleteDomain(domainSaved);
    // The domain is already empty at this point, so there is nothing to put in its place.
    if (items.isEmpty())
        return;
    QList<SearchIndex::Entry> entries;
    entries.reserve(items.size());
    for (const SavedItem &item : items)
        entries.append(entryFor(item));
    index.replaceDomain(domainSaved, std::move(entries));
}

void clearSaved(SearchIndex &index)
{
    index.deleteDomain(domainSaved);
}

} // namespace tanviro::SavedItemsIndexer
