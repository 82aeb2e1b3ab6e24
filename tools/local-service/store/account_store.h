#pragma once

// Accounts, their sign-in sessions and the one-time codes sent to them.
// E-mail addresses are compared without case (the key is the lower-case form);
// the address is kept as it was first given.

#include "auth/secrets.h"
#include "records/account.h"
#include "records/social.h"
#include "store/service_db.h"

#include <optional>
#include <vector>

namespace tanviro::service {

struct Account
{
    qint64 id = 0;
    QString email;
    QString name;
    QString targetLevel;
    QString provider; // "local" for password accounts
    std::optional<QString> avatarUrl;
    std::optional<QString> themePref;
    bool emailVerified = false;
    qint64 createdMs = 0;
    std::optional<qint64> lastLoginMs;
    PasswordDigest password; // empty for provider accounts

    // The account as the service answers it, with the session token when given.
    UserDTO toUser(std::optional<QString> sessionToken = std::nullopt) const;
    // The account's friend code: six letters and digits, always the same for
    // the account and its own (for the first 2^30 accounts).
    QString inviteCode() const;
};

struct DeviceInfo
{
    QString id;
    QString type;
    QString name;
    QString osName;
};

enum class SessionState { active = 0, replaced = 1, ended = 2 };

struct SessionInfo
{
    qint64 accountId = 0;
    SessionState state = SessionState::active;
};

struct OneTimeCode
{
    QString code;
    qint64 issuedMs = 0;
    qint64 tries = 0;
};

QString emailKey(const QString &email);

class AccountStore
{
public:
    explicit AccountStore(ServiceDb &db) : m_db(db) {}

    std::optional<Account> findByEmail(const QString &email);
    std::optional<Account> findById(qint64 id);
    // Creates the account; the caller has checked that the address is free.
    Account create(const Account &account);
    void setPassword(qint64 id, const PasswordDigest &digest);
    void setVerified(qint64 id);
    void setLastLogin(qint64 id, qint64 nowMs);
    void updateProfile(qint64 id, const std::optional<QString> &name,
                       const std::optional<QString> &targetLevel, const std::optional<QString> &avatarUrl);
    void setTheme(qint64 id, const QString &themePref);
    // Removes the account with its sessions, codes and every piece of its data.
    void remove(qint64 id);

    // Opens a session on `device` and returns its token. With `forceReplace`
    // every other active session of the account on the same device type ends
    // as replaced.
    QString openSession(qint64 accountId, const DeviceInfo &device, qint64 nowMs, bool forceReplace);
    std::optional<SessionInfo> session(const QString &token);
    void touchSession(const QString &token, qint64 nowMs);
    // Ends the account's active sessions on that device; false when it had none.
    bool endDeviceSessions(qint64 accountId, const QString &deviceId);
    std::vector<DeviceDTO> devices(qint64 accountId);

    std::optional<OneTimeCode> code(const QString &email, const QString &purpose);
    void putCode(const QString &email, const QString &purpose, const QString &code, qint64 nowMs);
    void countTry(const QString &email, const QString &purpose);
    void dropCode(const QString &email, const QString &purpose);

private:
    std::optional<Account> findWhere(const QString &condition, const QVariant &value);

    ServiceDb &m_db;
};

} // namespace tanviro::service
