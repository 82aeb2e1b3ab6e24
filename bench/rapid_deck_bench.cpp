// The rapid review's deck column in an offscreen window (software scene
// graph) over a deck of 1,000 and 10,000 cards handed in: one keystroke in
// the search field (the card list narrowed and one frame drawn), and 1,000
// moves to the next card with the card list on screen. The keystroke scans
// the deck's lower-cased texts, made once per deck, so it grows with the deck
// but makes nothing per card; a move changes two rows of the list, never
// resets it, so it does not grow.
#include "offscreen_quick.h"
#include "rapid_window.h"

#include <QSignalSpy>

#include <benchmark/benchmark.h>

namespace {

using namespace tanviro;
using bench::prepareQuick;
using bench::RapidWindow;

void BM_RapidDeckSearchKeystroke(benchmark::State &state)
{
    prepareQuick();
    RapidWindow window(state.range(0));
    RapidReviewSession &session = *window.session;
    session.togglePlaying(); // paused: the frames draw the list alone
    // "ご1" keeps a tenth of the words and more, "ご12" a hundredth: each
    // iteration types or erases the "2".
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        session.setSearchQuery(longer ? QStringLiteral("ご12") : QStringLiteral("ご1"));
        const QImage frame = window.view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (session.cardList()->count() == 0)
        state.SkipWithError("the search kept no card");
}
BENCHMARK(BM_RapidDeckSearchKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RapidDeckAdvancesWithTheList(benchmark::State &state)
{
    prepareQuick();
    RapidWindow window(state.range(0));
    RapidReviewSession &session = *window.session;
    QSignalSpy resets(session.cardList(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(session.cardList(), &QAbstractItemModel::dataChanged);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            session.advance();
        const QImage frame = window.view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (!resets.isEmpty())
        state.SkipWithError("a move reset the card list");
    state.counters["rows_changed_per_move"] =
        static_cast<double>(changes.size()) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RapidDeckAdvancesWithTheList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
