// `count` N5 words ("語1", "ご1", "nghĩa số 1", ...): as a service's reply,
// for the benchmarks that load a deck from a loopback service, or as cards.
#pragma once

#include "models/card.h"
#include "records/dictionary.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace tanviro::bench {

inline QByteArray vocabDeck(std::int64_t count)
{
    nlohmann::json array = nlohmann::json::array();
    for (std::int64_t i = 1; i <= count; ++i) {
        VocabDTO word;
        word.id = i;
        word.expression = QStringLiteral("語%1").arg(i);
        word.reading = QStringLiteral("ご%1").arg(i);
        word.glossVi = {QStringLiteral("nghĩa số %1").arg(i)};
        word.levels = {QStringLiteral("N5")};
        array.push_back(nlohmann::json(word.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// The same words as study cards, each with the example "これは語<n>です。".
inline QList<Card> vocabCards(std::int64_t count)
{
    QList<Card> cards;
    cards.reserve(count);
    for (std::int64_t i = 1; i <= count; ++i) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(i);
        card.expression = QStringLiteral("語%1").arg(i);
        card.reading = QStringLiteral("ご%1").arg(i);
        card.meaning = QStringLiteral("nghĩa số %1").arg(i);
        card.exampleJa = QStringLiteral("これは語%1です。").arg(i);
        card.level = QStringLiteral("N5");
        cards.append(card);
    }
    return cards;
}

} // namespace tanviro::bench
