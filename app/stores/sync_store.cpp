#include "stores/sync_store.h"

#include "api/tanviro_api.h"
#include "async/serial_worker.h"
#include "coding/json_salvage.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "stores/account_files.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace tanviro {

namespace {

// The logs of a JSON array; a log that does not decode costs only itself.
std::vector<SyncReviewLog> decodeLogs(const nlohmann::json &array)
{
    std::vector<SyncReviewLog> logs;
    for (const auto &element : array) {
        try {
            logs.push_back(SyncReviewLog::fromJson(element, DateStrategy::secondsSince1970));
        } catch (const std::exception &) {
        }
    }
    return logs;
}

// The logs of a queue file's bytes; none when they are not a JSON array.
std::optional<std::vector<SyncReviewLog>> decodeQueue(const QByteArray &bytes)
{
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const nlohmann::json::exception &) {
        return std::nullopt;
    }
    if (!parsed.is_array())
        return std::nullopt;
    return decodeLogs(parsed);
}

// The queue file's bytes; none when a log cannot be written.
std::optional<QByteArray> encodeQueue(const std::vector<SyncReviewLog> &logs)
{
    nlohmann::json array = nlohmann::json::array();
    try {
        for (const SyncReviewLog &log : logs)
            array.push_back(nlohmann::json(log.toJson(DateStrategy::secondsSince1970)));
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(array.dump());
}

// Two queues of one account as one: the logs already there, then the arriving
// ones they lack (by id).
std::optional<QByteArray> mergeQueues(const QByteArray &present, const QByteArray &arriving)
{
    auto logs = decodeQueue(present);
    const auto more = decodeQueue(arriving);
    if (!logs || !more)
        return std::nullopt;
    QSet<QString> ids;
    for (const SyncReviewLog &log : *logs)
        ids.insert(log.id);
    for (const SyncReviewLog &log : *more) {
        if (!ids.contains(log.id))
            logs->push_back(log);
    }
    return encodeQueue(*logs);
}

} // namespace

// Everything the worker thread owns. Touched only on that thread.
struct SyncStore::State
{
    QString filePath;
    FileProblems *problems = nullptr;
    std::vector<SyncReviewLog> pending;
    bool loaded = false;     // the file was read at least once
    bool unsaved = false;    // the last write failed: the file lacks some of `pending`
    QSet<QString> inFlight;  // ids of logs that a push is carrying
    QSet<QString> sentOnce;  // ids of queued logs a push carried in this run, answered or not
    QSet<QString> unwritten; // ids of logs queued since the file last took them all
    QString ownerDigest;     // whose queue `pending` is (empty: nobody's yet)

    AccountFiles accountFiles() const
    {
        const QFileInfo info(filePath);
        return AccountFiles(
            info.absolutePath(),
            [](const QString &name, const QString &digest) { return name + QLatin1Char('.') + digest; },
            mergeQueues);
    }

    void readFile()
    {
        loaded = true;
        QFile file(filePath);
        if (!file.exists())
            return;
        std::vector<SyncReviewLog> logs;
        bool damaged = !file.open(QIODevice::ReadOnly);
        if (!damaged) {
            const QByteArray bytes = file.readAll();
            file.close();
            if (auto whole = decodeQueue(bytes)) {
                logs = std::move(*whole);
            } else {
                // A damaged queue (cut short, broken): every whole log it
                // holds, before and after the damage, is kept, and the file
                // itself set aside.
                damaged = true;
                if (const auto elements = wholeArrayElements(bytes))
                    logs = decodeLogs(*elements);
            }
        }
        if (damaged)
            setAsideUnreadable(filePath, problems);
        // Logs whose write failed are newer than the file and stay.
        if (unsaved) {
            QSet<QString> ids;
            for (const SyncReviewLog &log : logs)
                ids.insert(log.id);
            for (const SyncReviewLog &log : pending) {
                if (!ids.contains(log.id))
                    logs.push_back(log);
            }
        }
        pending = std::move(logs);
        if (damaged && !pending.empty())
            persist();
    }

    void ensureLoaded()
    {
        if (!loaded)
            readFile();
    }

