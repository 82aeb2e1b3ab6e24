// The passive panel's meaning quiz draws its wrong choices from the whole deck:
// one set of choices for a deck of 1,000 and of 10,000 cards.
#include "passive/passive_panel_rules.h"

#include <benchmark/benchmark.h>

using namespace tanviro;

namespace {

QList<Card> quizDeck(int size)
{
    QList<Card> cards;
    cards.reserve(size);
    for (int i = 0; i < size; ++i) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(i);
        card.kind = i % 10 == 0 ? CardKind::kanji : CardKind::vocab;
        // Some meanings repeat, and some carry accents, as real glosses do.
        card.meaning =
            i % 4 == 0 ? QStringLiteral("ăn uống %1").arg(i / 8) : QStringLiteral("meaning %1").arg(i);
        cards.append(card);
    }
    return cards;
}

void BM_PassiveQuizOptions(benchmark::State &state)
{
    const QList<Card> deck = quizDeck(static_cast<int>(state.range(0)));
    const Card shown = deck.at(1);
    QRandomGenerator random(42);
    for (auto _ : state) {
        QStringList options = quizOptions(shown, 4, deck, random);
        benchmark::DoNotOptimize(options);
    }
}
BENCHMARK(BM_PassiveQuizOptions)->Arg(1000)->Arg(10000);

} // namespace
