// The stores of the learner's own items that follow the signed-in account:
// the saved-items notebook, the wrong-answer book and the exam history.
#include "state/app_model.h"

#include "stores/exam_history.h"
#include "stores/saved_items_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace tanviro {

QCoro::Task<void> AppModel::configureUserStores()
{
    // Signed in, both stores sync with the account; signed out, they stop.
    TanviroAPI *api = m_user ? m_api : nullptr;
    const std::optional<QString> userId = m_user ? std::optional<QString>(m_user->email) : std::nullopt;
    m_savedItems->configure(api, userId);
    m_wrongBook->configure(api, userId);
    co_return;
}

void AppModel::watchUserStoreSyncs()
{
    // What a run of a store's sync began under.
    struct SyncRun
    {
        std::optional<QString> account;
        quint64 session = 0;
        std::optional<quint64> mark;
    };
    const auto watch = [this](auto *store) {
        using Store = std::remove_pointer_t<decltype(store)>;
        auto begun = std::make_shared<std::optional<SyncRun>>();
        connect(store, &Store::syncingChanged, this, [this, store, begun] {
            if (store->syncing()) {
                *begun = SyncRun{store->userId(), m_sessionGeneration, accountRequestMark()};
                return;
            }
            const std::optional<SyncRun> run = std::exchange(*begun, std::nullopt);
            // A run ends with its store clean only when the service has
            // answered its passes; a failed one leaves it to sync again.
            if (run && run->account && !store->dirty() && store->userId() == run->account &&
                run->session == m_sessionGeneration)
                accountShownThere(*run->account, run->mark);
        });
    };
    watch(m_savedItems.get());
    watch(m_wrongBook.get());
}

void AppModel::claimUserStores(const QString &userId)
{
    // The history's claim and the queue's adoption run on their own workers,
    // before any later step there.
    [[maybe_unused]] auto claimingHistory = m_examHistory->claim(userId);
    [[maybe_unused]] auto adoptingQueue = m_sync->adoptAccount(userId);
    m_savedItems->claim(userId);
    m_wrongBook->claim(userId);
}

QCoro::Task<void> AppModel::loadExamHistory()
{
    auto loading = m_examHistory->load();
    co_await loading;
}

} // namespace tanviro
