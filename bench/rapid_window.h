// The rapid review page in an offscreen window (software scene graph) over a
// model on a temporary folder, running the cards handed in, muted; for the
// rapid review's benchmarks. `serve` adds the service's answers before the
// page asks for anything. Call bench::prepareQuick() first.
#pragma once

#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "course/card_deck.h"
#include "images/card_image_cache.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "rapid/rapid_review_session.h"
#include "shell/app_model_qml.h"
#include "silent_speaker.h"
#include "state/app_model.h"
#include "study/study_session_host.h"
#include "vocab_deck.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tanviro::bench {

struct RapidWindow
{
    explicit RapidWindow(std::int64_t count) : RapidWindow(vocabCards(count)) {}
    explicit RapidWindow(const QList<Card> &cards,
                         const std::function<void(testing::FakeService &)> &serve = {})
    {
        // Answered first, so that `serve` runs with the search reply already in place.
        fake.answerJson("GET", "/api/v1/vocab/search", "[]");
        if (serve)
            serve(fake);
        api = std::make_unique<TanviroAPI>(fake.url());
        model = std::make_unique<AppModel>(AppModel::Environment{AppPaths::under(dir.path()), settings, clock,
                                                                 vault, std::nullopt, api.get(), nullptr,
                                                                 QString()});
        AppModelForeign::setInstance(model.get());
        // The environment is shared by the whole process and points at this window's members. It
        // must be set before the page is created, and only one RapidWindow may live at a time.
        StudySessionHost::setEnvironment({model.get(), &speaker, &clock, nullptr, {}, &images});
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        images.install(engine);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->resize(1100, 760);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tanviro\nRapidReviewPage {}", QUrl());
        // Initial properties are in place before the page's creation completes, so it starts with
        // the preset cards instead of receiving them later.
        page.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("presetCards"), QVariant::fromValue(CardDeck(cards))},
             {QStringLiteral("hasPresetCards"), true}})));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        // This sets the visual parent only; `page` still owns the item.
        page->setParentItem(view->contentItem());
        page->setSize(view->size());
        session = qobject_cast<RapidReviewSession *>(page->property("session").value<QObject *>());
        if (!session || session->count() != cards.size())
            qFatal("the rapid review page did not load its cards");
        // A toggle, so it mutes only because it is called once on a session that starts with
        // sound.
        session->toggleMute();
        view->show();
        // Draws a first frame here, which keeps the cost of the first rendering out of the timed
        // loops.
        view->grabWindow();
    }
    // Clears the shared pointers before the members they point at are destroyed.
    ~RapidWindow() { StudySessionHost::setEnvironment({}); }

    // Members are destroyed in reverse order, so the declaration order matters: the page goes
    // before its view, the view before the engine, and these before the model, service and folder
    // they rest on.
    QTemporaryDir dir;
    InMemorySettingsStore settings;
    // Stands still until a benchmark advances it.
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
    // Not owned; valid only as long as `page` is.
    RapidReviewSession *session = nullptr;
};

} // namespace tanviro::bench
