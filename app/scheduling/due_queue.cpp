/*
 * Gives each card one number for the moment asked about and sorts a copy of the deck by it, so the
 * stored order never changes.
 */
#include "scheduling/due_queue.h"

#include <algorithm>
#include <vector>

namespace tanviro {

double DueQueue::priority(const Card &card, const QDateTime &now)
{
    if (!card.memory.lastReview)
        return 2;
    // A card due exactly now is not later than now, so it goes on to retrievability. Due in 12
    // hours gives 3 + 43,200,000 / 1000 / 86400 = 3.5.
    if (card.memory.due > now)
        return 3 + static_cast<double>(now.msecsTo(card.memory.due)) / 1000.0 / 86400.0;
    return card.retrievability(now);
}

QList<Card> DueQueue::ordered(const QDateTime &now) const
{
    // Sorting pairs of priority and position computes each priority once and avoids moving whole
    // cards about.
    std::vector<std::pair<double, qsizetype>> keyed;
    keyed.reserve(static_cast<size_t>(m_cards.size()));
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        keyed.emplace_back(priority(m_cards[i], now), i);
    // Position breaks ties, so the order is that of a stable sort by priority.
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second < b.second;
    });
    QList<Card> result;
    result.reserve(m_cards.size());
    for (const auto &entry : keyed)
        result.append(m_cards[entry.second]);
    return result;
}

std::optional<Card> DueQueue::top(const QDateTime &now) const
{
    // first() must not be called on an empty list.
    if (m_cards.isEmpty())
        return std::nullopt;
    return ordered(now).first();
}

void DueQueue::update(const Card &card)
{
    for (Card &existing : m_cards) {
        if (existing.itemKey == card.itemKey) {
            existing = card;
            return;
        }
    }
}

void DueQueue::remove(const QSet<QString> &keys)
{
    m_cards.removeIf([&keys](const Card &card) { return keys.contains(card.itemKey); });
}

} // namespace tanviro
