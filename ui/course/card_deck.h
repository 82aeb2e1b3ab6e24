#pragma once

#include "models/card.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// A deck of study cards as one value: the type in which one screen hands a
// deck to another (a lesson pick, the lesson player, preset cards). QML only
// carries it from a signal to a C++ model; it reads its size, never its cards.
class CardDeck
{
    Q_GADGET
    QML_VALUE_TYPE(cardDeck)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    CardDeck() = default;
    explicit CardDeck(QList<Card> cards) : m_cards(std::move(cards)) {}

    const QList<Card> &cards() const { return m_cards; }
    int count() const { return static_cast<int>(m_cards.size()); }
    bool isEmpty() const { return m_cards.isEmpty(); }

private:
    QList<Card> m_cards;
};

} // namespace tanviro

Q_DECLARE_METATYPE(tanviro::CardDeck)
