// Changes to the signed-in account on the service: profile, password,
// devices and deletion. Each rethrows the client's error before any local
// change; signed out, each does nothing.
#include "state/app_model.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "bridge/vault_worker.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/service_refusals.h"
#include "stores/exam_history.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

#include <QPointer>
#include <QScopeGuard>

namespace tanviro {

QCoro::Task<void> AppModel::updateProfile(std::optional<QString> name, std::optional<QString> targetLevel)
{
    const Alive self(this);
    if (!m_user)
        co_return;
    auto call = m_api->updateProfile(m_user->email, name, targetLevel, std::nullopt);
    UserDTO updated = co_await call;
    if (!self || !m_user)
        co_return;
    // A reply without a token keeps the current one.
    if (!updated.sessionToken || updated.sessionToken->isEmpty())
        updated.sessionToken = m_user->sessionToken;
    setUser(updated);
    auto saving = m_sessionVault.save(updated);
    co_await saving;
}

QCoro::Task<void> AppModel::changePassword(QString oldPassword, QString newPassword)
{
    const Alive self(this);
    if (!m_user)
        co_return;
    auto call = m_api->changePassword(m_user->email, oldPassword, newPassword);
    co_await call;
    if (!self)
        co_return;
    auto signingOut = logout();
    co_await signingOut;
}

QCoro::Task<void> AppModel::revokeDevice(QString deviceId)
{
    if (!m_user)
        co_return;
    auto call = m_api->revokeDevice(m_user->email, deviceId);
    co_await call;
}

QCoro::Task<void> AppModel::clearVault(std::function<bool()> allowed)
{
    if (!CoreBridge::vaultReady())
        co_return;
    // One job on the vault's thread: the question, the listing and one
    // transaction, so nothing the vault's worker runs later (a sync's states)
    // can fall between them. A failed listing deletes nothing.
    auto work = [allowed = std::move(allowed)] {
        if (allowed && !allowed())
            return;
        const auto items = CoreBridge::vaultAll();
        if (!items)
            return;
        QList<VaultOperation> deletions;
        for (const VaultItemState &item : items.value())
            deletions.append(VaultOperation::remove({item.itemType, item.itemKey}));
        CoreBridge::vaultBatch(deletions);
    };
    auto clearing = m_vaultWorker->run(std::move(work));
    co_await clearing;
}

QCoro::Task<void> AppModel::deleteAccount(std::optional<QString> password,
                                          std::optional<QString> providerToken)
{
    const Alive self(this);
    if (!m_user)
        co_return;
    // The account the deletion is for: its answer is that account's alone.
    const UserDTO deleted = *m_user;
    const QString account = deleted.email;
    const quint64 session = m_sessionGeneration;
    // A record an earlier attempt left (in this run or before a quit) is that
    // attempt's: whatever this one's answer, its own end is still unknown.
    // After a deletion that went through, the service refuses a retry as it
    // refuses a wrong password.
    const bool earlierAttemptUnknown = m_deletionRecords.find(account).has_value();
    // Recorded before the call, with the account it is for: when Tanviro is
    // quit or killed after the service has deleted the account but before its
    // answer is here, a later start finishes what this computer still holds
    // of it.
    m_deletionRecords.record(deleted);
    ++m_accountDeletions;
    ++m_accountDeletionsOut;
    std::exception_ptr failure;
    bool nothingDeleted = false;
    try {
        auto call = m_api->deleteAccount(account, password, providerToken);
        co_await call;
    } catch (const APIError &error) {
        failure = std::current_exception();
        // No attempt of the request was sent (the network layer's own resend
        // included), or the service refused it for a reason that shows the
        // account still there. A server error (5xx, a gateway's among them),
        // a time-out, a connection dropped after the request went out, or a
        // refusal that says only that the session or the account is unknown
        // (which a resend meets once the first attempt deleted the account)
        // tells nothing of which way it went.
        nothingDeleted = error.neverSent() || deletionRefusedForALivingAccount(error);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    --m_accountDeletionsOut;
    if (failure) {
        if (nothingDeleted && !earlierAttemptUnknown)
            m_deletionRecords.forget(account);
        std::rethrow_exception(failure);
    }
    // The deletion has been finished meanwhile (by a sign-in here of another
    // account of the address, or by a later attempt's success): the address's
    // record is gone, or names another account. Nothing of the deleted account
    // is left here, and what another account has written since is its own.
    // A finishing still under way (a sign-in of another account of the
    // address waits for it) removes what is left of the deleted account
    // before that account signs in: doing it again could reach past it.
    const std::optional<AccountDeletionRecord> recorded = m_deletionRecords.find(account);
    if (!recorded || sameAccount(*recorded, deleted) == SameAccount::no ||
        m_deletionsFinishing.contains(account.toLower()))
        co_return;
    // Still signed in, or signed in again since: the success ends that
    // session as it would have ended the one it was sent from. Otherwise
    // what this computer holds now is another learner's or nobody's.
    const bool signedIn = m_sessionGeneration == session ||
                          (m_user && m_user->email.compare(account, Qt::CaseInsensitive) == 0 &&
                           sameAccount(*recorded, *m_user) != SameAccount::no);
    auto completing = completeAccountDeletion(account, signedIn);
    co_await completing;
}

std::optional<quint64> AppModel::accountRequestMark() const
{
    if (m_accountDeletionsOut > 0)
        return std::nullopt;
    return m_accountDeletions;
}

void AppModel::accountShownThere(const QString &account, std::optional<quint64> mark)
{
    if (mark && *mark == m_accountDeletions)
        m_deletionRecords.forget(account);
}

QCoro::Task<void> AppModel::completeAccountDeletion(QString account, bool signedIn)
{
    const Alive self(this);
    const QString finishing = account.toLower();
    m_deletionsFinishing.append(finishing);
    const auto finished = qScopeGuard([this, &self, finishing] {
        if (self)
            m_deletionsFinishing.removeOne(finishing);
    });
    if (signedIn) {
        ++m_sessionGeneration;
        m_api->setSessionToken(std::nullopt);
    }
    // The session this ends: a sign-in or a sign-out while the steps below
    // wait makes the session here another's, which they leave alone.
    const quint64 ended = m_sessionGeneration;
    const auto sameSession = [this, ended] { return m_sessionGeneration == ended; };
    // The account's own files leave this computer with it, as the deletion
    // alert promises: the notebook, the wrong-answer book, the finished exams
    // and its queued reviews, in place and wherever they were set aside for
    // it. Another account registering with the same address finds none of
    // them. Each store decides what is the account's in the step that removes
    // it, from the owner it records then.
    m_savedItems->forgetAccount(account);
    m_wrongBook->forgetAccount(account);
    auto forgettingExams = m_examHistory->forgetAccount(account);
    co_await forgettingExams;
    if (!self)
        co_return;
    // The queue says whose the progress is once its file has been read: a
    // start may not have read it yet, and a queue not read is nobody's, so
    // the deleted account's cards would stay.
    auto readingQueue = m_sync->ensureLoaded();
    co_await readingQueue;
    if (!self)
        co_return;
    // This computer's progress (the review cache, the streak, the vault) is
    // the account's while the queue is: from its sign-in here until another
    // account takes the queue over (a sign-in of another account takes it in
    // its first step, so one under way keeps it). Each store asks in the step
    // that clears it, so a sign-in while these wait is never overtaken. The
    // queue goes last: it is what says whose the progress is.
    const std::function<bool()> itsProgress = m_sync->whileItBelongsTo(account);
    auto clearingCache = m_reviewCache->clear(itsProgress);
    co_await clearingCache;
    if (!self)
        co_return;
    if (itsProgress() && (!m_user || m_user->email.compare(account, Qt::CaseInsensitive) == 0))
        m_streak->reset(m_clock.now());
    auto clearingVault = clearVault(itsProgress);
    co_await clearingVault;
    if (!self)
        co_return;
    auto forgettingQueue = m_sync->forgetAccount(account);
    co_await forgettingQueue;
    if (!self)
        co_return;
    if (signedIn && sameSession()) {
        // The account is gone: its saved session and any verification in
        // progress go with it.
        auto clearingSession = m_sessionVault.clear();
        co_await clearingSession;
        if (!self)
            co_return;
    }
    // Everything of the account is gone from here: nothing is left for a
    // later start to finish.
    m_deletionRecords.forget(account);
    setLastSyncedAt(m_sync->lastSyncedAt());
    auto counting = refreshPendingCount();
    co_await counting;
    if (!self || !signedIn || !sameSession())
        co_return;
    setPendingVerificationEmail(std::nullopt);
    setDevVerificationCode(std::nullopt);
    setUser(std::nullopt);
    auto configuring = configureUserStores();
    co_await configuring;
    if (!self)
        co_return;
    auto loading = loadDeck();
    co_await loading;
}

} // namespace tanviro
