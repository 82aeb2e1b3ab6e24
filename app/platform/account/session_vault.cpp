#include "platform/account/session_vault.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

namespace tanviro {

QString sessionRecordJson(const UserDTO &user)
{
    return QString::fromStdString(user.toJson().dump());
}

std::optional<UserDTO> sessionRecordUser(const QString &json)
{
    try {
        const QByteArray bytes = json.toUtf8();
        return UserDTO::fromJson(nlohmann::json::parse(bytes.constBegin(), bytes.constEnd()));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<UserDTO>> InMemorySessionVault::load()
{
    if (!m_json)
        co_return std::nullopt;
    co_return sessionRecordUser(*m_json);
}

QCoro::Task<void> InMemorySessionVault::save(UserDTO user)
{
    m_json = sessionRecordJson(user);
    co_return;
}

QCoro::Task<void> InMemorySessionVault::clear()
{
    m_json.reset();
    co_return;
}

namespace {

// Runs a keychain job to its end. The job belongs to the caller.
QCoro::Task<QKeychain::Error> runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QString::fromLatin1(SecretServiceSessionVault::account));
    // A job announces its end once, so the signal's wait is resumed once. It
    // is resumed from the event loop, after the job's own emission is over:
    // the caller frees the job as soon as this returns.
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await finished;
    co_return job.error();
}

bool meansUnavailable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::AccessDenied || error == QKeychain::OtherError;
}

} // namespace

QCoro::Task<std::optional<UserDTO>> SecretServiceSessionVault::load()
{
    if (m_runOnly)
        co_return m_runOnly;
    QKeychain::ReadPasswordJob job(QString::fromLatin1(service));
    auto run = runJob(job);
    const QKeychain::Error error = co_await run;
    if (error != QKeychain::NoError) {
        if (meansUnavailable(error))
            m_status = Status::unavailable;
        co_return std::nullopt;
    }
    m_status = Status::available;
    co_return sessionRecordUser(job.textData());
}

QCoro::Task<void> SecretServiceSessionVault::save(UserDTO user)
{
    // The record goes first, so a write that fails leaves no earlier user to
    // be restored at the next launch.
    {
        QKeychain::DeletePasswordJob removal(QString::fromLatin1(service));
        auto removing = runJob(removal);
        co_await removing;
    }
    QKeychain::WritePasswordJob job(QString::fromLatin1(service));
    job.setTextData(sessionRecordJson(user));
    auto run = runJob(job);
    const QKeychain::Error error = co_await run;
    if (error == QKeychain::NoError) {
        m_status = Status::available;
        m_runOnly.reset();
    } else {
        // Never a plain file: the session lasts until the application quits.
        m_status = Status::unavailable;
        m_runOnly = std::move(user);
    }
}

QCoro::Task<void> SecretServiceSessionVault::clear()
{
    m_runOnly.reset();
    QKeychain::DeletePasswordJob job(QString::fromLatin1(service));
    auto run = runJob(job);
    const QKeychain::Error error = co_await run;
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        m_status = Status::available;
    else if (meansUnavailable(error))
        m_status = Status::unavailable;
}

} // namespace tanviro
