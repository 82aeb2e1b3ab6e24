/*
 * Scripts the surroundings of the study screens and reads back what the screens did to them. As
 * the speaker it makes no sound: calls are logged and announced through `spoken`, which refreshes
 * the QML bindings, and the stored end callback runs when a test calls finishSpeech(), or at once
 * for an empty notified sequence. Vault helpers go through CoreBridge and take their times from
 * the manual clock, so the histories they write follow the test's time. Readers of the cache and
 * the sync queue wait for their coroutine, so QML gets a plain value.
 */
#include "study_fixture.h"

#include "bridge/core_bridge.h"
#include "course/course_test_support.h"
#include "platform/time/clock.h"
#include "records/dictionary.h"
#include "records/sync.h"
#include "state/app_model.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/sync_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>

using namespace tanviro;

StudyFixture::StudyFixture(AppModel &model, ManualClock &clock) : m_model(model), m_clock(clock) {}

// sendEvent delivers synchronously, so the window has handled the whole hold when this returns.
// Each repeat is a release and a press, both marked auto-repeat: two repeats send six events, of
// which only the first press and the last release are unmarked.
void StudyFixture::holdKey(QObject *window, int key, const QString &text, int repeats)
{
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

void StudyFixture::speak(const QString &text, float)
{
    m_singles.append(text);
    Q_EMIT spoken();
}

void StudyFixture::speakSequence(const QStringList &texts, float, bool notify)
{
    // Logged as one entry, "a|b" for the texts a and b; an empty list still adds an empty entry.
    m_sequences.append(texts.join(QLatin1Char('|')));
    Q_EMIT spoken();
    // Joined without a separator, so a list of only empty texts counts as nothing to say too. The
    // callback runs inside this call, after the entry is logged.
    if (notify && texts.join(QString()).isEmpty() && m_onEnd)
        m_onEnd();
}

void StudyFixture::stop()
{
    ++m_stops;
    Q_EMIT spoken();
}

void StudyFixture::installOnSequenceEnd(std::function<void()> callback)
{
    // Holds one callback: a later install replaces it, and an empty one makes finishSpeech() do
    // nothing.
    m_onEnd = std::move(callback);
}

BrowserOpener StudyFixture::opener()
{
    // The lambda keeps `this`, so the fixture must outlive every copy of the opener.
    return [this](const QUrl &url) {
        m_opened.append(url.toString());
        Q_EMIT openedChanged();
        return true;
    };
}

// An int of milliseconds reaches just under 25 days; a longer jump takes several calls.
void StudyFixture::advance(int ms)
{
    m_clock.advance(std::chrono::milliseconds(ms));
}

void StudyFixture::finishSpeech()
{
    // Nothing checks that a sequence is under way: each call runs the callback again.
    if (m_onEnd)
        m_onEnd();
}

// The end callback and the opened addresses stay as they are.
void StudyFixture::clearSpeech()
{
    m_sequences.clear();
    m_singles.clear();
    m_stops = 0;
    Q_EMIT spoken();
}

// A key that does not split and a failed read give -1 as well, the same as a card the vault lacks.
int StudyFixture::vaultReps(const QString &itemKey) const
{
    const std::optional<VaultItemId> id = VaultItemId::split(itemKey);
    if (!id)
        return -1;
    const auto state = CoreBridge::vaultState(id->itemType, id->itemKey);
    if (!state.ok() || !state.value())
        return -1;
    return static_cast<int>(state.value()->reps);
}

QString StudyFixture::vaultStateJson(const QString &itemKey) const
{
    const std::optional<VaultItemId> id = VaultItemId::split(itemKey);
    if (!id)
        return QStringLiteral("null");
    const auto state = CoreBridge::vaultState(id->itemType, id->itemKey);
    if (!state.ok() || !state.value())
        return QStringLiteral("null");
    const MemoryState memory = state.value()->memoryState();
    const CardSyncDTO synced = CardSyncDTO::of(itemKey, memory, memory.lastReview.value_or(QDateTime()));
    return QString::fromStdString(synced.toJson(DateStrategy::rfc3339).dump());
}

void StudyFixture::finishPendingWork()
{
    auto finishing = m_model.finishPendingWork();
    QCoro::waitFor(finishing);
}

int StudyFixture::cachedReps(const QString &itemKey) const
{
    // The key is a by-value parameter, so it lives in the coroutine's frame across the suspension.
    // The cache is only referenced, which holds because waitFor() below returns after the task has
    // ended.
    auto reading = [](ReviewCache &cache, QString key) -> QCoro::Task<int> {
        auto memory = cache.memory(std::move(key));
        const std::optional<MemoryState> found = co_await memory;
        co_return found ? static_cast<int>(found->reps) : -1;
    };
    auto task = reading(m_model.reviewCache(), itemKey);
    return QCoro::waitFor(task);
}

QStringList StudyFixture::queuedLogs() const
{
    auto reading = [](SyncStore &sync) -> QCoro::Task<QStringList> {
        auto pending = sync.pending();
        const std::vector<SyncReviewLog> logs = co_await pending;
        QStringList out;
        // Item keys hold a colon themselves, as in "vocab:3", so the rating is what follows the
        // last one.
        for (const SyncReviewLog &log : logs)
            out.append(log.itemKey + QLatin1Char(':') + log.rating);
        co_return out;
    };
    auto task = reading(m_model.sync());
    return QCoro::waitFor(task);
}

QStringList StudyFixture::savedIds() const
{
    QStringList ids;
    for (const SavedItem &item : m_model.savedItems().items())
        ids.append(item.id());
    return ids;
}

void StudyFixture::clearSaved()
{
    // savedIds() builds a list of its own, so removing items does not disturb the loop.
    for (const QString &id : savedIds())
        m_model.savedItems().remove(id);
}

QStringList StudyFixture::savedTombstones() const
{
    const SavedItemsStore &store = m_model.savedItems();
    // Reads the disk, not the store's memory. A file that cannot be opened and content that is no
    // JSON array both give an empty list.
    QFile file(QDir(store.directory()).filePath(QLatin1String(SavedItemsStore::tombstonesFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList ids;
    for (const QJsonValue &id : QJsonDocument::fromJson(file.readAll()).array())
        ids.append(id.toString());
    ids.sort();
    return ids;
}

void StudyFixture::forget(int count, bool withReading)
{
    QList<Card> cards = deck(count).cards();
    if (!withReading) {
        for (Card &card : cards)
            card.reading.clear();
    }
    forgetCards(cards);
}

void StudyFixture::forgetKanji(int count)
{
    QList<Card> cards;
    // Counts from 1, so a count of 3 gives the keys kanji:k1 to kanji:k3 and the characters U+4E01
    // to U+4E03.
    for (int n = 1; n <= count; ++n) {
        Card card;
        card.kind = CardKind::kanji;
        card.itemKey = QStringLiteral("kanji:k%1").arg(n);
        card.expression = QString(QChar(0x4E00 + n));
        card.reading = QStringLiteral("よみ");
        card.hanViet = QStringLiteral("HÁN %1").arg(n);
        card.meaning = QStringLiteral("chữ %1").arg(n);
        cards.append(card);
    }
    forgetCards(cards);
}

void StudyFixture::forgetCards(const QList<Card> &cards)
{
    const QDateTime now = m_clock.now();
    for (const Card &card : cards) {
        CoreBridge::vaultUpsert(card);
        // Reviewed three times, forgotten at the last: the vault's state after again.
        CardSyncDTO state;
        state.itemKey = card.itemKey;
        state.stability = 1;
        state.difficulty = 6;
        state.fsrsState = 2;
        state.reps = 3;
        state.lapses = 1;
        // Due a day ahead of the test clock, so a forgotten card is weak without being due yet.
        state.dueDate = now.addDays(1);
        state.lastReview = now;
        state.updatedAt = now.addSecs(1);
        const std::optional<VaultItemId> id = VaultItemId::split(card.itemKey);
        // A card whose key does not split stays in the vault without this state.
        if (id)
            CoreBridge::vaultApply(id->itemType, id->itemKey, state);
    }
}

int StudyFixture::reviewDeckHistory(int days)
{
    const QList<Card> &cards = m_model.dueQueue().cards();
    const QDateTime now = m_clock.now();
    int reviews = 0;
    // The check on `days` also guards the remainder by `days` below against a division by zero.
    for (qsizetype i = 0; i < cards.size() && days > 0; ++i) {
        // Intervals run from 3 to 7 days by deck position. With 30 days, the card at index 1 is
        // reviewed every 4 days, 29, 25, 21 and so on down to 1 day ago: 8 reviews, oldest first,
        // as a schedule building on earlier reviews needs.
        const int every = 3 + int(i % 5);
        for (int day = days - int(i % days); day > 0; day -= every) {
            const qsizetype turn = i + day;
            // Sevens are tested before threes, so turn 21 is again, not hard. For index 1, 13 days
            // ago is turn 14, again; 17 days ago is turn 18, hard; 25 days ago is turn 26, good.
            const Rating rating = turn % 7 == 0 ? Rating::again : turn % 3 == 0 ? Rating::hard : Rating::good;
            // Cards reviewed on the same day stand a minute apart in deck order. A review the
            // vault refuses is left out of the count.
            if (CoreBridge::vaultReview(cards[i], rating, now.addDays(-day).addSecs(60 * i)).ok())
                ++reviews;
        }
    }
    return reviews;
}

void StudyFixture::setDailyGoal(int goal)
{
    m_model.streak().setDailyGoal(goal);
}

int StudyFixture::storedDailyGoal() const
{
    return tanviro::StreakStore(m_model.defaults(), m_clock).dailyGoal();
}

void StudyFixture::clearVault()
{
    // If the list cannot be read, the vault is left untouched.
    const auto items = CoreBridge::vaultAll();
    if (!items.ok())
        return;
    for (const VaultItemState &item : items.value())
        CoreBridge::vaultDelete(item.itemType, item.itemKey);
}

void StudyFixture::save(const QString &kind, const QString &key, const QString &title,
                        const QString &subtitle, const QString &meaning, const QString &level)
{
    // The isSaved() check keeps a second save of the same key from toggling the item again; its
    // first title and meaning stay. An unknown kind is ignored.
    if (const auto savedKind = savedKindFromText(kind);
        savedKind && !m_model.savedItems().isSaved(*savedKind, key))
        m_model.savedItems().toggle(*savedKind, key, title, subtitle, meaning, level);
}

QString StudyFixture::vocabJson(int count, int first)
{
    return QString::fromUtf8(tanviro::testing::wordsJson(count, first));
}

QString StudyFixture::lessonJson(int lessonNo, int words)
{
    return QString::fromUtf8(tanviro::testing::workspaceJson(lessonNo, words));
}

CardDeck StudyFixture::deck(int count)
{
    QList<Card> cards;
    for (int n = 1; n <= count; ++n) {
        Card card;
        // forget() builds on these same keys, so the cards it puts in the vault match those of a
        // deck made here.
        card.itemKey = QStringLiteral("vocab:%1").arg(n);
        card.expression = QStringLiteral("語%1").arg(n);
        card.reading = QStringLiteral("ご%1").arg(n);
        card.meaning = QStringLiteral("nghĩa %1").arg(n);
        card.exampleJa = QStringLiteral("例%1。").arg(n);
        cards.append(card);
    }
    return CardDeck(cards);
}

CardDeck StudyFixture::meaningDeck(const QStringList &meanings)
{
    // Keys come from the position, so equal meanings still belong to different cards.
    QList<Card> cards = deck(static_cast<int>(meanings.size())).cards();
    for (qsizetype i = 0; i < cards.size(); ++i)
        cards[i].meaning = meanings.at(i);
    return CardDeck(cards);
}

CardDeck StudyFixture::pictureDeck(int count)
{
    QList<Card> cards = deck(count).cards();
    for (Card &card : cards) {
        card.imagePath = QStringLiteral("vocab_illustrations/taberu.png");
        card.hanViet = QStringLiteral("thực");
        card.exampleVi = QStringLiteral("Tôi ăn sáng.");
    }
    return CardDeck(cards);
}
