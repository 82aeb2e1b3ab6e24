/*
 * Load and clear pass straight to the in-memory vault, while a save first suspends if holding is
 * on and writes only once the released signal resumes it.
 */
#include "holding_session_vault.h"

#include "async/owned_wait.h"

namespace tanviro::e2e {

QCoro::Task<std::optional<UserDTO>> HoldingSessionVault::load()
{
    auto loading = m_kept.load();
    co_return co_await loading;
}

QCoro::Task<void> HoldingSessionVault::save(UserDTO user)
{
    if (m_holding) {
        OwnedWait wait(this);
        wait.finishOn(this, &HoldingSessionVault::released);
        ++m_waiting;
        if (!co_await wait)
            co_return; // the vault is gone
        --m_waiting;
    }
    auto saving = m_kept.save(std::move(user));
    co_await saving;
}

QCoro::Task<void> HoldingSessionVault::clear()
{
    auto clearing = m_kept.clear();
    co_await clearing;
}

void HoldingSessionVault::releaseSaves()
{
    // Turned off before the signal, so a save started by a resumed one is not held.
    m_holding = false;
    Q_EMIT released();
}

} // namespace tanviro::e2e
