#include "stores/review_cache.h"

#include "platform/app_paths.h"
#include "platform/atomic_file.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QPromise>
#include <QThread>

namespace tanviro {

// Everything the worker thread owns. Touched only on that thread.
struct ReviewCache::State
{
    QString filePath;
    QHash<QString, Card> cards;
    bool loaded = false;  // the file was read at least once
    bool unsaved = false; // the last write failed; memory is newer than the file

    void readFile()
    {
        loaded = true;
        QFile file(filePath);
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            // A file that is there but cannot be read would be replaced by the
            // next write; keep it aside instead, so its cards are not lost.
            setAsideUnreadable(filePath);
            return;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        if (bytes.isEmpty())
            return;
        QHash<QString, Card> decoded;
        try {
            const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
            if (!parsed.is_array())
                throw RecordDecodeError("the cache file is not an array");
            // A key held twice keeps its last card.
            for (const auto &element : parsed) {
                Card card = Card::fromJson(element, DateStrategy::secondsSince1970);
                decoded.insert(card.itemKey, std::move(card));
            }
        } catch (const std::exception &) {
            // Keep the unreadable file for inspection; the next write starts afresh.
            setAsideUnreadable(filePath);
            return;
        }
        if (unsaved)
            return;
        cards = std::move(decoded);
    }

    void ensureLoaded()
    {
        if (!loaded)
            readFile();
    }

    void persist()
    {
        nlohmann::json array = nlohmann::json::array();
        for (const Card &card : std::as_const(cards))
            array.push_back(card.toJson(DateStrategy::secondsSince1970));
        const std::string text = array.dump();
        unsaved =
            !writeFileAtomically(filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
};

namespace {

// Queues `work` on the worker thread, after every operation queued before it,
// and gives the future of its result. Callers keep the work object and the
// future in named locals: GCC 12 mishandles temporaries inside co_await
// expressions.
template <typename Work> QFuture<std::invoke_result_t<Work>> postToWorker(QObject *context, Work work)
{
    using T = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        context,
        [promise, work = std::move(work)]() mutable {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise->addResult(work());
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

} // namespace

ReviewCache::ReviewCache(std::optional<QString> filePath)
    : m_filePath(filePath ? *filePath : AppPaths::standard().reviewCacheFile()),
      m_state(std::make_shared<State>()), m_thread(new QThread), m_context(new QObject)
{
    m_state->filePath = m_filePath;
    m_thread->setObjectName(QStringLiteral("ReviewCache"));
    m_context->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread->start();
}

ReviewCache::~ReviewCache()
{
    // Stop only after the operations already queued have run, so that a change
    // asked for just before the cache goes away is still written.
    QThread *thread = m_thread;
    QMetaObject::invokeMethod(
        m_context, [thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
    delete m_thread;
}

QCoro::Task<void> ReviewCache::load()
{
    auto work = [state = m_state] { state->readFile(); };
    auto future = postToWorker(m_context, std::move(work));
    co_await future;
}

QCoro::Task<void> ReviewCache::save(Card card)
{
    auto work = [state = m_state, card = std::move(card)] {
        state->ensureLoaded();
        state->cards.insert(card.itemKey, card);
        state->persist();
    };
    auto future = postToWorker(m_context, std::move(work));
    co_await future;
}

QCoro::Task<std::optional<MemoryState>> ReviewCache::memory(QString itemKey)
{
    auto work = [state = m_state, itemKey]() -> std::optional<MemoryState> {
        state->ensureLoaded();
        auto it = state->cards.constFind(itemKey);
        if (it == state->cards.cend())
            return std::nullopt;
        return it->memory;
    };
    auto future = postToWorker(m_context, std::move(work));
    co_return co_await future;
}

QCoro::Task<QHash<QString, MemoryState>> ReviewCache::snapshot()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        QHash<QString, MemoryState> memories;
        for (auto it = state->cards.cbegin(); it != state->cards.cend(); ++it)
            memories.insert(it.key(), it->memory);
        return memories;
    };
    auto future = postToWorker(m_context, std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ReviewCache::updateMemory(QString itemKey, MemoryState memory)
{
    auto work = [state = m_state, itemKey, memory] {
        state->ensureLoaded();
        auto it = state->cards.find(itemKey);
        if (it == state->cards.end())
            return;
        it->memory = memory;
        state->persist();
    };
    auto future = postToWorker(m_context, std::move(work));
    co_await future;
}

QCoro::Task<void> ReviewCache::remove(QString itemKey)
{
    auto work = [state = m_state, itemKey] {
        state->ensureLoaded();
        state->cards.remove(itemKey);
        state->persist();
    };
    auto future = postToWorker(m_context, std::move(work));
    co_await future;
}

QCoro::Task<QList<Card>> ReviewCache::allCards()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->cards.values();
    };
    auto future = postToWorker(m_context, std::move(work));
    co_return co_await future;
}

QCoro::Task<qsizetype> ReviewCache::count()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->cards.size();
    };
    auto future = postToWorker(m_context, std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ReviewCache::clear()
{
    auto work = [state = m_state] {
        state->cards.clear();
        state->loaded = true;
        state->unsaved = false;
        QFile::remove(state->filePath);
    };
    auto future = postToWorker(m_context, std::move(work));
    co_await future;
}

} // namespace tanviro
