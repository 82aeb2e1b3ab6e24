// Grades given outside the main window: queued by a widget, or given with a
// notification's buttons. Both become ordinary reviews.
#include "state/app_model.h"

#include "bridge/bridge_calls.h"
#include "bridge/core_bridge.h"
#include "passive/passive_snapshot.h"
#include "passive/widget_review_queue.h"
#include "platform/time/clock.h"
#include "state/reporting_bridge_calls.h"
#include "stores/study_store.h"

namespace tanviro {

namespace {

std::optional<Card> findCard(const QList<Card> &ordered, const QList<Card> &snapshot, const QString &itemKey)
{
    for (const QList<Card> *cards : {&ordered, &snapshot}) {
        for (const Card &card : *cards) {
            if (card.itemKey == itemKey)
                return card;
        }
    }
    return std::nullopt;
}

} // namespace

void AppModel::drainWidgetReviews()
{
    const WidgetReviewQueue queue = WidgetReviewQueue::in(m_paths, m_fileProblems);
    const QList<WidgetReview> entries = queue.drain();
    if (entries.isEmpty())
        return;
    const PassiveSnapshot snapshotFile = PassiveSnapshot::in(m_paths);
    const QList<Card> snapshot = snapshotFile.read();
    const QList<Card> ordered = m_dueQueue.ordered(m_clock.now());
    QSet<QString> applied;
    for (const WidgetReview &entry : entries) {
        const std::optional<Rating> rating = ratingFromRawValue(entry.rating);
        std::optional<Card> card = findCard(ordered, snapshot, entry.itemKey);
        if (!rating || !card) {
            queue.append(entry); // waits for a drain that knows the card
            continue;
        }
        // The vault stores the review at the widget's own time; the card and
        // its log carry that review and that time.
        card->memory = StudyStore::nextMemory(*card, *rating, entry.at, *m_vaultCalls);
        applied.insert(entry.itemKey);
        recordReviewAt(*card, *rating, entry.at);
    }
    if (applied.isEmpty())
        return;
    if (!ordered.isEmpty()) {
        Q_EMIT deckChanged(ordered);
        return;
    }
    QList<Card> rest;
    for (const Card &card : snapshot) {
        if (!applied.contains(card.itemKey))
            rest.append(card);
    }
    snapshotFile.write(rest, 64);
}

void AppModel::recordNotificationGrade(const QString &itemKey, Rating rating)
{
    const QList<Card> ordered = m_dueQueue.ordered(m_clock.now());
    const QList<Card> snapshot = PassiveSnapshot::in(m_paths).read();
    std::optional<Card> card = findCard(ordered, snapshot, itemKey);
    // The notifier has already reviewed the card in the vault: take its state,
    // and the card itself from the vault's row when neither list has it.
    if (const auto id = VaultItemId::split(itemKey)) {
        if (auto state = CoreBridge::vaultState(id->itemType, id->itemKey); state && state.value()) {
            if (!card)
                card = state.value()->card();
            card->memory = state.value()->memoryState();
        }
    }
    if (!card)
        return;
    recordReview(*card, rating);
}

} // namespace tanviro
