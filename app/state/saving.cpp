// The learner's data that failed writes left out of its files: written again
// (at the next change, every 30 s while a write fails, at quitting), and told
// where nobody can be asked.
#include "state/app_model.h"

#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/file_notices.h"
#include "state/reporting_bridge_calls.h"
#include "stores/exam_history.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

#include <QDir>
#include <QLoggingCategory>

namespace tanviro {

Q_DECLARE_LOGGING_CATEGORY(lcAppState)

QCoro::Task<void> AppModel::retryFailedWrites()
{
    const Alive self(this);
    m_defaults.retryFailedWrite();
    m_savedItems->retryFailedWrite();
    m_wrongBook->retryFailedWrite();
    // The stores on workers of their own write side by side; the vault comes
    // last, over the memories the review cache holds once its own write has
    // been tried, so what a full disk refuses last is always the vault.
    auto queue = m_sync->retryFailedWrite();
    auto cache = m_reviewCache->retryFailedWrite();
    auto history = m_examHistory->retryFailedWrite();
    co_await queue;
    co_await cache;
    co_await history;
    if (!self)
        co_return;
    auto vault = writeRefusedReviewsAgain();
    co_await vault;
}

QCoro::Task<void> AppModel::writeRefusedReviewsAgain()
{
    const Alive self(this);
    // Without it a graded card would come back at the next start with the
    // memory the vault kept, which wins over the review cache's.
    const ReportingBridgeCalls::Refusals refused = m_vaultCalls->refusedReviews();
    QHash<QString, MemoryState> memories;
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        auto reading = m_reviewCache->memory(it.key());
        const std::optional<MemoryState> memory = co_await reading;
        if (!self)
            co_return;
        if (memory)
            memories.insert(it.key(), *memory);
    }
    if (!refused.isEmpty())
        m_vaultCalls->writeRefusedAgain(refused, memories, m_clock.now());
}

void AppModel::retryWhileWritesFail()
{
    if (m_retryingWrites)
        return;
    m_retryingWrites = true;
    [[maybe_unused]] auto retrying = retryEveryInterval();
}

QCoro::Task<void> AppModel::retryEveryInterval()
{
    const Alive self(this);
    while (!m_fileProblems->failedWrites().isEmpty()) {
        Clock *clock = &m_clock;
        auto waiting = clock->sleep(writeRetryInterval, this);
        co_await waiting;
        if (!self)
            co_return;
        auto retrying = retryFailedWrites();
        co_await retrying;
        if (!self)
            co_return;
    }
    m_retryingWrites = false;
}

QCoro::Task<QStringList> AppModel::unsavedWork()
{
    const Alive self(this);
    auto countingReviews = m_sync->unsavedReviews();
    auto countingCards = m_reviewCache->unsavedCards();
    auto countingResults = m_examHistory->unsavedCount();
    const QStringList reviews = co_await countingReviews;
    QSet<QString> cards = co_await countingCards;
    const qsizetype results = co_await countingResults;
    if (!self)
        co_return {};
    // While the banner of a vault that can only be read shows, the learner
    // knows that no review is kept on this computer: the reviews the service
    // has taken are safe there, so a studied card is named only while its
    // review waits to be sent.
    std::optional<QSet<QString>> unsent;
    if (m_vaultReadOnly) {
        auto listing = m_sync->pending();
        const std::vector<SyncReviewLog> logs = co_await listing;
        if (!self)
            co_return {};
        unsent.emplace();
        for (const SyncReviewLog &log : logs)
            unsent->insert(log.itemKey);
        cards.intersect(*unsent);
    }

    QList<UnsavedData> unsaved;
    auto add = [&unsaved](qsizetype count, const char *one, const char *many, const QString &file) {
        if (count > 0)
            unsaved.append({count, QString::fromLatin1(one), QString::fromLatin1(many), file});
    };
    add(reviews.size(), "review", "reviews", m_sync->filePath());
    // A review names its card already: the cards alone only when no review is missing.
    QSet<QString> named(reviews.cbegin(), reviews.cend());
    if (reviews.isEmpty()) {
        add(cards.size(), "studied card", "studied cards", m_reviewCache->filePath());
        named = cards;
    }
    // The cards whose grade the vault still refuses, where no line above names
    // them: such a grade is lost at the next start even where the review cache
    // has it, as the vault's memory wins there.
    qsizetype refusedCards = 0;
    for (const QString &itemKey : m_vaultCalls->refusedReviews().keys())
        refusedCards += !named.contains(itemKey) && (!unsent || unsent->contains(itemKey));
    add(refusedCards, "studied card", "studied cards", m_paths.vaultFile());
    add(results, "exam result", "exam results", m_examHistory->filePath());
    const QString notebook =
        QDir(m_savedItems->directory()).filePath(QLatin1String(SavedItemsStore::itemsFileName));
    const SavedItemsStore::Unsaved saved = m_savedItems->unsaved();
    add(saved.items, "saved item", "saved items", notebook);
    add(saved.notes, "note", "notes", notebook);
    add(m_wrongBook->unsavedCount(), "wrong answer", "wrong answers",
        QDir(m_wrongBook->directory()).filePath(QLatin1String(WrongAnswerBook::entriesFileName)));
    if (const QString settings = m_defaults.unsavedFile(); !settings.isEmpty())
        unsaved.append({0, QStringLiteral("your settings"), QString(), settings});
    co_return unsavedDataLines(unsaved, m_fileProblems->failedWrites());
}

QCoro::Task<QStringList> AppModel::saveEverything()
{
    const Alive self(this);
    auto finishing = finishPendingWork();
    co_await finishing;
    if (!self)
        co_return {};
    auto retrying = retryFailedWrites();
    co_await retrying;
    if (!self)
        co_return {};
    auto counting = unsavedWork();
    co_return co_await counting;
}

QCoro::Task<void> AppModel::warnOfUnsaved(QString when)
{
    const Alive self(this);
    auto retrying = retryFailedWrites();
    co_await retrying;
    if (!self)
        co_return;
    auto counting = unsavedWork();
    const QStringList unsaved = co_await counting;
    if (!unsaved.isEmpty())
        qCWarning(lcAppState).noquote()
            << when << "with changes that could not be saved:" << unsaved.join(QStringLiteral("; "));
}

} // namespace tanviro
