/*
 * Holds the notebook in memory and carries local changes to its files, the search index and the
 * sync. toggle, remove and setNote share one path: change a copy of the list, update the
 * tombstones and note edits, swap the copy in through setItems, note the id as unwritten, then
 * call save and kick. save clears the unwritten ids only once all three files are written; until
 * then m_unsaved stays set and retryFailedWrite can try again.
 */
#include "stores/saved_items_store.h"

#include "platform/desktop/search_index.h"
#include "platform/files/app_paths.h"
#include "platform/time/clock.h"
#include "stores/saved_items_indexer.h"
#include "stores/whole_seconds.h"

#include <QDir>

#include <algorithm>

namespace tanviro {

namespace {

// Two versions of one account's items file as one: the items already there,
// then the arriving ones of ids they lack, newest first.
std::optional<QByteArray> joinItems(const QByteArray &present, const QByteArray &arriving)
{
    // The present copy wins whatever its date: present A from 08:00 joined with arriving A from
    // 09:00 and B from 10:00 gives B, then the present A.
    return joinRecordsByKey<SavedItem>(
        present, arriving, [](const SavedItem &item) { return item.id(); },
        [](const SavedItem &a, const SavedItem &b) { return a.addedAt > b.addedAt; });
}

} // namespace

SavedItemsStore::SavedItemsStore(Clock &clock, std::optional<QString> directory, SearchIndex *index,
                                 FileProblems *problems, QObject *parent)
    : QObject(parent), m_clock(clock), m_directory(directory.value_or(AppPaths::standard().documentsDir)),
      m_index(index), m_problems(problems), m_account(m_directory, m_directory, files(),
                                                      {{QLatin1String(itemsFileName), joinItems},
                                                       {QLatin1String(tombstonesFileName), joinTextSets},
                                                       {QLatin1String(noteEditsFileName), joinTextSets}},
                                                      problems)
{
    // The order matters: openFiles asks m_account for the paths, and readFiles reads through the
    // files it opens. The search index is not filled here.
    openFiles();
    readFiles();
}

QStringList SavedItemsStore::files()
{
    return {QLatin1String(itemsFileName), QLatin1String(tombstonesFileName),
            QLatin1String(noteEditsFileName)};
}

void SavedItemsStore::openFiles()
{
    m_itemsFile = RecordFile(m_account.pathOf(QLatin1String(itemsFileName)), m_problems);
    m_tombstonesFile = RecordFile(m_account.pathOf(QLatin1String(tombstonesFileName)), m_problems);
    m_noteEditsFile = RecordFile(m_account.pathOf(QLatin1String(noteEditsFileName)), m_problems);
}

void SavedItemsStore::readFiles()
{
    QList<Item> items;
    // fromJson throws before append runs, so a record that does not decode adds nothing to the
    // list.
    m_itemsFile.read([&](const nlohmann::json &element) { items.append(Item::fromJson(element)); });
    setItems(std::move(items));
    m_deletedIds = readTextSet(m_tombstonesFile);
    m_noteEdits = readTextSet(m_noteEditsFile);
}

QList<SavedItem> SavedItemsStore::items(Kind kind) const
{
    QList<Item> found;
    for (const Item &item : m_items) {
        if (item.kind == kind)
            found.append(item);
    }
    return found;
}

bool SavedItemsStore::isSaved(Kind kind, const QString &key) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [&](const Item &item) { return item.kind == kind && item.key == key; });
}

qsizetype SavedItemsStore::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id() == id)
            return i;
    }
    return -1;
}

bool SavedItemsStore::toggle(Kind kind, const QString &key, const QString &title, const QString &subtitle,
                             const QString &meaning, const QString &level)
{
    // The change is made on a copy because setItems compares it with m_items; editing m_items in
    // place would look like no change and emit no signal.
    QList<Item> items = m_items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).kind == kind && items.at(i).key == key) {
            const QString id = items.takeAt(i).id();
            // Both sets change before setItems emits itemsChanged, so a directly connected slot
            // already sees the tombstone.
            m_deletedIds.insert(id);
            m_noteEdits.remove(id);
            setItems(std::move(items));
            m_unwrittenItems.insert(id);
            save();
            kick();
            return false;
        }
    }
    Item item{kind, key, title, subtitle, meaning, level, std::nullopt, wholeSeconds(m_clock.now())};
    // Saved again: from now on the service's copy is merged again.
    m_deletedIds.remove(item.id());
    m_noteEdits.remove(item.id());
    m_unwrittenItems.insert(item.id());
    // Comes after the id() calls above, since the move may leave item without its key.
    items.prepend(std::move(item));
    setItems(std::move(items));
    save();
    kick();
    return true;
}

