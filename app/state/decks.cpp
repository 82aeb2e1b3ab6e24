// Deck loading: the service's vocabulary, kanji and grammar of the level with
// the learner's stored memory, or a deck from local data when the service
// cannot be reached; and the same memory merge for any list of cards.
#include "state/app_model.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "async/owned_wait.h"
#include "bridge/core_bridge.h"
#include "bridge/vault_worker.h"
#include "platform/time/clock.h"
#include "stores/review_cache.h"

#include <QPointer>

namespace tanviro {

namespace {

constexpr qint64 vocabLimit = 200;
constexpr qint64 kanjiLimit = 60;
constexpr qint64 grammarLimit = 40;
constexpr quint32 offlineLimit = 200;

// A card that only a synced state put into the vault: its item key as term,
// no reading and no meaning. A deck load gives it its texts.
bool holdsPlaceholder(const VaultItemState &item)
{
    return item.termDisplay == item.itemKey && !item.reading && !item.meaningVi;
}

// The card as the vault registers it: its Vietnamese gloss is the vault's
// Vietnamese meaning, whatever language the deck is shown in.
Card vaultCard(const Card &card)
{
    const QString vi = card.glossI18n.value(QStringLiteral("vi"));
    if (vi.isEmpty())
        return card;
    Card registered = card;
    registered.meaning = vi;
    return registered;
}

} // namespace

QHash<QString, MemoryState> AppModel::vaultMemoryMap() const
{
    // Every card the vault has reviewed counts, of any kind, due or not.
    QHash<QString, MemoryState> map;
    if (!CoreBridge::vaultReady())
        return map;
    const auto items = CoreBridge::vaultAll();
    if (!items)
        return map;
    for (const VaultItemState &item : items.value()) {
        if (item.lastReviewUnix)
            map.insert(item.itemType + QLatin1Char(':') + item.itemKey, item.memoryState());
    }
    return map;
}

QCoro::Task<QList<Card>> AppModel::vaultDueCards()
{
    QList<Card> cards;
    if (!CoreBridge::vaultReady())
        co_return cards;
    auto listing = m_vaultWorker->due(m_selectedLevel, std::nullopt, offlineLimit, m_clock.now());
    const auto items = co_await listing;
    if (!items)
        co_return cards;
    for (const VaultItemState &item : items.value())
        cards.append(item.card());
    co_return cards;
}

QCoro::Task<QList<Card>> AppModel::hydrateDeck(QList<Card> cards)
{
    const Alive self(this);
    // Every card the vault has reviewed counts, of any kind, due or not.
    QHash<QString, MemoryState> vault;
    if (CoreBridge::vaultReady()) {
        // One listing and at most one batch, off the GUI thread. Only the
        // cards the vault lacks, or holds as a synced placeholder, are
        // registered: a deck the vault knows writes nothing.
        auto listing = m_vaultWorker->all();
        const auto items = co_await listing;
        if (!self)
            co_return cards;
        QHash<QString, bool> known; // item key -> holds only a placeholder
        if (items) {
            for (const VaultItemState &item : items.value()) {
                const QString key = item.itemType + QLatin1Char(':') + item.itemKey;
                known.insert(key, holdsPlaceholder(item));
                if (item.lastReviewUnix)
                    vault.insert(key, item.memoryState());
            }
        }
        QList<VaultOperation> registrations;
        for (const Card &card : std::as_const(cards)) {
            const VaultItemId id = VaultItemId::of(card);
            const QString key = id.itemType + QLatin1Char(':') + id.itemKey;
            const auto found = known.constFind(key);
            if (found != known.cend() && !found.value())
                continue;
            registrations.append(VaultOperation::upsert(vaultCard(card)));
            known.insert(key, false);
        }
        if (!registrations.isEmpty()) {
            auto registering = m_vaultWorker->batch(std::move(registrations));
            co_await registering;
            if (!self)
                co_return cards;
        }
    }
    auto reading = m_reviewCache->snapshot();
    const QHash<QString, MemoryState> cache = co_await reading;
    if (!self)
        co_return cards;
    for (Card &card : cards) {
        if (auto it = vault.constFind(card.itemKey); it != vault.cend())
            card.memory = *it;
        else if (auto cached = cache.constFind(card.itemKey); cached != cache.cend())
            card.memory = *cached;
    }
    co_return cards;
}

QCoro::Task<void> AppModel::loadDeck()
{
    const Alive self(this);
    const quint64 generation = ++m_deckGeneration;
    auto building = buildDeck(generation);
    co_await building;
    if (!self)
        co_return;
    if (generation == m_deckGeneration) {
        settleDeckLoads();
        co_return;
    }
    // Overtaken (another level chosen meanwhile, or the same one twice): the
    // caller reads the deck once the newest load has ended, so it never
    // starts from the deck this load was started over.
    while (self && m_settledDeckGeneration != m_deckGeneration) {
        OwnedWait settled(this);
        settled.finishOn(this, &AppModel::deckLoadsSettled);
        settled.endWith(m_lifetime);
        co_await settled;
    }
}

void AppModel::settleDeckLoads()
{
    m_settledDeckGeneration = m_deckGeneration;
    Q_EMIT deckLoadsSettled(QPrivateSignal());
}

void AppModel::endDeckLoads()
{
    ++m_deckGeneration;
    settleDeckLoads();
    m_api->abortRequests(m_deckRequests);
}

QCoro::Task<void> AppModel::buildDeck(quint64 generation)
{
    const Alive self(this);
    const QString level = m_selectedLevel;
    std::optional<TanviroAPI::SendingIn> grouped(std::in_place, *m_api, m_deckRequests);
    auto vocabRequest = m_api->searchVocab(QString(), level, vocabLimit, true);
    auto kanjiRequest = m_api->searchKanji(QString(), level, kanjiLimit);
    auto grammarRequest = m_api->searchGrammar(QString(), level, grammarLimit);
    grouped.reset();

    std::vector<VocabDTO> vocab;
    std::exception_ptr vocabFailure;
    try {
        vocab = co_await vocabRequest;
    } catch (...) {
        vocabFailure = std::current_exception();
    }
    if (!self)
        co_return;

    if (vocabFailure) {
        // Offline: the vault's due items, completed from the review cache, or
        // else the cached cards of the level.
        auto listingDue = vaultDueCards();
        const QList<Card> due = co_await listingDue;
        if (!self)
            co_return;
        auto readingCache = m_reviewCache->allCards();
        const QList<Card> cached = co_await readingCache;
        if (!self || generation != m_deckGeneration)
            co_return;
        QList<Card> deck;
        if (!cached.isEmpty()) {
            QHash<QString, Card> byKey;
            for (const Card &card : cached) {
                if (!byKey.contains(card.itemKey))
                    byKey.insert(card.itemKey, card);
            }
            for (const Card &card : due) {
                const auto hit = byKey.constFind(card.itemKey);
                std::optional<Card> other;
                std::optional<QMap<QString, QString>> gloss;
                if (hit != byKey.cend()) {
                    other = *hit;
                    if (!hit->glossI18n.isEmpty())
                        gloss = hit->glossI18n;
                }
                deck.append(card.resolved(m_glossLang, gloss).backfilled(other));
            }
            if (deck.isEmpty()) {
                for (const Card &card : cached) {
                    if (card.level == m_selectedLevel)
                        deck.append(card.resolved(m_glossLang));
                }
            }
        } else {
            deck = due;
        }
        if (deck.isEmpty()) {
            setAuthError(APIError::describe(vocabFailure));
            co_return;
        }
        m_deckLevel = level;
        publishDeck(deck);
        setIsOfflineDeck(true);
        startBackfill();
        co_return;
    }

    std::vector<KanjiDTO> kanji;
    try {
        kanji = co_await kanjiRequest;
    } catch (...) {
    }
    std::vector<GrammarDTO> grammar;
    try {
        grammar = co_await grammarRequest;
    } catch (...) {
    }
    if (!self)
        co_return;

    const QDateTime now = m_clock.now();
    QList<Card> deck;
    for (const VocabDTO &record : vocab)
        deck.append(record.card(m_glossLang, m_selectedLevel, MemoryState::fresh(now)));
    for (const KanjiDTO &record : kanji)
        deck.append(record.card(m_glossLang, now));
    for (const GrammarDTO &record : grammar)
        deck.append(record.card(m_glossLang, now));

    auto hydrating = hydrateDeck(deck);
    deck = co_await hydrating;
    // Only the latest load publishes its deck.
    if (!self || generation != m_deckGeneration)
        co_return;
    m_deckLevel = level;
    publishDeck(deck);
    setIsOfflineDeck(false);
    startBackfill();
}

} // namespace tanviro
