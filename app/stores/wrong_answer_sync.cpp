// The wrong-answer book's side of the service: configuration, the sync loop
// and the merge of the service's entries.
#include "api/tanviro_api.h"
#include "stores/pull_merge_push.h"
#include "stores/whole_seconds.h"
#include "stores/wrong_answer_book.h"

#include <QSet>

#include <algorithm>

namespace tanviro {

void WrongAnswerBook::configure(TanviroAPI *api, std::optional<QString> userId)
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

void WrongAnswerBook::claim(const QString &userId)
{
    // What the files lack goes into them before they may move aside.
    retryFailedWrite();
    // What still could not be written is the previous account's: it goes
    // where that account's files are set aside, never into this account's.
    const std::optional<QString> previous = m_account.digest();
    if (m_unsaved && previous && *previous != DocumentsAccount::digestOf(userId)) {
        m_account.keepAside(QLatin1String(entriesFileName), *previous, entriesBytes(), m_unwritten.size());
        m_account.keepAside(QLatin1String(removedFileName), *previous,
                            QByteArray::fromStdString(removalsArray(m_removed).dump()));
    }
    // Another account's files went aside and this account's own came back.
    if (m_account.claim(userId))
        rereadFiles();
}

void WrongAnswerBook::forgetAccount(const QString &userId)
{
    m_account.forget(userId);
    rereadFiles();
}

void WrongAnswerBook::rereadFiles()
{
    // A pass already out must not bring the list it pulled into these files.
    ++m_userGeneration;
    openFiles();
    m_unsaved = false;
    m_unwritten.clear();
    readFiles();
}

void WrongAnswerBook::kick()
{
    if (!m_api || !m_userId)
        return;
    setDirty(true);
    if (m_syncing)
        return;
    setSyncing(true);
    [[maybe_unused]] auto loop = syncLoop(QPointer<WrongAnswerBook>(this));
}

std::optional<WrongAnswerBook::SyncPass> WrongAnswerBook::nextPass()
{
    // As in the notebook: the loop ends in the same step as its last look at
    // `dirty`.
    if (!m_dirty || !m_api || !m_userId) {
        setSyncing(false);
        return std::nullopt;
    }
    setDirty(false);
    return SyncPass{m_api, *m_userId, m_userGeneration};
}

std::vector<WrongAnswerEntry> WrongAnswerBook::mergeForPush(const std::vector<Entry> &pulled)
{
    merge(pulled);
    return std::vector<Entry>(m_entries.cbegin(), m_entries.cend());
}

void WrongAnswerBook::passFailed()
{
    setDirty(true);
    setSyncing(false);
}

QCoro::Task<void> WrongAnswerBook::syncLoop(QPointer<WrongAnswerBook> guard)
{
    return pullMergePushLoop(
        std::move(guard), [](TanviroAPI &api, const QString &userId) { return api.wrongbookPull(userId); },
        [](TanviroAPI &api, const QString &userId, std::vector<Entry> entries) {
            return api.wrongbookPush(userId, std::move(entries));
        });
}

void WrongAnswerBook::merge(const std::vector<Entry> &remote)
{
    // Book order first (the first entry of an id wins), then new entries in
    // pull order.
    QList<Entry> merged;
    QHash<qint64, qsizetype> position;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (position.contains(entry.question.id))
            continue;
        position.insert(entry.question.id, merged.size());
        merged.append(entry);
    }
    const QHash<qint64, QDateTime> removedBefore = m_removed;
    QSet<qint64> pulledIds;
    for (Entry entry : remote) {
        const qint64 id = entry.question.id;
        pulledIds.insert(id);
        entry.lastWrongAt = wholeSeconds(entry.lastWrongAt);
        const auto removal = m_removed.constFind(id);
        if (removal != m_removed.cend()) {
            // Removed here: only a miss after the removal brings it back.
            if (entry.lastWrongAt <= *removal)
                continue;
            m_removed.erase(removal);
        }
        const auto found = position.constFind(id);
        if (found == position.cend()) {
            position.insert(id, merged.size());
            merged.append(std::move(entry));
        } else if (entry.lastWrongAt > merged.at(*found).lastWrongAt) {
            merged[*found] = std::move(entry);
        }
    }
    // Once the service no longer holds a removed question, the removal is done.
    for (auto it = m_removed.begin(); it != m_removed.end();) {
        if (pulledIds.contains(it.key()))
            ++it;
        else
            it = m_removed.erase(it);
    }
    keepNewest(merged);
    const bool removalsChanged = m_removed != removedBefore;
    if (merged == m_entries) {
        if (removalsChanged && m_unsaved)
            save();
        else if (removalsChanged)
            m_unsaved = !saveRemovals();
        return;
    }
    setEntries(std::move(merged));
    save();
}

} // namespace tanviro
