#include "stores/study_store.h"

#include "platform/time/clock.h"
#include "records/sync.h"
#include "scheduling/due_queue.h"

#include <algorithm>
#include <cmath>

namespace tanviro {

namespace {

QDateTime plusSeconds(const QDateTime &at, double seconds)
{
    const double ms = seconds * 1000.0;
    if (!std::isfinite(ms))
        return at;
    return at.addMSecs(std::llround(ms));
}

// The lapses after a grade. A lapse is a learnt card forgotten: "again" on a
// card that was never reviewed counts none, as the vault and the service count
// a first review, so a grade has one memory here, in the vault and on the
// service (the learner's own grade coming back then matches it field by field).
qint64 lapsesAfter(const MemoryState &memory, Rating rating)
{
    return rating == Rating::again && memory.isReviewed() ? memory.lapses + 1 : memory.lapses;
}

// Reviewed, and not due before a later time.
bool notDueYet(const MemoryState &memory, const QDateTime &now)
{
    return memory.isReviewed() && memory.due > now;
}

} // namespace

StudyStore::StudyStore(Clock &clock, BridgeCalls &bridge, QObject *parent)
    : QObject(parent), m_clock(clock), m_bridge(bridge), m_quizShownAt(clock.now()),
      m_random(std::random_device{}())
{}

StudyStore::~StudyStore() = default;

QString StudyStore::phaseName() const
{
    switch (m_phase.kind) {
    case Phase::Kind::idle:
        return QStringLiteral("idle");
    case Phase::Kind::reviewing:
        return QStringLiteral("reviewing");
    case Phase::Kind::summary:
        return QStringLiteral("summary");
    }
    return {};
}

QString StudyStore::modeName() const
{
    return m_mode == Mode::quiz ? QStringLiteral("quiz") : QStringLiteral("flashcard");
}

std::optional<Card> StudyStore::current() const
{
    if (m_queue.isEmpty())
        return std::nullopt;
    return m_queue.first();
}

QString StudyStore::currentItemKey() const
{
    return m_queue.isEmpty() ? QString() : m_queue.first().itemKey;
}

std::optional<QString> StudyStore::quizAnswer() const
{
    if (m_queue.isEmpty())
        return std::nullopt;
    return m_queue.first().meaning;
}

int StudyStore::elapsedMinutes() const
{
    if (!m_startedAt)
        return 0;
    return static_cast<int>(m_startedAt->msecsTo(m_clock.now()) / 60'000);
}

void StudyStore::start(const QList<Card> &cards, Mode mode)
{
    QStringList pool = quizPool(cards);
    setMode(mode == Mode::quiz && pool.size() > 3 ? Mode::quiz : Mode::flashcard);
    m_quizPool = std::move(pool);
    setQueue(cards);
    setDoneCount(0);
    setRatings({});
    m_gradedKeys.clear();
    m_chosenKeys.clear();
    setUndo(std::nullopt);
    setStartedAt(m_clock.now());
    ++m_frontGeneration;
    setPhase(Phase::reviewing(false));
    if (m_mode == Mode::quiz)
        dealQuiz();
}

void StudyStore::reveal()
{
    if (m_phase.isReviewing())
        setPhase(Phase::reviewing(true));
}

void StudyStore::rate(Rating rating, const QDateTime &now)
{
    if (m_queue.isEmpty())
        return;
    const Card snapshotCard = m_queue.first();

    // Keep the vault's copy from before the grade, so that an undo can put it back.
    std::optional<VaultBefore> vaultBefore;
    if (m_bridge.vaultReady()) {
        const VaultItemId id = VaultItemId::of(snapshotCard);
        auto before = m_bridge.vaultState(id.itemType, id.itemKey);
        if (before.ok())
            vaultBefore = VaultBefore{id, before.value(), now, std::nullopt};
    }

    Card graded = snapshotCard;
    graded.memory = nextMemory(snapshotCard, rating, now, m_bridge);
    if (vaultBefore) {
        const auto after = m_bridge.vaultState(vaultBefore->id.itemType, vaultBefore->id.itemKey);
        if (after.ok() && after.value())
            vaultBefore->graded = after.value()->memoryState();
    }

    QList<Rating> ratings = m_ratings;
    ratings.append(rating);
    m_gradedKeys.append(snapshotCard.itemKey);
    setRatings(std::move(ratings));
    setDoneCount(m_doneCount + 1);

    // In place: the queue may hold a whole deck, and a grade must not copy it.
    m_queue.removeFirst();
    const bool requeued = rating == Rating::again;
    if (requeued)
        m_queue.append(graded);
    Q_EMIT queueChanged();
    ++m_frontGeneration;

    setUndo(UndoSnapshot{snapshotCard, rating, requeued, std::move(vaultBefore)});
    if (onCardRated)
        onCardRated(graded, rating);
    setPhase(m_queue.isEmpty() ? Phase::summary() : Phase::reviewing(false));
    if (m_mode == Mode::quiz && !m_queue.isEmpty())
        dealQuiz();
}

MemoryState StudyStore::nextMemory(const Card &card, Rating rating, const QDateTime &now, BridgeCalls &bridge)
{
    const auto outcome = bridge.vaultReady() ? bridge.vaultReview(card, rating, now)
                                             : bridge.calculateFsrs(rating, card.memory, now);
    if (!outcome.ok())
        return fixedRuleMemory(card.memory, rating, now);
    const FsrsNextState &next = outcome.value();
    MemoryState memory = card.memory;
    memory.stability = next.stability;
    memory.difficulty = next.difficulty;
    memory.fsrsState = next.fsrsState;
    memory.reps += 1;
    memory.lapses = lapsesAfter(card.memory, rating);
    memory.lastReview = now;
    memory.due = now.addSecs(next.intervalDays * 86'400);
    return memory;
}

MemoryState StudyStore::fixedRuleMemory(const MemoryState &old, Rating rating, const QDateTime &now)
{
    const double s = old.stability;
    MemoryState memory = old;
    memory.reps += 1;
    memory.lapses = lapsesAfter(old, rating);
    memory.lastReview = now;
    memory.fsrsState = 1;
    double stability = 0;
    switch (rating) {
    case Rating::again:
        stability = 0.3 * s;
        if (!(stability > 0.5)) // also when the product is not a number
            stability = 0.5;
        memory.stability = stability;
        memory.due = now.addSecs(600);
        return memory;
    case Rating::hard:
        stability = 1.2 * s;
        if (!(stability > 1))
            stability = 1;
        break;
    case Rating::good:
        stability = s <= 0 ? 1 : 2.5 * s;
        break;
    case Rating::easy:
        stability = s <= 0 ? 4 : 3.5 * s;
        break;
    }
    memory.stability = stability;
    memory.due = plusSeconds(now, stability * 86'400);
    return memory;
}

void StudyStore::undoLastRate()
{
    if (!m_undo)
        return;
    const UndoSnapshot snapshot = *m_undo;
    setUndo(std::nullopt);
    if (snapshot.vaultBefore && vaultChangedSince(*snapshot.vaultBefore))
        return;

    if (snapshot.requeuedAtEnd) {
        for (qsizetype i = m_queue.size() - 1; i >= 0; --i) {
            if (m_queue[i].itemKey == snapshot.card.itemKey) {
                m_queue.removeAt(i);
                break;
            }
        }
    }
    m_queue.prepend(snapshot.card);
    Q_EMIT queueChanged();
    ++m_frontGeneration;
    if (m_doneCount > 0)
        setDoneCount(m_doneCount - 1);
    if (!m_ratings.isEmpty()) {
        QList<Rating> ratings = m_ratings;
        ratings.removeLast();
        m_gradedKeys.removeLast();
        setRatings(std::move(ratings));
    }

    // Take the grade back in the vault when its state before the grade is
    // known; then make sure the item exists there, whatever the outcome.
    if (snapshot.vaultBefore)
        restoreVault(*snapshot.vaultBefore);
    (void)m_bridge.vaultUpsert(snapshot.card);

    if (onCardUndone)
        onCardUndone(snapshot.card);
    setPhase(Phase::reviewing(true));
    if (m_mode == Mode::quiz)
        dealQuiz();
}

bool StudyStore::vaultChangedSince(const VaultBefore &before) const
{
    if (!before.graded)
        return false;
    const auto now = m_bridge.vaultState(before.id.itemType, before.id.itemKey);
    return now.ok() && (!now.value() || now.value()->memoryState() != *before.graded);
}

void StudyStore::restoreVault(const VaultBefore &before)
{
    // The review stamped the card with its time, to the second; the restored
    // state must be newer than that stamp or the vault keeps the review.
    const QDateTime reviewStamp =
        QDateTime::fromSecsSinceEpoch(before.reviewedAt.toSecsSinceEpoch(), Qt::UTC).addSecs(1);
    const QDateTime undoneAt = std::max(m_clock.now(), reviewStamp);
    const QString itemKey = before.id.itemType + QLatin1Char(':') + before.id.itemKey;
    // A copy that holds no review takes any synced state in the vault, the
    // undone grade's own too, which a push sent before the undo still brings.
    // The vault stamped the grade with its review time, as its log is.
    if (onVaultRestoring)
        onVaultRestoring(itemKey, before.graded && before.graded->lastReview ? *before.graded->lastReview
                                                                             : before.reviewedAt);
    if (!before.state) {
        // The undone grade inserted the card; the vault had none before it.
        // The upsert that follows stores it again, never reviewed.
        (void)m_bridge.vaultDelete(before.id.itemType, before.id.itemKey);
        return;
    }
    const VaultItemState &state = *before.state;
    const CardSyncDTO restored = CardSyncDTO::of(itemKey, state.memoryState(), undoneAt);
    (void)m_bridge.vaultApply(before.id.itemType, before.id.itemKey, restored);
}

void StudyStore::skip()
{
    if (!m_phase.isReviewing() || m_queue.isEmpty())
        return;
    m_queue.removeFirst();
    Q_EMIT queueChanged();
    ++m_frontGeneration;
    setDoneCount(m_doneCount + 1);
    setPhase(m_queue.isEmpty() ? Phase::summary() : Phase::reviewing(false));
    // A pick of the skipped card is dropped with its grade; the new first card
    // gets its own options.
    if (m_mode == Mode::quiz && !m_queue.isEmpty())
        dealQuiz();
}

void StudyStore::removeCurrent()
{
    if (!m_phase.isReviewing() || m_queue.isEmpty())
        return;
    m_queue.removeFirst();
    Q_EMIT queueChanged();
    ++m_frontGeneration;
    setPhase(m_queue.isEmpty() ? Phase::summary() : Phase::reviewing(false));
    if (m_mode == Mode::quiz && !m_queue.isEmpty())
        dealQuiz();
}

void StudyStore::selectCard(const QString &itemKey)
{
    const auto found = std::find_if(m_queue.cbegin(), m_queue.cend(),
                                    [&itemKey](const Card &card) { return card.itemKey == itemKey; });
    if (found == m_queue.cend())
        return;
    const qsizetype index = found - m_queue.cbegin();
    // Before the move, which may change what a key taken from the queue names.
    m_chosenKeys.insert(itemKey);
    if (index > 0) {
        m_queue.move(index, 0);
        Q_EMIT queueChanged();
    }
    ++m_frontGeneration;
    setPhase(Phase::reviewing(false));
    if (m_mode == Mode::quiz)
        dealQuiz();
}

void StudyStore::reset()
{
    m_chosenKeys.clear();
    setQueue({});
    ++m_frontGeneration;
    setPhase(Phase::idle());
}

void StudyStore::end()
{
    setQueue({});
    setDoneCount(0);
    setRatings({});
    m_gradedKeys.clear();
    m_chosenKeys.clear();
    setUndo(std::nullopt);
    setStartedAt(std::nullopt);
    ++m_frontGeneration;
    setPhase(Phase::idle());
}

void StudyStore::takeMemories(const QHash<QString, MemoryState> &memories)
{
    // Undone now, the grade would write back a state older than the one the
    // account holds for the card.
    if (m_undo && memories.contains(m_undo->card.itemKey))
        setUndo(std::nullopt);
    const QDateTime now = m_clock.now();
    const QSet<QString> graded(m_gradedKeys.cbegin(), m_gradedKeys.cend());
    QSet<QString> noLongerDue;
    bool changed = false;
    for (Card &card : m_queue) {
        const auto memory = memories.constFind(card.itemKey);
        if (memory == memories.cend() || card.memory == *memory || graded.contains(card.itemKey))
            continue;
        if (!notDueYet(card.memory, now) && notDueYet(*memory, now))
            noLongerDue.insert(card.itemKey);
        card.memory = *memory;
        changed = true;
    }
    if (!changed)
        return;
    const QString front = currentItemKey();
    if (m_phase.isReviewing() && !noLongerDue.isEmpty())
        putBehindDueCards(noLongerDue, now);
    Q_EMIT queueChanged();
    if (currentItemKey() != front) {
        ++m_frontGeneration;
        if (m_mode == Mode::quiz)
            dealQuiz();
    }
    updatePreviews(m_phase);
}

void StudyStore::putBehindDueCards(const QSet<QString> &keys, const QDateTime &now)
{
    // A grade on its way (the answer shown, a quiz pick) belongs to the front card.
    const bool frontHeld = revealed() || m_quizPicked.has_value();
    const QSet<QString> graded(m_gradedKeys.cbegin(), m_gradedKeys.cend());
    QList<qsizetype> places; // of the cards not graded yet; graded ones keep theirs
    QList<Card> staying;
    QList<Card> moving;
    bool frontStays = false;
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        const Card &card = m_queue.at(i);
        if (graded.contains(card.itemKey))
            continue;
        places.append(i);
        const bool moves =
            keys.contains(card.itemKey) && !m_chosenKeys.contains(card.itemKey) && !(i == 0 && frontHeld);
        (moves ? moving : staying).append(card);
        frontStays = frontStays || (i == 0 && !moves);
    }
    if (moving.isEmpty())
        return;
    // Each goes after the last card that the study order puts before it (or
    // beside it), in that order among themselves; never before a front card
    // that stays.
    const auto priority = [&now](const Card &card) { return DueQueue::priority(card, now); };
    std::stable_sort(moving.begin(), moving.end(),
                     [&](const Card &a, const Card &b) { return priority(a) < priority(b); });
    const qsizetype lowest = frontStays ? 1 : 0;
    for (const Card &card : std::as_const(moving)) {
        const double p = priority(card);
        qsizetype at = staying.size();
        while (at > lowest && priority(staying.at(at - 1)) > p)
            --at;
        staying.insert(at, card);
    }
    for (qsizetype k = 0; k < places.size(); ++k)
        m_queue[places.at(k)] = staying.at(k);
}

void StudyStore::finish()
{
    setPhase(Phase::summary());
}

QMap<Rating, QString> StudyStore::intervalPreviews(const Card &card, const QDateTime &now) const
{
    QMap<Rating, QString> previews;
    for (Rating rating : allRatings) {
        const auto next = m_bridge.calculateFsrs(rating, card.memory, now);
        if (next.ok())
            previews.insert(rating, formatInterval(next.value().intervalDays));
    }
    return previews;
}

void StudyStore::setPhase(Phase phase)
{
    updatePreviews(phase);
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void StudyStore::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void StudyStore::setQueue(QList<Card> queue)
{
    if (m_queue == queue)
        return;
    m_queue = std::move(queue);
    Q_EMIT queueChanged();
}

void StudyStore::setDoneCount(int count)
{
    if (m_doneCount == count)
        return;
    m_doneCount = count;
    Q_EMIT doneCountChanged();
}

void StudyStore::setRatings(QList<Rating> ratings)
{
    // Empty lists are told apart first: Qt 6.4 compares plain-value lists with
    // memcmp, which must not be handed the null data of an empty list.
    const bool same = m_ratings.size() == ratings.size() && (ratings.isEmpty() || m_ratings == ratings);
    if (same)
        return;
    m_ratings = std::move(ratings);
    Q_EMIT ratingsChanged();
}

void StudyStore::setUndo(std::optional<UndoSnapshot> snapshot)
{
    const bool had = m_undo.has_value();
    m_undo = std::move(snapshot);
    if (had != m_undo.has_value())
        Q_EMIT canUndoChanged();
}

void StudyStore::setQuizOptions(QStringList options)
{
    if (m_quizOptions == options)
        return;
    m_quizOptions = std::move(options);
    Q_EMIT quizOptionsChanged();
}

void StudyStore::setQuizPicked(std::optional<int> picked)
{
    if (m_quizPicked == picked)
        return;
    m_quizPicked = picked;
    Q_EMIT quizPickedChanged();
}

void StudyStore::setStartedAt(std::optional<QDateTime> at)
{
    if (m_startedAt == at)
        return;
    m_startedAt = std::move(at);
    Q_EMIT startedAtChanged();
}

} // namespace tanviro
