// The passive settings preview's deck load over a study deck of 1,000 and
// 10,000 words (a tenth with a picture): the learner's vocabulary and kanji in
// study order, pictured cards first, then the meaning quiz of the first card,
// whose wrong choices come from the whole deck. It runs once when the screen
// opens and on each change of level; rebuildQuiz alone runs on every edit.
#include "served_deck_model.h"
#include "vocab_deck.h"

#include "passive/passive_preview.h"

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

// `count` words, every tenth with a picture, as the vocabulary search's reply.
QByteArray picturedWords(std::int64_t count)
{
    nlohmann::json words = nlohmann::json::parse(bench::vocabDeck(count).toStdString());
    for (std::size_t i = 0; i < words.size(); i += 10)
        words[i]["image_urls"] =
            nlohmann::json::array({"/assets/vocab_illustrations/" + std::to_string(i) + ".png"});
    return QByteArray::fromStdString(words.dump());
}

// The preview, with the meaning quiz on, over a study deck of `count` words
// that came from a loopback service.
struct PreviewOverDeck
{
    explicit PreviewOverDeck(std::int64_t count) : served(picturedWords(count))
    {
        config.quizMode = true;
        config.quizChoices = 4;
        config.soundEnabled = false;
        preview = std::make_unique<PassivePreview>(*served.model, served.clock, nullptr, nullptr, config);
    }

    bench::ServedDeckModel served;
    PassiveConfig config;
    std::unique_ptr<PassivePreview> preview;
};

void BM_PassivePreviewLoad(benchmark::State &state)
{
    PreviewOverDeck world(state.range(0));
    for (auto _ : state) {
        // The study deck is there: the load finishes without waiting.
        auto loading = world.preview->loadPassiveDeck();
        QCoro::waitFor(loading);
        benchmark::DoNotOptimize(world.preview->quizOptions());
    }
    if (world.preview->deck().size() != state.range(0) || world.preview->quizOptions().size() != 4 ||
        world.preview->currentCard()->imagePath.value_or(QString()).isEmpty())
        state.SkipWithError("the preview did not take the study deck, pictures first, with its quiz");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PassivePreviewLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PassivePreviewQuiz(benchmark::State &state)
{
    PreviewOverDeck world(state.range(0));
    auto loading = world.preview->loadPassiveDeck();
    QCoro::waitFor(loading);
    const Card shown = *world.preview->currentCard();
    for (auto _ : state) {
        world.preview->rebuildQuiz(shown);
        benchmark::DoNotOptimize(world.preview->quizOptions());
    }
}
BENCHMARK(BM_PassivePreviewQuiz)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
