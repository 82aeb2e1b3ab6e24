/*
 * Keeps accounts, sessions and one-time codes in database tables and turns their rows into the
 * records that callers use. Addresses are looked up through a normalized key, and session tokens
 * through their hash, so both must pass through the same function when written and when read. The
 * account lookups share one query and one column list. Steps that must hold together, such as
 * removing an account or replacing a session, run inside a transaction. Whether a code or session
 * is still acceptable is left to the caller, which gets the stored state, issue time and tries.
 */
#include "store/account_store.h"

#include <QDateTime>
#include <QSqlRecord>

namespace tanviro::service {

namespace {

// Gives UTC in whole seconds, the milliseconds being dropped: 1500 becomes "1970-01-01T00:00:01Z".
QString isoText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
}

// Keeps a database null apart from an empty text: null becomes no value, while "" stays a value.
std::optional<QString> optionalText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// The reverse of optionalText: no value is bound as a null.
QVariant nullable(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// findWhere reads these columns by position, 0 for id up to 12 for password_rounds. A column added
// or moved here must be matched by the indexes there.
const char *const accountColumns =
    "id, email, name, target_level, provider, avatar_url, theme_pref, email_verified,"
    " created_ms, last_login_ms, password_hash, password_salt, password_rounds";

} // namespace

QString emailKey(const QString &email)
{
    return email.trimmed().toLower();
}

// Copies the profile fields but nothing of the password digest. The session token is not part of
// the account row, so it appears in the answer only when the caller passes one.
UserDTO Account::toUser(std::optional<QString> sessionToken) const
{
    UserDTO user;
    user.id = id;
    user.email = email;
    user.name = name;
    user.targetLevel = targetLevel;
    user.provider = provider;
    user.avatarUrl = avatarUrl;
    user.createdAt = isoText(createdMs);
    if (lastLoginMs)
        user.lastLogin = isoText(*lastLoginMs);
    user.themePref = themePref;
    user.sessionToken = std::move(sessionToken);
    user.emailVerified = emailVerified;
    return user;
}

QString Account::inviteCode() const
{
    // Six characters of 32 (no 0, O, 1 or I, which read alike) hold 2^30 codes.
    // An odd multiplier is a one-to-one map of the numbers below 2^30, so each
    // account keeps a code of its own, and neighbouring accounts' codes do not
    // look alike.
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    constexpr quint64 codes = quint64(1) << 30;
    // Unsigned arithmetic wraps at 2^64, a multiple of 2^30, so a large id still gives the right
    // remainder. The added constant only shifts the codes and keeps them distinct. Changing either
    // constant or the alphabet would change the codes that existing accounts have.
    quint64 n = (static_cast<quint64>(id) * 0x2F0B3A5Bu + 0x15A4E3u) % codes;
    QString code(6, QLatin1Char('A'));
    // Writes base-32 digits from the last character to the first. Id 1 gives n = 0x2F20DF3E, whose
    // digits are 23, 18, 1, 23, 25 and 30, so the code is "ZUBZ38". The loop runs six times
    // whatever n is, so small numbers get a leading "A", the digit zero.
    for (qsizetype i = code.size() - 1; i >= 0; --i, n /= 32)
        code[i] = QLatin1Char(alphabet[n % 32]);
    return code;
}

// The condition becomes part of the SQL text, so it must be a fixed phrase with one placeholder,
// as both callers pass; the value itself is bound. Only the first matching row is read.
std::optional<Account> AccountStore::findWhere(const QString &condition, const QVariant &value)
{
    QSqlQuery query = m_db.run(
        QStringLiteral("SELECT %1 FROM accounts WHERE %2").arg(QLatin1String(accountColumns), condition),
        {value});
    if (!query.next())
        return std::nullopt;
    Account account;
    account.id = query.value(0).toLongLong();
    account.email = query.value(1).toString();
    account.name = query.value(2).toString();
    account.targetLevel = query.value(3).toString();
    account.provider = query.value(4).toString();
    account.avatarUrl = optionalText(query.value(5));
    account.themePref = optionalText(query.value(6));
    account.emailVerified = query.value(7).toLongLong() != 0;
    account.createdMs = query.value(8).toLongLong();
    // A null means no login has been recorded, which must not turn into a login at time 0.
    if (!query.value(9).isNull())
        account.lastLoginMs = query.value(9).toLongLong();
    // An account without a password has nulls in these three columns, which read back as an empty
    // hash, an empty salt and 0 rounds.
    account.password.hash = query.value(10).toByteArray();
    account.password.salt = query.value(11).toByteArray();
    account.password.rounds = query.value(12).toInt();
    return account;
}

std::optional<Account> AccountStore::findByEmail(const QString &email)
{
    return findWhere(QStringLiteral("email_key = ?"), emailKey(email));
}

std::optional<Account> AccountStore::findById(qint64 id)
{
    return findWhere(QStringLiteral("id = ?"), id);
}

// The id in the given account is ignored; the database assigns one, and the returned copy carries
// it. The address is stored trimmed but with its case kept, beside the key used for lookups. A
// last login is not written here.
Account AccountStore::create(const Account &account)
{
    // An empty hash marks an account without a password. All three password columns are then
    // stored as null together.
    const bool hasPassword = !account.password.hash.isEmpty();
    QSqlQuery query = m_db.run(
        QStringLiteral("INSERT INTO accounts(email, email_key, name, target_level, provider, password_hash,"
                       " password_salt, password_rounds, avatar_url, theme_pref, email_verified, created_ms)"
                       " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {account.email.trimmed(), emailKey(account.email), account.name, account.targetLevel,
         account.provider, hasPassword ? QVariant(account.password.hash) : QVariant(),
         hasPassword ? QVariant(account.password.salt) : QVariant(),
         hasPassword ? QVariant(account.password.rounds) : QVariant(), nullable(account.avatarUrl),
         nullable(account.themePref), account.emailVerified ? 1 : 0, account.createdMs});
    Account created = account;
    created.email = account.email.trimmed();
    created.id = query.lastInsertId().toLongLong();
    return created;
}

// The three columns change in one statement, because a hash can be checked only with the salt and
// rounds it was made with.
void AccountStore::setPassword(qint64 id, const PasswordDigest &digest)
{
    m_db.run(QStringLiteral("UPDATE accounts SET password_hash = ?, password_salt = ?, password_rounds = ?"
                            " WHERE id = ?"),
             {digest.hash, digest.salt, digest.rounds, id});
}

void AccountStore::setVerified(qint64 id)
{
    m_db.run(QStringLiteral("UPDATE accounts SET email_verified = 1 WHERE id = ?"), {id});
}

void AccountStore::setLastLogin(qint64 id, qint64 nowMs)
{
    m_db.run(QStringLiteral("UPDATE accounts SET last_login_ms = ? WHERE id = ?"), {nowMs, id});
}

// A field without a value is left as it is, while an empty text is written. Each given field has
// its own statement, and with none given the database is not touched.
void AccountStore::updateProfile(qint64 id, const std::optional<QString> &name,
                                 const std::optional<QString> &targetLevel,
                                 const std::optional<QString> &avatarUrl)
{
    if (name)
        m_db.run(QStringLiteral("UPDATE accounts SET name = ? WHERE id = ?"), {*name, id});
    if (targetLevel)
        m_db.run(QStringLiteral("UPDATE accounts SET target_level = ? WHERE id = ?"), {*targetLevel, id});
    if (avatarUrl)
        m_db.run(QStringLiteral("UPDATE accounts SET avatar_url = ? WHERE id = ?"), {*avatarUrl, id});
}

void AccountStore::setTheme(qint64 id, const QString &themePref)
{
    m_db.run(QStringLiteral("UPDATE accounts SET theme_pref = ? WHERE id = ?"), {themePref, id});
}

void AccountStore::remove(qint64 id)
{
    // Codes are stored by address key and not by account id, so the address has to be read before
    // the account row is gone. For an unknown id the code step is skipped and the other deletes
    // match by id alone.
    const std::optional<Account> account = findById(id);
    m_db.inTransaction([&] {
        for (const char *table :
             {"sessions", "cards", "review_logs", "deletions", "saved_items", "wrong_answers", "daily_stats"})
            m_db.run(QStringLiteral("DELETE FROM %1 WHERE account_id = ?").arg(QLatin1String(table)), {id});
        if (account)
            m_db.run(QStringLiteral("DELETE FROM codes WHERE email_key = ?"), {emailKey(account->email)});
        m_db.run(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {id});
    });
}

// The token leaves here only as the return value, since the table gets its hash. It cannot be read
// back later, so the caller must pass it on.
QString AccountStore::openSession(qint64 accountId, const DeviceInfo &device, qint64 nowMs, bool forceReplace)
{
    const QString token = newSessionToken();
    m_db.inTransaction([&] {
        if (forceReplace) {
            // Runs before the insert, so the new session is not replaced along with the older
            // ones. Only active rows change, which keeps an ended session from being reported as
            // replaced.
            m_db.run(QStringLiteral("UPDATE sessions SET state = ? WHERE account_id = ? AND device_type = ?"
                                    " AND state = ?"),
                     {int(SessionState::replaced), accountId, device.type, int(SessionState::active)});
        }
        // No state is named, so the row takes the column's default.
        m_db.run(
            QStringLiteral("INSERT INTO sessions(token_hash, account_id, device_id, device_type, device_name,"
                           " os_name, created_ms, last_active_ms) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
            {tokenHash(token), accountId, device.id, device.type, device.name, device.osName, nowMs, nowMs});
    });
    return token;
}

// Finds sessions in any state, so a result does not mean that the token may still be used. Callers
// must look at the state, as ServiceContext::authorize does.
std::optional<SessionInfo> AccountStore::session(const QString &token)
{
    QSqlQuery query = m_db.run(QStringLiteral("SELECT account_id, state FROM sessions WHERE token_hash = ?"),
                               {tokenHash(token)});
    if (!query.next())
        return std::nullopt;
    return SessionInfo{query.value(0).toLongLong(), static_cast<SessionState>(query.value(1).toInt())};
}

void AccountStore::touchSession(const QString &token, qint64 nowMs)
{
    m_db.run(QStringLiteral("UPDATE sessions SET last_active_ms = ? WHERE token_hash = ?"),
             {nowMs, tokenHash(token)});
}

// Rows already replaced or ended keep their state and do not count, so a second call for the same
// device gives false unless a session was opened in between.
bool AccountStore::endDeviceSessions(qint64 accountId, const QString &deviceId)
{
    QSqlQuery query =
        m_db.run(QStringLiteral("UPDATE sessions SET state = ? WHERE account_id = ? AND device_id = ?"
                                " AND state = ?"),
                 {int(SessionState::ended), accountId, deviceId, int(SessionState::active)});
    return query.numRowsAffected() > 0;
}

std::vector<DeviceDTO> AccountStore::devices(qint64 accountId)
{
    // One row per device: its latest session names it, any active one makes it active.
    QSqlQuery query = m_db.run(
        QStringLiteral(
            "SELECT device_id, device_type, os_name, device_name, MAX(state = 0), MAX(last_active_ms)"
            " FROM sessions WHERE account_id = ? GROUP BY device_id ORDER BY MAX(last_active_ms) DESC"),
        {accountId});
    std::vector<DeviceDTO> devices;
    while (query.next()) {
        DeviceDTO device;
        device.deviceId = query.value(0).toString();
        device.deviceType = query.value(1).toString();
        device.osName = query.value(2).toString();
        device.deviceName = query.value(3).toString();
        device.isActive = query.value(4).toLongLong() != 0;
        device.lastActive = isoText(query.value(5).toLongLong());
        devices.push_back(std::move(device));
    }
    return devices;
}

// Codes are kept by address and purpose, so a code asked for under one purpose is not found under
// another. Age and number of tries are returned unjudged.
std::optional<OneTimeCode> AccountStore::code(const QString &email, const QString &purpose)
{
    QSqlQuery query = m_db.run(
        QStringLiteral("SELECT code, issued_ms, tries FROM codes WHERE email_key = ? AND purpose = ?"),
        {emailKey(email), purpose});
    if (!query.next())
        return std::nullopt;
    return OneTimeCode{query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toLongLong()};
}

// Issuing a code sets its tries back to 0. The replacing relies on a unique key over address and
// purpose in the table; without it the old row would stay beside the new one.
void AccountStore::putCode(const QString &email, const QString &purpose, const QString &code, qint64 nowMs)
{
    m_db.run(QStringLiteral("INSERT OR REPLACE INTO codes(email_key, purpose, code, issued_ms, tries)"
                            " VALUES(?, ?, ?, ?, 0)"),
             {emailKey(email), purpose, code, nowMs});
}

// The database does the adding, so no count read earlier can overwrite a newer one. Without a
// stored code this changes nothing.
void AccountStore::countTry(const QString &email, const QString &purpose)
{
    m_db.run(QStringLiteral("UPDATE codes SET tries = tries + 1 WHERE email_key = ? AND purpose = ?"),
             {emailKey(email), purpose});
}

void AccountStore::dropCode(const QString &email, const QString &purpose)
{
    m_db.run(QStringLiteral("DELETE FROM codes WHERE email_key = ? AND purpose = ?"),
             {emailKey(email), purpose});
}

} // namespace tanviro::service
