// The rapid review page in an offscreen window (software scene graph) over a
// deck of 1,000 and 10,000 cards handed in: 1,000 ticks of the card clock,
// and 1,000 moves to the next card, each batch followed by one frame. Neither
// should grow with the deck (nothing is counted or copied per tick or move).
// Then the image fetches per 100 card changes over a looping deck of 20 cards
// with a picture each, on screen: one per picture, however often it comes.
#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "course/card_deck.h"
#include "images/card_image_cache.h"
#include "offscreen_quick.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "rapid/rapid_review_session.h"
#include "shell/app_model_qml.h"
#include "silent_speaker.h"
#include "state/app_model.h"
#include "study/study_session_host.h"
#include "vocab_deck.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace tanviro;
using namespace std::chrono_literals;
using bench::prepareQuick;
using bench::SilentSpeaker;

// The page over a model on a temporary folder, running `cards`; `serve`
// adds the service's answers before the page asks for anything.
struct RapidWindow
{
    explicit RapidWindow(std::int64_t count) : RapidWindow(bench::vocabCards(count)) {}
    explicit RapidWindow(const QList<Card> &cards,
                         const std::function<void(testing::FakeService &)> &serve = {})
    {
        fake.answerJson("GET", "/api/v1/vocab/search", "[]");
        if (serve)
            serve(fake);
        api = std::make_unique<TanviroAPI>(fake.url());
        model = std::make_unique<AppModel>(AppModel::Environment{AppPaths::under(dir.path()), settings, clock,
                                                                 vault, std::nullopt, api.get(), nullptr,
                                                                 QString()});
        AppModelForeign::setInstance(model.get());
        StudySessionHost::setEnvironment({model.get(), &speaker, &clock, nullptr, {}, &images});
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        images.install(engine);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->resize(1100, 760);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tanviro\nRapidReviewPage {}", QUrl());
        page.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("presetCards"), QVariant::fromValue(CardDeck(cards))},
             {QStringLiteral("hasPresetCards"), true}})));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        page->setParentItem(view->contentItem());
        page->setSize(view->size());
        session = qobject_cast<RapidReviewSession *>(page->property("session").value<QObject *>());
        if (!session || session->count() != cards.size())
            qFatal("the rapid review page did not load its cards");
        session->toggleMute();
        view->show();
        view->grabWindow();
    }
    ~RapidWindow() { StudySessionHost::setEnvironment({}); }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    SilentSpeaker speaker;
    CardImageCache images;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQuickItem> page;
    RapidReviewSession *session = nullptr;
};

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
