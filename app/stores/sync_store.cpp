#include "stores/sync_store.h"

#include "api/tanviro_api.h"
#include "async/serial_worker.h"
#include "platform/files/app_paths.h"
#include "platform/files/atomic_file.h"
#include "platform/files/settings_store.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

namespace tanviro {

// Everything the worker thread owns. Touched only on that thread.
struct SyncStore::State
{
    QString filePath;
    std::vector<SyncReviewLog> pending;
    QSet<QString> inFlight; // ids of logs that a push is carrying

    void readFile()
    {
        QFile file(filePath);
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            setAsideUnreadable(filePath);
            return;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        nlohmann::json parsed;
        try {
            parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
        } catch (const nlohmann::json::exception &) {
            parsed = nullptr;
        }
        if (!parsed.is_array()) {
            // Not a queue at all: keep it for inspection, never overwrite it.
            setAsideUnreadable(filePath);
            return;
        }
        std::vector<SyncReviewLog> logs;
        for (const auto &element : parsed) {
            try {
                logs.push_back(SyncReviewLog::fromJson(element, DateStrategy::secondsSince1970));
            } catch (const std::exception &) {
                // One damaged log costs only itself.
            }
        }
        pending = std::move(logs);
    }

    void persist() const
    {
        nlohmann::json array = nlohmann::json::array();
        try {
            for (const SyncReviewLog &log : pending)
                array.push_back(nlohmann::json(log.toJson(DateStrategy::secondsSince1970)));
        } catch (const std::exception &) {
            return; // a log that cannot be written leaves the old file in place
        }
        const std::string text = array.dump();
        writeFileAtomically(filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
};

SyncStore::SyncStore(std::optional<QString> filePath, SettingsStore &defaults)
    : m_filePath(filePath ? *filePath : AppPaths::standard().pendingSyncFile()), m_defaults(defaults),
      m_state(std::make_shared<State>()),
      m_worker(std::make_unique<SerialWorker>(QStringLiteral("SyncStore")))
{
    m_state->filePath = m_filePath;
    if (auto value = m_defaults.value(QString::fromLatin1(lastSyncedAtKey)); value && value->is_number())
        m_lastSyncedAt = QDateTime::fromMSecsSinceEpoch(qRound64(value->get<double>() * 1000.0), Qt::UTC);
}

SyncStore::~SyncStore() = default;

QString SyncStore::setAsidePath(const QString &filePath, const QString &account)
{
    const QByteArray digest = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex();
    return filePath + QLatin1Char('.') + QString::fromLatin1(digest);
}

void SyncStore::setLastSyncedAt(std::optional<QDateTime> at)
{
    m_lastSyncedAt = at;
    if (at)
        m_defaults.setNumber(QString::fromLatin1(lastSyncedAtKey),
                             static_cast<double>(at->toMSecsSinceEpoch()) / 1000.0);
    else
        m_defaults.remove(QString::fromLatin1(lastSyncedAtKey));
}

QCoro::Task<void> SyncStore::load()
{
    auto work = [state = m_state] { state->readFile(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> SyncStore::enqueue(QString itemKey, Rating rating, QDateTime at)
{
    SyncReviewLog log(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), itemKey, rating, at);
    auto work = [state = m_state, log = std::move(log)] {
        state->pending.push_back(log);
        state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<int> SyncStore::pendingCount()
{
    auto work = [state = m_state] { return static_cast<int>(state->pending.size()); };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::vector<SyncReviewLog>> SyncStore::pending()
{
    auto work = [state = m_state] { return state->pending; };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<bool> SyncStore::removeNewestUnsent(QString itemKey)
{
    auto work = [state = m_state, itemKey] {
        for (auto it = state->pending.rbegin(); it != state->pending.rend(); ++it) {
            if (it->itemKey != itemKey || state->inFlight.contains(it->id))
                continue;
            state->pending.erase(std::next(it).base());
            state->persist();
            return true;
        }
        return false;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<qint64> SyncStore::push(TanviroAPI &api, QString userId, QString clientId,
                                    std::optional<QString> deviceId, std::optional<QString> deviceType,
                                    ApplyCards apply, ApplyDeleted applyDeleted)
{
    auto take = [state = m_state] {
        for (const SyncReviewLog &log : state->pending)
            state->inFlight.insert(log.id);
        return state->pending;
    };
    auto takeFuture = m_worker->post(std::move(take));
    std::vector<SyncReviewLog> sent = co_await takeFuture;

    QSet<QString> sentIds;
    for (const SyncReviewLog &log : sent)
        sentIds.insert(log.id);

    SyncPushRequest request;
    request.clientId = clientId;
    request.userId = userId;
    request.lastSyncedAt = m_lastSyncedAt;
    request.newLogs = std::move(sent);
    request.deviceId = deviceId;
    request.deviceType = deviceType;

    std::optional<SyncPushResponse> response;
    std::exception_ptr failure;
    try {
        auto call = api.syncPush(std::move(request));
        response = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }

    auto settle = [state = m_state, sentIds, succeeded = response.has_value()] {
        for (const QString &id : sentIds)
            state->inFlight.remove(id);
        if (!succeeded)
            return;
        std::erase_if(state->pending, [&](const SyncReviewLog &log) { return sentIds.contains(log.id); });
        state->persist();
    };
    auto settleFuture = m_worker->post(std::move(settle));
    co_await settleFuture;

    if (failure)
        std::rethrow_exception(failure);

    setLastSyncedAt(response->serverTime);
    if (apply)
        apply(response->updatedCards);
    if (applyDeleted && response->deletedCards && !response->deletedCards->isEmpty())
        applyDeleted(*response->deletedCards);
    co_return response->logsAccepted;
}

QCoro::Task<void> SyncStore::adoptAccount(QString account)
{
    const QString key = QString::fromLatin1(accountKey);
    const std::optional<QString> owner = m_defaults.text(key);
    if (owner == account)
        co_return;
    if (owner && !owner->isEmpty()) {
        const QString aside = setAsidePath(m_filePath, *owner);
        auto work = [state = m_state, aside] {
            if (QFile::exists(state->filePath)) {
                QFile::remove(aside);
                QFile::rename(state->filePath, aside);
            }
            state->pending.clear();
            state->inFlight.clear();
        };
        auto future = m_worker->post(std::move(work));
        co_await future;
        setLastSyncedAt(std::nullopt);
    }
    m_defaults.setText(key, account);
}

QCoro::Task<void> SyncStore::clear()
{
    auto work = [state = m_state] {
        state->pending.clear();
        QFile::remove(state->filePath);
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
    setLastSyncedAt(std::nullopt);
}

} // namespace tanviro
