/*
 * Keeps review cards in a hash that is read from one JSON file and written back whole after a
 * change. Each public operation packs its work into a lambda, posts it to the worker and awaits
 * the future, so State is used by one thread and needs no lock. Operations that need the cards
 * call ensureLoaded() first; changes then go through persist(), which sets unsaved when the write
 * fails and clears unwritten when it succeeds. Those two fields are what load(),
 * retryFailedWrite() and unsavedCards() go by.
 */
#include "stores/review_cache.h"

#include "async/serial_worker.h"
#include "coding/encode_error.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QSet>

namespace tanviro {

// Everything the worker thread owns. Touched only on that thread.
struct ReviewCache::State
{
    QString filePath;
    FileProblems *problems = nullptr;
    QHash<QString, Card> cards;
    bool loaded = false;     // the file was read at least once
    bool unsaved = false;    // the last write failed; memory is newer than the file
    QSet<QString> unwritten; // keys of the cards changed since the file took them

    void readFile()
    {
        // Set before the early returns, so a missing or set-aside file counts as read too and
        // ensureLoaded() does not go back to it on each operation.
        loaded = true;
        QFile file(filePath);
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            // A file that is there but cannot be read would be replaced by the
            // next write; keep it aside instead, so its cards are not lost.
            setAsideUnreadable(filePath, problems);
            return;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        // Decoding fills a separate hash, so a card that throws halfway leaves the cached cards as
        // they were.
        QHash<QString, Card> decoded;
        try {
            // An empty file is no JSON either: what a write cut short leaves.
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
            setAsideUnreadable(filePath, problems);
            return;
        }
        // Checked after decoding, so a damaged file is set aside even while changes wait to be
        // written. The cards in memory stay and go out with the next write.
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
        try {
            for (const Card &card : std::as_const(cards))
                array.push_back(card.toJson(DateStrategy::secondsSince1970));
        } catch (const RecordEncodeError &) {
            // A card with an invalid date: the previous file stays, and the
            // cache is written again with the next change.
            unsaved = true;
            return;
        }
        const std::string text = array.dump();
        unsaved = !writeFileAtomically(filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                       problems);
        if (!unsaved)
            unwritten.clear();
    }

