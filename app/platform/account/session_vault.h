#pragma once

#include "records/account.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tanviro {

// Where the signed-in learner survives a restart: one protected record holding
// the user (with the bearer token) as the service's JSON. Reads and writes are
// awaited; no operation reports an error: a record that cannot be read or
// decoded is no saved user, a failed write or delete leaves what was there.
// GUI thread only.
class SessionVault
{
public:
    virtual ~SessionVault() = default;

    virtual QCoro::Task<std::optional<UserDTO>> load() = 0;
    // Replaces the record with `user`: the old record is deleted first, so a
    // failed write leaves none.
    virtual QCoro::Task<void> save(UserDTO user) = 0;
    // Deletes the record; a missing record is no error.
    virtual QCoro::Task<void> clear() = 0;
};

// A record kept in memory for this run only (tests, and a desktop without a
// secret store).
class InMemorySessionVault final : public SessionVault
{
public:
    QCoro::Task<std::optional<UserDTO>> load() override;
    QCoro::Task<void> save(UserDTO user) override;
    QCoro::Task<void> clear() override;

    const std::optional<QString> &storedJson() const { return m_json; }
    void setStoredJson(std::optional<QString> json) { m_json = std::move(json); }

private:
    std::optional<QString> m_json;
};

// The record in the desktop's Secret Service (through QtKeychain): service
// "com.kestrio.tanviro.session", key "current", the user's JSON as text, never
// a plain-file fallback. When the Secret Service is missing or a write fails,
// the user is kept in memory for the rest of the run, so a sign-in lasts until
// the application quits.
class SecretServiceSessionVault final : public SessionVault
{
public:
    static constexpr const char *service = "com.kestrio.tanviro.session";
    static constexpr const char *account = "current";

    enum class Status { unknown, available, unavailable };

    QCoro::Task<std::optional<UserDTO>> load() override;
    QCoro::Task<void> save(UserDTO user) override;
    QCoro::Task<void> clear() override;

    // What the last operation learnt about the Secret Service.
    Status status() const { return m_status; }

private:
    Status m_status = Status::unknown;
    std::optional<UserDTO> m_runOnly; // a user the Secret Service would not keep
};

// The user as the record's JSON text, and back (none when it does not decode).
QString sessionRecordJson(const UserDTO &user);
std::optional<UserDTO> sessionRecordUser(const QString &json);

} // namespace tanviro
