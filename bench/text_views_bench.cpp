// The text views of the reading screens.
// Karaoke: one move of the spoken range over a text of 500 and of 5,000
// characters in paragraphs of about 200, through the real speech engine, up
// to the document laid out again. Only the paragraphs the old and the new
// range touch restyle, so the 5,000/500 ratio stays near 1.
// Annotated text: the page in an offscreen window (software scene graph) from
// its creation to the first frame that shows 200 or 2,000 word chips served
// by the loopback fake service. Linear: the ratio near 10.
#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "images/card_image_cache.h"
#include "offscreen_quick.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/testing/fake_audio_output.h"
#include "platform/testing/fake_local_voice.h"
#include "platform/testing/silent_neural_voice.h"
#include "platform/time/clock.h"
#include "shell/app_model_qml.h"
#include "silent_speaker.h"
#include "speech/japanese_tts.h"
#include "state/app_model.h"
#include "study/study_session_host.h"
#include "text/karaoke_highlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

// Japanese prose of `length` characters in paragraphs of 200 (199 and a break).
QString passage(std::int64_t length)
{
    const QString sentence = QStringLiteral("今日は天気がいいので、公園へ散歩に行きました。");
    QString text;
    while (text.size() < length) {
        QString paragraph;
        while (paragraph.size() < 199)
            paragraph += sentence;
        text += paragraph.left(199) + QLatin1Char('\n');
    }
    return text.left(static_cast<qsizetype>(length));
}

void BM_KaraokeRangeMove(benchmark::State &state)
{
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    testing::SilentNeuralVoice service;
    testing::FakeLocalVoice voice;
    testing::FakeAudioOutput audio;
    JapaneseTTS tts(service, voice, audio, clock);

    const QString text = passage(state.range(0));
    QTextDocument document;
    document.setPlainText(text);
    KaraokeHighlighter highlighter;
    highlighter.setTextDocument(&document);
    highlighter.setText(text);
    highlighter.setHighlight(QColor(224, 90, 56));
    highlighter.setEngine(&tts);
    // The engine speaks the text chunk by chunk; the voice stays in the first.
    tts.speak(text, 1);
    QElapsedTimer waited;
    waited.start();
    while (!voice.current() && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    if (!voice.current()) {
        state.SkipWithError("the voice never started");
        return;
    }
    // The first range ends the whole-text light, which restyles every
    // paragraph once; the moves after it are the ones measured.
    voice.reportRange(0, 1);
    benchmark::DoNotOptimize(document.size()); // laid out once

    qsizetype location = 0;
    for (auto _ : state) {
        // One character on, as the voice moves through the first chunk.
        location = (location + 1) % 200;
        voice.reportRange(location, 1);
        benchmark::DoNotOptimize(document.size());
    }
    if (highlighter.lit().kind != KaraokeHighlight::Kind::range)
        state.SkipWithError("the range was never lit");
}
BENCHMARK(BM_KaraokeRangeMove)->Arg(500)->Arg(5000);

// A model on a temporary folder whose client talks to the fake service, with
// the screen environment installed; made once for the process.
struct AnnotationWorld
{
    AnnotationWorld()
    {
        bench::prepareQuick();
        AppModelForeign::setInstance(&model);
        StudySessionHost::setEnvironment({&model, &speaker, nullptr, nullptr, {}, &images});
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        images.install(engine);
    }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    TanviroAPI api{fake.url()};
    AppModel model{AppModel::Environment{AppPaths::under(dir.path()), settings, clock, vault, std::nullopt,
                                         &api, nullptr, QStringLiteral("bench-host")}};
    bench::SilentSpeaker speaker;
    CardImageCache images;
    QQmlEngine engine;
};

AnnotationWorld &annotationWorld()
{
    static auto *shared = new AnnotationWorld;
    return *shared;
}

QByteArray tokensJson(std::int64_t count)
{
    nlohmann::json tokens = nlohmann::json::array();
    for (std::int64_t i = 0; i < count; ++i) {
        if (i % 3 == 0)
            tokens.push_back({{"surface", "食べ"}, {"reading", "たべ"}, {"is_kanji", true}});
        else if (i % 3 == 1)
            tokens.push_back({{"surface", "ました"}, {"is_kanji", false}});
        else
            tokens.push_back({{"surface", "図書館"}, {"reading", "としょかん"}, {"is_kanji", true}});
    }
    return QByteArray::fromStdString(tokens.dump());
}

void BM_AnnotatedPageFirstFrame(benchmark::State &state)
{
    AnnotationWorld &world = annotationWorld();
    world.fake.answerJson("POST", "/api/v1/annotate", tokensJson(state.range(0)));
    QQmlComponent component(&world.engine);
    component.setData(
        "import QtQuick\nimport Tanviro\n"
        "Window { width: 900; height: 700; visible: true\n"
        "  AnnotatedTextPage { objectName: \"page\"; anchors.fill: parent; text: \"本文\" } }\n",
        QUrl());
    for (auto _ : state) {
        std::unique_ptr<QObject> object(component.create());
        auto *window = qobject_cast<QQuickWindow *>(object.get());
        if (!window) {
            state.SkipWithError(component.errorString().toStdString().c_str());
            break;
        }
        auto *page = window->findChild<QQuickItem *>(QStringLiteral("page"));
        QObject *annotations = page->property("annotations").value<QObject *>();
        bool shown = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&shown, annotations] {
            shown = shown || !annotations->property("loading").toBool();
        });
        QElapsedTimer waited;
        waited.start();
        while (!shown && waited.elapsed() < 30000) {
            window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (!shown || annotations->property("failed").toBool()) {
            state.SkipWithError("the chips never showed");
            break;
        }
        state.PauseTiming();
        object.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnnotatedPageFirstFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
