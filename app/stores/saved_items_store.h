#pragma once

#include "records/saved_items.h"
#include "stores/documents_account.h"
#include "stores/pull_merge_push.h"
#include "stores/record_file.h"
#include "stores/saved_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro {

class Clock;
class FileProblems;
class SearchIndex;
class TanviroAPI;

// The learner's notebook of saved words, kanji and grammar points, newest
// first, each with an optional note. Kept in the documents folder:
// "saved-items.json" (the items), "saved-tombstones.json" (ids removed here,
// whose service copy is ignored) and "saved-note-edits.json" (ids whose note
// was cleared here, left alone by the merge until a pull returns them without
// a note). Every change writes the side files, then the items file, and
// refreshes the in-app search index.
//
// While configured with a client and a user id, every change starts (at most
// one) sync loop: while changes are pending, pull the service's list, merge it,
// push the whole list; a failure ends the loop quietly and the next change
// retries. When a different account signs in than the last one here, the
// previous account's files are set aside first (DocumentsAccount); while one
// cannot move, this account's own are read and written where they are set
// aside, and the regular retry (retryFailedWrite) brings them into place.
//
// A record of the files that does not decode is skipped and the rest kept (the
// original is copied aside before it is rewritten); a file that is not a JSON
// array is renamed aside. A write that fails keeps the notebook in memory: the
// next change writes all three files again, or retryFailedWrite. GUI thread
// only; the client must outlive the store.
class SavedItemsStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    using Kind = SavedKind;
    using Item = SavedItem;

    static constexpr const char *itemsFileName = "saved-items.json";
    static constexpr const char *tombstonesFileName = "saved-tombstones.json";
    static constexpr const char *noteEditsFileName = "saved-note-edits.json";

    // Reads the files in `directory` (by default the documents folder). No
    // write, no sync. `clock` (and `index` and `problems`, when given) must
    // outlive the store; its file problems go to `problems`.
    explicit SavedItemsStore(Clock &clock, std::optional<QString> directory = std::nullopt,
                             SearchIndex *index = nullptr, FileProblems *problems = nullptr,
                             QObject *parent = nullptr);

    const QList<Item> &items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    QList<Item> items(Kind kind) const;
    bool isSaved(Kind kind, const QString &key) const;
    const QSet<QString> &deletedIds() const { return m_deletedIds; }
    const QSet<QString> &noteEdits() const { return m_noteEdits; }
    const QString &directory() const { return m_directory; }
    bool syncing() const { return m_syncing; }
    bool dirty() const { return m_dirty; }

    // Makes the notebook that of `userId` before anything of it is shown: the
    // files of the account signed in here before are set aside, those this
    // account had set aside come back, and the notebook is read again.
    // Attaches no client and starts no sync.
    void claim(const QString &userId);
    // Sets the client and the user id (none for both after sign-out), claims
    // the files for that user, then starts a sync when both are there.
    void configure(TanviroAPI *api, std::optional<QString> userId);
    // The account the store syncs with; none while signed out.
    const std::optional<QString> &userId() const { return m_userId; }
    // Once the service has deleted the account `userId`: its notebook leaves
    // this computer (the files in place and every copy set aside for it) and
    // the notebook is empty; a pass already out brings nothing back. Other
    // accounts' set-aside files stay.
    void forgetAccount(const QString &userId);

    // Saves the item (new, at the front, no note) or, when one of this kind
    // and key is saved, removes it; true when it is now saved.
    bool toggle(Kind kind, const QString &key, const QString &title, const QString &subtitle,
                const QString &meaning, const QString &level);
    // Removes the item with this id; an unknown id changes nothing.
    void remove(const QString &id);
    // Sets the item's note, trimmed; a blank or absent note clears it. An
    // unknown id changes nothing.
    void setNote(const QString &id, const std::optional<QString> &note);
    // Folds the service's list into the notebook (writes only on a change).
    void merge(const std::vector<SavedItemDTO> &pulled);

    // What the files lack because their writes failed: the items saved or
    // removed here, and the notes written here, since the files took them.
    struct Unsaved
    {
        qsizetype items = 0;
        qsizetype notes = 0;
    };
    Unsaved unsaved() const;
    // Writes the files again when their last write failed.
    void retryFailedWrite();

Q_SIGNALS:
    void itemsChanged();
    void apiChanged();
    void userIdChanged();
    void syncingChanged();
    void dirtyChanged();

private:
    template <typename Store, typename Pull, typename Push>
    friend QCoro::Task<void> pullMergePushLoop(QPointer<Store> guard, Pull pull, Push push);
    using SyncPass = PullMergePushPass;

    static QCoro::Task<void> syncLoop(QPointer<SavedItemsStore> guard);
    // The client and user id of the next pass, or none when the loop ends.
    std::optional<SyncPass> nextPass();
    // Merges the pull and gives the whole list to push.
    std::vector<SavedItemDTO> mergeForPush(const std::vector<SavedItemDTO> &pulled);
    void passFailed();

    // The notebook's files, which follow the account.
    static QStringList files();
    // The files where the account's notebook is now (DocumentsAccount::pathOf).
    void openFiles();
    void readFiles();
    // The files changed under the store: it reads them again, forgetting
    // what it had not written yet, and a pass already out is dropped.
    void rereadFiles();
    void save();
    QByteArray itemsBytes() const;
    // False when either write failed.
    bool saveSideFiles();
    void kick();
    qsizetype indexOf(const QString &id) const;
    void setItems(QList<Item> items);
    void setSyncing(bool on);
    void setDirty(bool on);

    Clock &m_clock;
    QString m_directory;
    SearchIndex *m_index = nullptr;
    FileProblems *m_problems = nullptr;
    DocumentsAccount m_account;
    RecordFile m_itemsFile;
    RecordFile m_tombstonesFile;
    RecordFile m_noteEditsFile;
    QList<Item> m_items;
    QSet<QString> m_deletedIds;
    QSet<QString> m_noteEdits;
    TanviroAPI *m_api = nullptr;
    std::optional<QString> m_userId;
    bool m_syncing = false;
    bool m_dirty = false;
    quint64 m_userGeneration = 0;   // moved on whenever the user id changes
    bool m_unsaved = false;         // the last write failed: the files lag behind
    QSet<QString> m_unwrittenItems; // ids saved or removed here since
    QSet<QString> m_unwrittenNotes; // ids whose note was written here since
};

} // namespace tanviro
