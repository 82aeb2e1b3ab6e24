// The signed-in session kept in memory, as InMemorySessionVault keeps it,
// whose saves can be held: once told to, a save waits until released, so a
// test can land an answer inside a sign-in, between its first steps and the
// rest of it. Lives on the thread of the event loop the test turns.
#pragma once

#include "platform/account/session_vault.h"

#include <QObject>

namespace tanviro::e2e {

class HoldingSessionVault final : public QObject, public SessionVault
{
    Q_OBJECT

public:
    QCoro::Task<std::optional<UserDTO>> load() override;
    QCoro::Task<void> save(UserDTO user) override;
    QCoro::Task<void> clear() override;

    const std::optional<QString> &storedJson() const { return m_kept.storedJson(); }

    // Holds every save from now on until releaseSaves().
    void holdSaves() { m_holding = true; }
    // Whether a save is waiting.
    bool holdingASave() const { return m_waiting > 0; }
    // Lets the waiting saves go on, and the next ones through.
    void releaseSaves();

Q_SIGNALS:
    void released();

private:
    InMemorySessionVault m_kept;
    bool m_holding = false;
    int m_waiting = 0;
};

} // namespace tanviro::e2e