    void persist()
    {
        // A log that cannot be written leaves the old file in place.
        const auto bytes = encodeQueue(pending);
        unsaved = !bytes || !writeFileAtomically(filePath, *bytes, problems);
        if (!unsaved)
            unwritten.clear();
    }

    // Logs a push carried for an account whose queue has gone aside since:
    // accepted, they leave the set-aside file too.
    void dropFromAside(const QString &digest, const QSet<QString> &ids) const
    {
        const QString aside = accountFiles().asidePath(QFileInfo(filePath).fileName(), digest);
        QFile file(aside);
        if (!file.open(QIODevice::ReadOnly))
            return;
        auto logs = decodeQueue(file.readAll());
        file.close();
        if (!logs)
            return;
        std::erase_if(*logs, [&](const SyncReviewLog &log) { return ids.contains(log.id); });
        if (const auto bytes = encodeQueue(*logs))
            writeFileAtomically(aside, *bytes);
    }
};

SyncStore::SyncStore(std::optional<QString> filePath, SettingsStore &defaults, FileProblems *problems)
    : m_filePath(filePath ? *filePath : AppPaths::standard().pendingSyncFile()), m_defaults(defaults),
      m_state(std::make_shared<State>()),
      m_worker(std::make_unique<SerialWorker>(QStringLiteral("SyncStore")))
{
    m_state->filePath = m_filePath;
    m_state->problems = problems;
    if (auto owner = m_defaults.text(QString::fromLatin1(accountKey)); owner && !owner->isEmpty())
        m_state->ownerDigest = AccountFiles::digestOf(*owner);
    if (auto value = m_defaults.value(QString::fromLatin1(lastSyncedAtKey)); value && value->is_number())
        m_lastSyncedAt = QDateTime::fromMSecsSinceEpoch(qRound64(value->get<double>() * 1000.0), Qt::UTC);
}

SyncStore::~SyncStore()
{
    // Before the worker finishes what is queued: a coroutine it resumes stops.
    m_lifetime.end();
}

QString SyncStore::setAsidePath(const QString &filePath, const QString &account)
{
    return filePath + QLatin1Char('.') + AccountFiles::digestOf(account);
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
    auto enqueueing = enqueueAll({{std::move(itemKey), rating}}, std::move(at));
    co_await enqueueing;
}

