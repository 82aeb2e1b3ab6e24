// The start of the main window: from the creation of the QML engine to the
// first frame of the signed-out window (the sign-in screen over the real
// application state), against a bare ApplicationWindow timed the same way in
// the same run, both on the software scene graph of the offscreen platform.
// The ratio of the two is printed after the run.
#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "glosses/machine_gloss_translator.h"
#include "images/card_image_cache.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "ratio_reporter.h"
#include "shell/app_model_qml.h"
#include "shell/quit_control.h"
#include "silent_speaker.h"
#include "state/app_model.h"
#include "study/study_session_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace tanviro;
using bench::SilentSpeaker;

// The signed-out application state on a temporary folder, its client on a
// loopback fake service, installed for the windows' QML; the software scene
// graph and the Basic controls chosen before the first window.
struct SignedOutWorld
{
    SignedOutWorld()
    {
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        AppModelForeign::setInstance(&model);
        StudySessionHost::setEnvironment({&model, &speaker, nullptr, nullptr, {}, &images});
    }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    TanviroAPI api{fake.url()};
    MachineGlossTranslator translator{QDir(dir.path()).filePath(QStringLiteral("mt.json"))};
    AppModel model{AppModel::Environment{AppPaths::under(dir.path()), settings, clock, vault, std::nullopt,
                                         &api, &translator, QStringLiteral("bench-host")}};
    SilentSpeaker speaker;
    CardImageCache images;
    QuitControl quit{model, nullptr};
};

// Made on first use and left for the process's end: torn down after the
// application object, its event-loop objects would wait forever.
SignedOutWorld &world()
{
    static auto *shared = new SignedOutWorld;
    return *shared;
}

// Times a new engine, the window made from the component and its first frame;
// the teardown is left out.
void firstFrame(benchmark::State &state, const std::function<void(QQmlComponent &)> &load)
{
    world();
    for (auto _ : state) {
        std::optional<QQmlEngine> engine(std::in_place);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        world().images.install(*engine);
        QQmlComponent component(&*engine);
        load(component);
        std::unique_ptr<QObject> object(component.create());
        auto *window = qobject_cast<QQuickWindow *>(object.get());
        if (!window) {
            state.SkipWithError(component.errorString().toStdString().c_str());
            break;
        }
        bool drawn = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&drawn] { drawn = true; });
        window->show();
        while (!drawn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

        state.PauseTiming();
        object.reset();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_SignedOutWindowFirstFrame(benchmark::State &state)
{
    firstFrame(state, [](QQmlComponent &component) {
        component.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Main.qml")));
    });
}
BENCHMARK(BM_SignedOutWindowFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareWindowFirstFrame(benchmark::State &state)
{
    firstFrame(state, [](QQmlComponent &component) {
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "ApplicationWindow { width: 1180; height: 680; visible: true }\n",
                          QUrl());
    });
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond);

const bool compared =
    bench::RatioReporter::add_peer("BM_SignedOutWindowFirstFrame", "BM_BareWindowFirstFrame");

} // namespace
