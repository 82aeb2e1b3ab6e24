// The rapid review page in an offscreen window (software scene graph) over a
// deck of 1,000 and 10,000 cards handed in: 1,000 ticks of the card clock,
// and 1,000 moves to the next card, each batch followed by one frame. Neither
// should grow with the deck (nothing is counted or copied per tick or move).
// Then the image fetches per 100 card changes over a looping deck of 20 cards
// with a picture each, on screen: one per picture, however often it comes.
#include "api/testing/fake_service.h"
#include "offscreen_quick.h"
#include "rapid_window.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace tanviro;
using namespace std::chrono_literals;
using bench::prepareQuick;
using bench::RapidWindow;

void BM_RapidReviewTicks(benchmark::State &state)
{
    prepareQuick();
    RapidWindow window(state.range(0));
    RapidReviewSession &session = *window.session;
    session.choosePace(30); // 1,000 ticks of 10 ms stay on one card
    for (auto _ : state) {
        state.PauseTiming();
        session.swipeAgain();
        session.tick();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            window.clock.advance(10ms);
            session.tick();
        }
        const QImage frame = window.view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        if (session.elapsedMs() != 10000 || session.index() != 0)
            state.SkipWithError("the ticks did not count on one card");
    }
}
BENCHMARK(BM_RapidReviewTicks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RapidReviewAdvances(benchmark::State &state)
{
    prepareQuick();
    RapidWindow window(state.range(0));
    RapidReviewSession &session = *window.session;
    for (auto _ : state) {
        const int before = session.index();
        for (int i = 0; i < 1000; ++i)
            session.advance();
        const QImage frame = window.view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        if (session.index() != (before + 1000) % session.count())
            state.SkipWithError("the run did not move 1,000 cards");
    }
}
BENCHMARK(BM_RapidReviewAdvances)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A small picture as PNG bytes.
QByteArray pictureBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 100 card changes over a looping deck of `state.range(0)` cards, each with a
// picture of its own on the loopback service, the page on screen: the
// prefetch and the stage's pictures share one fetch per address.
void BM_RapidReviewImageFetches(benchmark::State &state)
{
    prepareQuick();
    const std::int64_t count = state.range(0);
    QList<Card> cards = bench::vocabCards(count);
    for (std::int64_t i = 0; i < count; ++i)
        cards[i].imagePath = QStringLiteral("pictures/%1.png").arg(i + 1);
    const QByteArray picture = pictureBytes();
    RapidWindow window(cards, [&](testing::FakeService &fake) {
        for (std::int64_t i = 0; i < count; ++i) {
            testing::CannedReply reply;
            reply.body = picture;
            reply.headers = {{"Content-Type", "image/png"}};
            fake.answer("GET", QStringLiteral("/pictures/%1.png").arg(i + 1).toUtf8(), reply);
        }
    });
    const auto fetches = [&] {
        const QList<testing::RecordedRequest> &requests = window.fake.requests();
        return std::count_if(requests.begin(), requests.end(), [](const testing::RecordedRequest &r) {
            return r.rawPath.startsWith("/pictures/");
        });
    };
    RapidReviewSession &session = *window.session;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            session.advance();
            window.view->grabWindow(); // the stage loads the shown card's picture
        }
        // Let every fetch under way arrive.
        for (int settle = 0; settle < 20; ++settle)
            QTest::qWait(10);
    }
    const auto fetched = static_cast<double>(fetches());
    state.counters["fetches_per_100_changes"] = fetched / static_cast<double>(state.iterations());
    state.counters["pictures"] = static_cast<double>(count);
    std::printf("rapid review: image fetches per 100 card changes: %.0f for %lld pictures\n",
                fetched / static_cast<double>(state.iterations()), static_cast<long long>(count));
}
BENCHMARK(BM_RapidReviewImageFetches)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
