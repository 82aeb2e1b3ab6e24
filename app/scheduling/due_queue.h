#pragma once

#include "models/card.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tanviro {

// The loaded deck and the order in which the learner meets it: due and overdue
// cards first (weakest memory first), then never-reviewed cards in deck order,
// then cards not yet due (soonest first). A plain value with no clock: every
// ordering is computed for the moment the caller passes.
class DueQueue
{
public:
    DueQueue() = default;
    explicit DueQueue(QList<Card> cards) : m_cards(std::move(cards)) {}

    const QList<Card> &cards() const { return m_cards; }
    qsizetype count() const { return m_cards.size(); }
    bool isEmpty() const { return m_cards.isEmpty(); }

    // The cards in study order at `now`; equal priorities keep deck order.
    QList<Card> ordered(const QDateTime &now) const;
    // The first card of ordered(now), or none for an empty queue.
    std::optional<Card> top(const QDateTime &now) const;

    // Replaces the first card with the same item key; an unknown key changes nothing.
    void update(const Card &card);
    // Removes every card whose item key is in the set, keeping the others' order.
    void remove(const QSet<QString> &keys);

    // The card's priority in days at `now` (lower comes first): 2 when never
    // reviewed; its retrievability when due; 3 + days until due otherwise.
    static double priority(const Card &card, const QDateTime &now);

    friend bool operator==(const DueQueue &, const DueQueue &) = default;

private:
    QList<Card> m_cards;
};

} // namespace tanviro
