// The review stage's answer to a grade key over a session of 100 and 10,000
// cards: the key "3" on a turned card, through the stage's key layer, the
// real session and vault and the application state, up to the next card
// drawn in an offscreen window (software scene graph). The card is turned
// outside the timing.
#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "images/card_image_cache.h"
#include "offscreen_quick.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "records/dictionary.h"
#include "shell/app_model_qml.h"
#include "silent_speaker.h"
#include "state/app_model.h"
#include "stores/study_store.h"
#include "study/study_session_host.h"
#include "vocab_deck.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;
using bench::prepareQuick;
using bench::SilentSpeaker;

// The study page in an offscreen window over a model on a temporary folder
// (its vault open there) and a session of `count` cards.
struct StageWindow
{
    explicit StageWindow(std::int64_t count) : cards(bench::vocabCards(count))
    {
        fake.answerJson("GET", "/api/v1/vocab/search", "[]");
        api = std::make_unique<TanviroAPI>(fake.url());
        model = std::make_unique<AppModel>(AppModel::Environment{AppPaths::under(dir.path()), settings, clock,
                                                                 vault, std::nullopt, api.get(), nullptr,
                                                                 QString()});
        AppModelForeign::setInstance(model.get());
        host = std::make_unique<StudySessionHost>(*model, speaker, clock);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        images.install(engine);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->resize(1000, 700);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tanviro\nStudyPage {}", QUrl());
        page.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("host"), QVariant::fromValue(host.get())}})));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        page->setParentItem(view->contentItem());
        page->setSize(view->size());
        view->show();
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view.get()))
            qFatal("the stage window never became active");
        page->forceActiveFocus();
        restart();
    }

    void restart()
    {
        host->store()->start(cards, StudyStore::Mode::flashcard);
        view->grabWindow();
    }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    SilentSpeaker speaker;
    QList<Card> cards;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<StudySessionHost> host;
    CardImageCache images;
    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQuickItem> page;
};

void BM_StudyStageGradeKey(benchmark::State &state)
{
    prepareQuick();
    StageWindow stage(state.range(0));
    StudyStore &store = *stage.host->store();
    for (auto _ : state) {
        state.PauseTiming();
        if (store.remaining() < 2)
            stage.restart();
        store.reveal();
        stage.view->grabWindow();
        const QString shown = store.currentItemKey();
        state.ResumeTiming();
        QTest::keyClick(stage.view.get(), Qt::Key_3);
        const QImage frame = stage.view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        if (store.currentItemKey() == shown)
            state.SkipWithError("the key did not grade the card");
    }
}
BENCHMARK(BM_StudyStageGradeKey)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
