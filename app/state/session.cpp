// The saved session at launch, the launch loading of the stores, the user
// stores' attachment and the rule by which the service ends a session.
#include "state/app_model.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "platform/account/session_vault.h"
#include "state/service_refusals.h"
#include "stores/review_cache.h"
#include "stores/sync_store.h"

#include <QPointer>

namespace tanviro {

namespace {

// The notice shown on the sign-in screen after another device took over.
const char *const replacedNotice = "Phiên đăng nhập trên thiết bị này đã kết thúc do tài khoản vừa đăng nhập "
                                   "trên thiết bị khác cùng hệ điều hành.";
// The notice shown on the sign-in screen after a start finished a deletion of
// the account that a quit had cut short.
const char *const deletionCompletedNotice =
    "The account deletion begun before Tanviro closed was completed on this computer.";

} // namespace

QCoro::Task<void> AppModel::validateRestoredSession()
{
    const Alive self(this);
    if (!m_user)
        co_return;
    const UserDTO checked = *m_user;
    const quint64 session = m_sessionGeneration;
    m_api->setSessionToken(checked.sessionToken);
    const std::optional<quint64> mark = accountRequestMark();
    std::optional<int> status; // the HTTP status of a refusal
    bool failed = false;
    bool replaced = false; // another device's sign-in ended the session
    try {
        auto call = m_api->devices(checked.email);
        co_await call;
    } catch (const APIError &error) {
        failed = true;
        if (error.kind() == APIError::Kind::http)
            status = error.status();
        replaced = endedByAnotherSignIn(error);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        if (status != 401 && status != 403)
            co_return; // offline or another failure: the session stays
        // A late answer ends only the session it checked: not a sign-in that
        // happened while it was waiting.
        if (session != m_sessionGeneration || m_user != checked)
            co_return;
        if (replaced) {
            // Another device has signed in to the account since: it is there
            // (a deleted account's sessions end with it, never so). A
            // deletion asked before did not go through, and the session ends
            // here as any refused one does, with nothing removed.
            accountShownThere(checked.email, mark);
        } else if (const auto deleted = m_deletionRecords.find(checked.email)) {
            // The learner had asked for the account's deletion, and the
            // service has ended its session otherwise: the deletion went
            // through, and what this computer holds of the account goes now.
            auto completing = completeAccountDeletion(deleted->email, true);
            co_await completing;
            if (self)
                setAuthError(QString::fromUtf8(deletionCompletedNotice));
            co_return;
        }
        auto clearing = m_sessionVault.clear();
        co_await clearing;
        if (!self || session != m_sessionGeneration)
            co_return;
        m_api->setSessionToken(std::nullopt);
        setUser(std::nullopt);
        co_return;
    }
    if (session != m_sessionGeneration)
        co_return;
    // The session holds, so the account does: a deletion asked before the
    // last quit did not go through.
    accountShownThere(checked.email, mark);
    auto configuring = configureUserStores();
    co_await configuring;
}

QCoro::Task<void> AppModel::bootstrapStores()
{
    const Alive self(this);
    const WorkInFlight loading(this);
    auto loadingCache = m_reviewCache->load();
    co_await loadingCache;
    if (!self)
        co_return;
    auto loadingQueue = m_sync->load();
    co_await loadingQueue;
    if (!self)
        co_return;
    auto loadingHistory = loadExamHistory();
    co_await loadingHistory;
    if (!self)
        co_return;
    setLastSyncedAt(m_sync->lastSyncedAt());
    auto counting = refreshPendingCount();
    co_await counting;
}

QCoro::Task<bool> AppModel::handleRemoteSignOutIfNeeded(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
        co_return false;
    } catch (const APIError &apiError) {
        if (!endedByAnotherSignIn(apiError))
            co_return false;
    } catch (...) {
        co_return false;
    }
    if (!m_user)
        co_return false;
    // Password accounts are not signed out by this rule ("email" is one too).
    if (m_user->provider == QLatin1String("local") || m_user->provider == QLatin1String("email"))
        co_return false;
    const Alive self(this);
    ++m_sessionGeneration;
    endDeckLoads();
    m_api->setSessionToken(std::nullopt);
    auto clearing = m_sessionVault.clear();
    co_await clearing;
    if (!self)
        co_return true;
    setUser(std::nullopt);
    setPendingVerificationEmail(std::nullopt);
    setDevVerificationCode(std::nullopt);
    setAuthError(QString::fromUtf8(replacedNotice));
    co_return true;
}

} // namespace tanviro