QCoro::Task<void> SyncStore::enqueueAll(QList<QPair<QString, Rating>> grades, QDateTime at)
{
    std::vector<SyncReviewLog> logs;
    logs.reserve(std::size_t(grades.size()));
    for (const auto &[itemKey, rating] : std::as_const(grades))
        logs.emplace_back(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), itemKey, rating, at);
    auto work = [state = m_state, logs = std::move(logs)] {
        state->ensureLoaded();
        state->pending.insert(state->pending.end(), logs.begin(), logs.end());
        for (const SyncReviewLog &log : logs)
            state->unwritten.insert(log.id);
        state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<int> SyncStore::pendingCount()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return static_cast<int>(state->pending.size());
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<QStringList> SyncStore::unsavedReviews()
{
    auto work = [state = m_state] {
        QStringList itemKeys;
        for (const SyncReviewLog &log : state->pending) {
            if (state->unwritten.contains(log.id))
                itemKeys.append(log.itemKey);
        }
        return itemKeys;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::vector<SyncReviewLog>> SyncStore::pending()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->pending;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::optional<SyncStore::Withdrawn>> SyncStore::removeNewestUnsent(QString itemKey)
{
    auto work = [state = m_state, itemKey]() -> std::optional<Withdrawn> {
        state->ensureLoaded();
        for (auto it = state->pending.rbegin(); it != state->pending.rend(); ++it) {
            if (it->itemKey != itemKey || state->inFlight.contains(it->id))
                continue;
            Withdrawn withdrawn{*it, state->sentOnce.remove(it->id)};
            state->pending.erase(std::next(it).base());
            state->persist();
            return withdrawn;
        }
        return std::nullopt;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<qint64> SyncStore::push(TanviroAPI &api, QString userId, QString clientId,
                                    std::optional<QString> deviceId, std::optional<QString> deviceType,
                                    StoreReply storeReply)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto take = [state = m_state, sender = AccountFiles::digestOf(userId)] {
        state->ensureLoaded();
        // Another account's queue waits for that account (a sign-in takes it
        // over only after a few steps): none of its logs goes into this one.
        if (!state->ownerDigest.isEmpty() && state->ownerDigest != sender)
            return std::make_pair(std::vector<SyncReviewLog>(), state->ownerDigest);
        for (const SyncReviewLog &log : state->pending) {
            state->inFlight.insert(log.id);
            state->sentOnce.insert(log.id);
        }
        return std::make_pair(state->pending, state->ownerDigest);
    };
    auto takeFuture = m_worker->post(std::move(take));
    auto taken = co_await takeFuture;
    if (!alive)
        co_return 0;
    std::vector<SyncReviewLog> sent = std::move(taken.first);
    const QString owner = taken.second;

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
    if (!alive)
        co_return 0;

    auto settle = [state = m_state, sentIds, owner, succeeded = response.has_value()] {
        for (const QString &id : sentIds)
            state->inFlight.remove(id);
        if (!succeeded)
            return;
        for (const QString &id : sentIds)
            state->sentOnce.remove(id);
        if (state->ownerDigest != owner && !owner.isEmpty()) {
            state->dropFromAside(owner, sentIds);
            return;
        }
        std::erase_if(state->pending, [&](const SyncReviewLog &log) { return sentIds.contains(log.id); });
        state->persist();
    };
    auto settleFuture = m_worker->post(std::move(settle));
    co_await settleFuture;
    if (!alive)
        co_return 0;

    if (failure)
        std::rethrow_exception(failure);

    bool stored = true;
    if (storeReply) {
        auto storing =
            storeReply(std::move(response->updatedCards), response->deletedCards.value_or(QStringList()));
        stored = co_await storing;
        if (!alive)
            co_return 0;
    }
    // The server time says what this computer holds up to: the next push asks
    // only for what changed after it, so it moves only with a stored reply.
    if (stored)
        setLastSyncedAt(response->serverTime);
    co_return response->logsAccepted;
}

QCoro::Task<void> SyncStore::adoptAccount(QString account)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString key = QString::fromLatin1(accountKey);
    const std::optional<QString> owner = m_defaults.text(key);
    if (owner == account)
        co_return;
    const bool another = owner && !owner->isEmpty();
    const QString previous = another ? AccountFiles::digestOf(*owner) : QString();
    auto work = [state = m_state, previous, next = AccountFiles::digestOf(account)] {
        const AccountFiles files = state->accountFiles();
        const QStringList queue{QFileInfo(state->filePath).fileName()};
        // The files move and merge below: logs the file lacks go first, when
        // it can be written now.
        if (state->unsaved)
            state->persist();
        if (!previous.isEmpty()) {
            files.setAside(queue, previous);
            state->unsaved = false;
            state->pending.clear();
            state->inFlight.clear();
            state->sentOnce.clear();
        }
        // This account's own queue, set aside when another signed in, comes back.
        if (files.handBack(queue, next))
            state->readFile();
        state->ownerDigest = next;
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (!alive)
        co_return;
    if (another)
        setLastSyncedAt(std::nullopt);
    m_defaults.setText(key, account);
}

QCoro::Task<void> SyncStore::clear()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state] {
        state->pending.clear();
        state->loaded = true;
        state->unsaved = false;
        state->ownerDigest.clear();
        QFile::remove(state->filePath);
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (!alive)
        co_return;
    setLastSyncedAt(std::nullopt);
    m_defaults.remove(QString::fromLatin1(accountKey));
}

QCoro::Task<void> SyncStore::forgetAccount(QString account)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const bool owns = m_defaults.text(QString::fromLatin1(accountKey)) == account;
    auto work = [state = m_state, digest = AccountFiles::digestOf(account)] {
        state->accountFiles().removeSetAside({QFileInfo(state->filePath).fileName()}, digest);
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (!alive || !owns)
        co_return;
    auto clearing = clear();
    co_await clearing;
}

QCoro::Task<void> SyncStore::retryFailedWrite()
{
    auto work = [state = m_state] {
        if (state->unsaved)
            state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

} // namespace tanviro