void SavedItemsStore::remove(const QString &id)
{
    const qsizetype at = indexOf(id);
    if (at < 0)
        return;
    QList<Item> items = m_items;
    items.removeAt(at);
    m_deletedIds.insert(id);
    m_noteEdits.remove(id);
    setItems(std::move(items));
    m_unwrittenItems.insert(id);
    save();
    kick();
}

void SavedItemsStore::setNote(const QString &id, const std::optional<QString> &note)
{
    const qsizetype at = indexOf(id);
    if (at < 0)
        return;
    // " read twice " becomes "read twice"; a text of spaces only stays none and so clears the
    // note.
    std::optional<QString> trimmed;
    if (note && !note->trimmed().isEmpty())
        trimmed = note->trimmed();
    QList<Item> items = m_items;
    items[at].note = trimmed;
    // A cleared note must not come back from the service's older copy.
    if (trimmed)
        m_noteEdits.remove(id);
    else
        m_noteEdits.insert(id);
    // Setting the same note again emits nothing here, yet the files are still written and kick is
    // still called.
    setItems(std::move(items));
    m_unwrittenNotes.insert(id);
    save();
    kick();
}

bool SavedItemsStore::saveSideFiles()
{
    const bool tombstones = writeTextSet(m_tombstonesFile, m_deletedIds);
    // The first result is held in a variable and this write stands left of &&, so the second file
    // is tried even when the first failed.
    return writeTextSet(m_noteEditsFile, m_noteEdits) && tombstones;
}

QByteArray SavedItemsStore::itemsBytes() const
{
    // Starting from an explicit array makes an empty notebook "[]"; a default JSON value would be
    // written as "null".
    auto array = nlohmann::ordered_json::array();
    for (const Item &item : std::as_const(m_items))
        array.push_back(item.toJson());
    return QByteArray::fromStdString(array.dump());
}

void SavedItemsStore::save()
{
    // The side files first: an items file without the tombstone or note edit
    // that belongs to it would bring the removed item or note back.
    const bool sides = saveSideFiles();
    // The items file is written even when a side file failed. If only a side file fails, this is
    // false || true, so m_unsaved is set and the unwritten ids are kept.
    m_unsaved = !m_itemsFile.write(itemsBytes()) || !sides;
    if (!m_unsaved) {
        m_unwrittenItems.clear();
        m_unwrittenNotes.clear();
    }
    // The index follows the list in memory, so it is refreshed after a failed write too.
    if (m_index)
        SavedItemsIndexer::reindexSaved(*m_index, m_items);
}

// Ids are counted, not changes: an item saved and removed again between two good writes counts
// once. Two such ids here and one item held aside give 3.
SavedItemsStore::Unsaved SavedItemsStore::unsaved() const
{
    // What an account that left keeps only in memory is unsaved too.
    return {m_unwrittenItems.size() + m_account.unsavedAside(QLatin1String(itemsFileName)),
            m_unwrittenNotes.size() + m_account.unsavedAside(QLatin1String(noteEditsFileName))};
}

void SavedItemsStore::retryFailedWrite()
{
    // Another account's file that held a place has gone aside: the
    // notebook's own is there now, and what it holds goes there.
    if (m_account.retry()) {
        // The paths may have changed, so the files are opened again before anything is written or
        // read. With unsaved changes the memory is newer and is written out; otherwise the files
        // are read.
        openFiles();
        if (m_unsaved) {
            save();
        } else {
            readFiles();
            // readFiles does not touch the index, unlike save, so it is refreshed here.
            if (m_index)
                SavedItemsIndexer::reindexSaved(*m_index, m_items);
        }
        return;
    }
    if (m_unsaved)
        save();
}

void SavedItemsStore::setItems(QList<Item> items)
{
    // Items compare by all their fields, so a changed note alone counts as a change.
    if (m_items == items)
        return;
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

void SavedItemsStore::setSyncing(bool on)
{
    if (m_syncing == on)
        return;
    m_syncing = on;
    Q_EMIT syncingChanged();
}

void SavedItemsStore::setDirty(bool on)
{
    if (m_dirty == on)
        return;
    // Set before the signal, so a slot that reads dirty() gets the new value.
    m_dirty = on;
    Q_EMIT dirtyChanged();
}

} // namespace tanviro