    // Records the change of a card, then writes.
    void persistChanged(const QString &itemKey)
    {
        // The key goes in before the write, because a successful persist() empties the set. Added
        // afterwards, it would be reported as unsaved although the file holds the change.
        unwritten.insert(itemKey);
        persist();
    }
};

ReviewCache::ReviewCache(std::optional<QString> filePath, FileProblems *problems)
    : m_filePath(filePath ? *filePath : AppPaths::standard().reviewCacheFile()),
      m_state(std::make_shared<State>()),
      m_worker(std::make_unique<SerialWorker>(QStringLiteral("ReviewCache")))
{
    // Filled in before any work is posted, so the worker never sees a State without its path.
    m_state->filePath = m_filePath;
    m_state->problems = problems;
}

// Defined here because the unique_ptr needs the complete SerialWorker type to destroy it, and the
// header only declares that type.
ReviewCache::~ReviewCache() = default;

QCoro::Task<void> ReviewCache::load()
{
    // The lambda shares ownership of the State, so queued work keeps it alive. It calls readFile()
    // rather than ensureLoaded(), since an explicit load must read again even when the file was
    // read before.
    auto work = [state = m_state] { state->readFile(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> ReviewCache::save(Card card)
{
    auto work = [state = m_state, card = std::move(card)] {
        state->ensureLoaded();
        state->cards.insert(card.itemKey, card);
        state->persistChanged(card.itemKey);
    };
    auto future = m_worker->post(std::move(work));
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
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<QHash<QString, MemoryState>> ReviewCache::snapshot()
{
    // The memories are copied on the worker, so the caller gets the state of one moment, which
    // later operations do not alter.
    auto work = [state = m_state] {
        state->ensureLoaded();
        QHash<QString, MemoryState> memories;
        for (auto it = state->cards.cbegin(); it != state->cards.cend(); ++it)
            memories.insert(it.key(), it->memory);
        return memories;
    };
    auto future = m_worker->post(std::move(work));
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
        state->persistChanged(itemKey);
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

namespace {

// Whether a synced memory replaces the cached one under the rule.
bool replaces(const MemoryState &cached, const ReviewCache::MemoryUpdate &update)
{
    // A missing last review becomes an invalid date, so isValid() below answers whether there was
    // a review at all.
    const QDateTime incoming = update.memory.lastReview.value_or(QDateTime());
    const QDateTime stored = cached.lastReview.value_or(QDateTime());
    // The incoming review plays no part here. With a reset at 12:00, a card last reviewed at 11:00
    // is replaced and one reviewed at 12:00 or later is kept.
    if (update.rule == ReviewCache::Freshness::reset)
        return !stored.isValid() || stored < update.resetAt;
    if (update.rule == ReviewCache::Freshness::newer)
        return incoming.isValid() && (!stored.isValid() || incoming > stored);
    // Unlike the newer rule, equal times pass: for a review at 10:00 on both sides, notOlder
    // replaces and newer does not.
    return !stored.isValid() || (incoming.isValid() && incoming >= stored);
}

} // namespace

QCoro::Task<QSet<QString>> ReviewCache::updateMemories(QList<MemoryUpdate> updates)
{
    auto work = [state = m_state, updates = std::move(updates)] {
        state->ensureLoaded();
        QSet<QString> changed;
        for (const MemoryUpdate &update : updates) {
            auto it = state->cards.find(update.itemKey);
            // The end check must come first, as the other two read through the iterator. The
            // equality test keeps a repeated sync from rewriting the file: under notOlder the same
            // review would pass the rule again each time.
            if (it == state->cards.end() || !replaces(it->memory, update) || it->memory == update.memory)
                continue;
            it->memory = update.memory;
            state->unwritten.insert(update.itemKey);
            changed.insert(update.itemKey);
        }
        if (!changed.isEmpty())
            state->persist();
        return changed;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ReviewCache::removeAll(QStringList itemKeys)
{
    auto work = [state = m_state, itemKeys = std::move(itemKeys)] {
        state->ensureLoaded();
        for (const QString &key : itemKeys) {
            state->cards.remove(key);
            // Keys are noted whether or not they were cached, and the write below follows even for
            // an empty list.
            state->unwritten.insert(key);
        }
        state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> ReviewCache::remove(QString itemKey)
{
    auto work = [state = m_state, itemKey] {
        state->ensureLoaded();
        state->cards.remove(itemKey);
        state->persistChanged(itemKey);
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<QList<Card>> ReviewCache::allCards()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->cards.values();
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<qsizetype> ReviewCache::count()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->cards.size();
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ReviewCache::clear(std::function<bool()> allowed)
{
    auto work = [state = m_state, allowed = std::move(allowed)] {
        // A refusal returns before anything is touched, so cards, flags and file all stay. An
        // empty function counts as consent.
        if (allowed && !allowed())
            return;
        state->cards.clear();
        state->loaded = true;
        // Left set, this would make a later retryFailedWrite() create the deleted file again as an
        // empty array, and would keep load() from taking in cards.
        state->unsaved = false;
        state->unwritten.clear();
        QFile::remove(state->filePath);
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<QSet<QString>> ReviewCache::unsavedCards()
{
    // Needs no ensureLoaded(): the set records changes made through this cache, not what the file
    // holds.
    auto work = [state = m_state] { return state->unwritten; };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ReviewCache::retryFailedWrite()
{
    auto work = [state = m_state] {
        // No load is needed first, because unsaved is raised in persist() alone, and the
        // operations that lead there have loaded the cards already.
        if (state->unsaved)
            state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

} // namespace tanviro
