// The notebook's side of the service: configuration, the sync loop and the
// merge of the service's list.
#include "api/tanviro_api.h"
#include "platform/desktop/search_index.h"
#include "platform/time/clock.h"
#include "stores/pull_merge_push.h"
#include "stores/saved_items_indexer.h"
#include "stores/saved_items_store.h"

#include <QHash>

#include <algorithm>

namespace tanviro {

void SavedItemsStore::configure(TanviroAPI *api, std::optional<QString> userId)
{
    m_api = api;
    Q_EMIT apiChanged();
    if (m_userId != userId) {
        m_userId = std::move(userId);
        // A pass already out for the previous user must not bring its list here.
        ++m_userGeneration;
        Q_EMIT userIdChanged();
    }
    if (m_userId)
        claim(*m_userId);
    kick();
}

void SavedItemsStore::claim(const QString &userId)
{
    // What the files lack goes into them before they may move aside.
    retryFailedWrite();
    // What still could not be written is the previous account's: it goes
    // where that account's files are set aside, never into this account's.
    const std::optional<QString> previous = m_account.digest();
    if (m_unsaved && previous && *previous != DocumentsAccount::digestOf(userId)) {
        m_account.keepAside(QLatin1String(itemsFileName), *previous, itemsBytes(), m_unwrittenItems.size());
        m_account.keepAside(QLatin1String(tombstonesFileName), *previous, textSetBytes(m_deletedIds));
        m_account.keepAside(QLatin1String(noteEditsFileName), *previous, textSetBytes(m_noteEdits),
                            m_unwrittenNotes.size());
    }
    // Another account's files went aside and this account's own came back
    // (or none: it starts from its list on the service).
    if (m_account.claim(userId))
        rereadFiles();
}

void SavedItemsStore::forgetAccount(const QString &userId)
{
    m_account.forget(userId);
    rereadFiles();
}

void SavedItemsStore::rereadFiles()
{
    // A pass already out must not bring the list it pulled into these files.
    ++m_userGeneration;
    openFiles();
    m_unsaved = false;
    m_unwrittenItems.clear();
    m_unwrittenNotes.clear();
    readFiles();
    if (m_index)
        SavedItemsIndexer::reindexSaved(*m_index, m_items);
}

void SavedItemsStore::kick()
{
    if (!m_api || !m_userId)
        return;
    setDirty(true);
    if (m_syncing)
        return;
    setSyncing(true);
    [[maybe_unused]] auto loop = syncLoop(QPointer<SavedItemsStore>(this));
}

std::optional<SavedItemsStore::SyncPass> SavedItemsStore::nextPass()
{
    // One client and user id serve the whole pass. The loop ends here, in the
    // same step as its last look at `dirty`, so a change either lands before
    // (one more pass) or finds no loop (and starts one).
    if (!m_dirty || !m_api || !m_userId) {
        setSyncing(false);
        return std::nullopt;
    }
    setDirty(false);
    return SyncPass{m_api, *m_userId, m_userGeneration};
}

std::vector<SavedItemDTO> SavedItemsStore::mergeForPush(const std::vector<SavedItemDTO> &pulled)
{
    merge(pulled);
    std::vector<SavedItemDTO> outgoing;
    outgoing.reserve(static_cast<std::size_t>(m_items.size()));
    for (const Item &item : std::as_const(m_items))
        outgoing.push_back(item.dto());
    return outgoing;
}

void SavedItemsStore::passFailed()
{
    setDirty(true);
    setSyncing(false);
}

QCoro::Task<void> SavedItemsStore::syncLoop(QPointer<SavedItemsStore> guard)
{
    return pullMergePushLoop(
        std::move(guard), [](TanviroAPI &api, const QString &userId) { return api.savedPull(userId); },
        [](TanviroAPI &api, const QString &userId, std::vector<SavedItemDTO> items) {
            return api.savedPush(userId, std::move(items));
        });
}

void SavedItemsStore::merge(const std::vector<SavedItemDTO> &pulled)
{
    // Local order first (the first item of an id wins), then new records in
    // pull order; the stable sort below keeps that order among equal dates.
    QList<Item> merged;
    QHash<QString, qsizetype> position;
    for (const Item &item : std::as_const(m_items)) {
        const QString id = item.id();
        if (position.contains(id))
            continue;
        position.insert(id, merged.size());
        merged.append(item);
    }
    const QDateTime now = m_clock.now();
    bool noteEditsChanged = false;
    for (const SavedItemDTO &record : pulled) {
        if (m_deletedIds.contains(record.id))
            continue;
        if (m_noteEdits.contains(record.id)) {
            // The note was cleared here: an older copy with a note is left
            // alone; once the service holds it without a note, the edit is done.
            if (record.note)
                continue;
            m_noteEdits.remove(record.id);
            noteEditsChanged = true;
        }
        std::optional<Item> item = Item::fromDto(record, now);
        if (!item)
            continue;
        const auto found = position.constFind(record.id);
        if (found != position.cend()) {
            Item &held = merged[*found];
            if (!held.note && item->note && item->id() == held.id())
                held = std::move(*item);
            continue;
        }
        // A record whose id is not its kind and key must not add a second
        // item of an id already held.
        if (position.contains(item->id()))
            continue;
        position.insert(record.id, merged.size());
        position.insert(item->id(), merged.size());
        merged.append(std::move(*item));
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Item &a, const Item &b) { return a.addedAt > b.addedAt; });
    if (merged == m_items) {
        if (noteEditsChanged && m_unsaved)
            save();
        else if (noteEditsChanged)
            m_unsaved = !writeTextSet(m_noteEditsFile, m_noteEdits);
        return;
    }
    setItems(std::move(merged));
    save();
}

} // namespace tanviro
