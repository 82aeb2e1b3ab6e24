// Qt Quick Test runner for the QML modules: every tst_*.qml file in this
// folder, over the real AppModel on a temporary folder whose client talks to
// the loopback fake service. The fake and the model reach the tests as the
// context properties `fakeService` and `testModel`; Google sign-in runs
// against a loopback provider through a browser the tests drive
// (`googleSignIn`); the tray's passive-learning controller on the same clock
// as `passivePanel`; the study screens' clock, speech and stores as `study`;
// the card image cache on every engine, in the screen environment. The
// fake can pass what it has no canned reply for on to the local stand-in
// over the sample content (`fakeService.serveSampleContent()`); the layout
// check reads windows through `layoutProbe`.
// A warning from our own QML (a binding loop, a picture that did not load)
// and a TypeError or ReferenceError from any QML fail the run: inside a test
// function they fail that function unless it expects the warning
// (ignoreWarning), anywhere else (while a file loads, between tests) the
// whole run. Warnings of Qt's own files and of C++ code pass.
#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "auth/social_auth_qml.h"
#include "file_probe.h"
#include "frame_waiter.h"
#include "glosses/machine_gloss_translator.h"
#include "images/card_image_cache.h"
#include "layout/probe.h"
#include "local_service.h"
#include "passive/passive_config_store.h"
#include "passive/passive_panel_controller.h"
#include "platform/account/session_vault.h"
#include "platform/account/social_auth.h"
#include "platform/files/settings_store.h"
#include "platform/testing/fake_openid_server.h"
#include "platform/testing/fake_speech_recognition.h"
#include "platform/testing/scripted_browser.h"
#include "platform/time/clock.h"
#include "shell/app_model_qml.h"
#include "shell/japanese_tts_qml.h"
#include "shell/quit_control.h"
#include "speech_fixture.h"
#include "state/app_model.h"
#include "study/card_value.h"
#include "study/study_session_host.h"
#include "study_fixture.h"
#include "writing/kanji_stroke_store.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TanviroPlugin)
Q_IMPORT_QML_PLUGIN(Tanviro_DesignPlugin)

// The fake service as the QML tests script it.
class FakeServiceControl : public QObject
{
    Q_OBJECT

public:
    FakeServiceControl(tanviro::testing::FakeService &fake, tanviro::AppModel &model,
                       const tanviro::Clock &clock, const QString &folder)
        : m_fake(fake), m_model(model), m_clock(clock), m_folder(folder)
    {}

    // From now on every request without a canned reply is answered by the
    // local stand-in over the sample content and the stroke packages (started
    // at the first call, on the test clock, with a database of its own);
    // false when it could not start.
    Q_INVOKABLE bool serveSampleContent()
    {
        if (!m_sample) {
            try {
                m_sample = std::make_unique<tanviro::service::LocalService>(
                    tanviro::service::LocalServiceOptions{
                        QDir(m_folder).filePath(QStringLiteral("sample.sqlite")),
                        QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR),
                        QStringLiteral(TANVIRO_STROKE_PACKAGES_DIR)},
                    m_clock, [](const QString &) {});
            } catch (const std::exception &error) {
                qWarning() << "the sample content's service did not start:" << error.what();
                return false;
            }
            if (m_sample->start() == 0) {
                m_sample.reset();
                return false;
            }
            m_fake.forwardUnansweredTo(m_sample->origin());
        }
        return true;
    }

    // Signs the model out (locally, whatever the service answers).
    Q_INVOKABLE void signOut() { [[maybe_unused]] auto task = m_model.logout(); }
    // Where a screenshot of the given name goes (under build/artifacts; its
    // folder made when missing).
    Q_INVOKABLE QString artifactPath(const QString &name) const
    {
        const QString path = QDir(QStringLiteral(TANVIRO_ARTIFACT_DIR)).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

    Q_INVOKABLE void answerJson(const QString &method, const QString &path, const QString &json,
                                int status = 200)
    {
        m_fake.answerJson(method.toUtf8(), path.toUtf8(), json.toUtf8(), status);
    }
    // Answers with the bytes given in base64 (a picture), as `contentType`.
    Q_INVOKABLE void answerBytes(const QString &method, const QString &path, const QString &base64,
                                 const QString &contentType)
    {
        tanviro::testing::CannedReply reply;
        reply.body = QByteArray::fromBase64(base64.toLatin1());
        reply.headers.append({QByteArrayLiteral("Content-Type"), contentType.toUtf8()});
        m_fake.answer(method.toUtf8(), path.toUtf8(), reply);
    }
    // The fake's absolute address of a path ("http://127.0.0.1:<port><path>").
    Q_INVOKABLE QString address(const QString &path) const { return m_fake.url(path).toString(); }
    Q_INVOKABLE void hold(const QString &method, const QString &path, const QString &json)
    {
        tanviro::testing::CannedReply reply;
        reply.body = json.toUtf8();
        reply.hold = true;
        m_fake.answer(method.toUtf8(), path.toUtf8(), reply);
    }
    // The answer to the path when its query holds `name`=`value` (a level's
    // own records), held until released when `hold` is set; answerJson for
    // the path drops it.
    Q_INVOKABLE void answerWhere(const QString &method, const QString &path, const QString &name,
                                 const QString &value, const QString &json, bool hold = false)
    {
        tanviro::testing::CannedReply reply;
        reply.body = json.toUtf8();
        reply.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        reply.hold = hold;
        m_fake.answerWhere(method.toUtf8(), path.toUtf8(), name, value, reply);
    }
    Q_INVOKABLE bool releaseNext() { return m_fake.releaseNext(); }
    Q_INVOKABLE int heldCount() const { return static_cast<int>(m_fake.heldCount()); }
    // The bodies of every request to the path, oldest first.
    Q_INVOKABLE QStringList bodies(const QString &path) const
    {
        QStringList list;
        for (const auto &request : m_fake.requests()) {
            if (request.rawPath == path.toUtf8())
                list.append(QString::fromUtf8(request.body));
        }
        return list;
    }
    // The raw queries of every request to the path, oldest first.
    Q_INVOKABLE QStringList queries(const QString &path) const
    {
        QStringList list;
        for (const auto &request : m_fake.requests()) {
            if (request.rawPath == path.toUtf8())
                list.append(QString::fromUtf8(request.rawQuery));
        }
        return list;
    }
    Q_INVOKABLE void clear() { m_fake.clear(); }

private:
    tanviro::testing::FakeService &m_fake;
    tanviro::AppModel &m_model;
    const tanviro::Clock &m_clock;
    QString m_folder;
    std::unique_ptr<tanviro::service::LocalService> m_sample;
};

// Google sign-in as the QML tests script it: unconfigured until a test says
// otherwise; the browser only records until the test finishes its visit.
class GoogleSignInControl : public QObject
{
    Q_OBJECT

public:
    GoogleSignInControl(tanviro::testing::FakeOpenIdServer &server,
                        tanviro::testing::ScriptedBrowser &browser, tanviro::SocialAuth &auth)
        : m_server(server), m_browser(browser), m_auth(auth)
    {
        m_browser.script = tanviro::testing::ScriptedBrowser::Script::wait;
        setConfigured(false);
    }

    Q_INVOKABLE void setConfigured(bool configured)
    {
        tanviro::GoogleSignInConfig config = m_server.config();
        if (!configured)
            config.clientId.reset();
        m_auth.setConfig(config);
    }
    Q_INVOKABLE int openedCount() const { return static_cast<int>(m_browser.opened().size()); }
    // The learner agrees in the browser: it follows the last opened address.
    Q_INVOKABLE void agreeInBrowser() { m_browser.visit(m_browser.opened().constLast()); }

private:
    tanviro::testing::FakeOpenIdServer &m_server;
    tanviro::testing::ScriptedBrowser &m_browser;
    tanviro::SocialAuth &m_auth;
};

// Passive cards as the QML tests show them (`passiveCards`): the settings
// saved first, then the card given as a card value.
class PassiveCardControl : public QObject
{
    Q_OBJECT

public:
    PassiveCardControl(tanviro::SettingsStore &settings, tanviro::PassivePanelController &controller)
        : m_settings(settings), m_controller(controller)
    {}

    // `config` holds the switches to change from the defaults by name.
    Q_INVOKABLE void show(const QVariantMap &card, const QVariantMap &config)
    {
        tanviro::PassiveConfig settings;
        settings.includeHanViet = config.value(QStringLiteral("includeHanViet"), true).toBool();
        settings.includeExample = config.value(QStringLiteral("includeExample"), true).toBool();
        settings.includeImage = config.value(QStringLiteral("includeImage"), true).toBool();
        settings.soundEnabled = config.value(QStringLiteral("soundEnabled"), false).toBool();
        settings.quizMode = config.value(QStringLiteral("quizMode"), false).toBool();
        tanviro::PassiveConfigStore::save(settings, m_settings);
        m_controller.present(tanviro::study::cardFromValue(card));
    }

private:
    tanviro::SettingsStore &m_settings;
    tanviro::PassivePanelController &m_controller;
};

// The practice cards' recogniser and microphone as the QML tests script them
// (`recognition`): not ready until a test says otherwise, as on Linux.
class RecognitionControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool microphoneOpen READ microphoneOpen)

public:
    RecognitionControl() { recognizer.available = false; }

    Q_INVOKABLE void setAvailable(bool available) { recognizer.available = available; }
    // The microphone hears a block whose level is `level`.
    Q_INVOKABLE void hear(double level)
    {
        microphone.send(QList<float>(tanviro::AudioCapture::blockFrames, float(level)));
    }
    // The recogniser's best transcript of the take so far.
    Q_INVOKABLE void transcribe(const QString &text)
    {
        Q_EMIT recognizer.partial(recognizer.lastTake(), text);
    }
    bool microphoneOpen() const { return microphone.running; }

    tanviro::testing::FakeRecognizer recognizer;
    tanviro::testing::FakeCapture microphone;
};

// Stylus strokes as the QML tests draw them (`pen`): a press, moves and a
// release at points of an item, as tablet events to its window.
class PenControl : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void tabletStroke(QQuickItem *item, const QVariantList &points)
    {
        if (!item || !item->window() || points.size() < 2)
            return;
        static QPointingDevice stylus(QStringLiteral("test stylus"), 4242, QInputDevice::DeviceType::Stylus,
                                      QPointingDevice::PointerType::Pen,
                                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                                      1, 3);
        for (qsizetype i = 0; i < points.size(); ++i) {
            const bool last = i + 1 == points.size();
            const QEvent::Type type = i == 0 ? QEvent::TabletPress
                                      : last ? QEvent::TabletRelease
                                             : QEvent::TabletMove;
            const QPointF scene = item->mapToScene(points.at(i).toPointF());
            const QPointF global = item->window()->mapToGlobal(scene);
            // The button that changed: the pen's tip at the press and the release only.
            const Qt::MouseButton changed = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
            QTabletEvent event(type, &stylus, scene, global, last ? 0 : 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                               changed, last ? Qt::NoButton : Qt::LeftButton);
            event.setTimestamp(++m_timestamp);
            QCoreApplication::sendEvent(item->window(), &event);
        }
    }

private:
    quint64 m_timestamp = 1000;
};

// The model and everything it stands on, made once for the whole run.
struct TestWorld
{
    QTemporaryDir dir;
    tanviro::InMemorySettingsStore settings;
    tanviro::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    tanviro::InMemorySessionVault vault;
    tanviro::testing::FakeService fake;
    tanviro::TanviroAPI api{fake.url()};
    tanviro::MachineGlossTranslator translator{QDir(dir.path()).filePath(QStringLiteral("mt.json"))};
    tanviro::AppModel model{tanviro::AppModel::Environment{tanviro::AppPaths::under(dir.path()), settings,
                                                           clock, vault, std::nullopt, &api, &translator,
                                                           QStringLiteral("test-host")}};
    FakeServiceControl control{fake, model, clock, dir.path()};
    tanviro::testing::FakeOpenIdServer openId;
    tanviro::testing::ScriptedBrowser browser;
    tanviro::SocialAuth socialAuth{browser.opener(), openId.config()};
    GoogleSignInControl google{openId, browser, socialAuth};
    StudyFixture study{model, clock};
    SpeechFixture speech{clock};
    tanviro::CardImageCache images;
    tanviro::PassivePanelController passivePanel{settings, clock, QTimeZone::utc(), &speech.tts(), &images};
    PassiveCardControl passiveCards{settings, passivePanel};
    RecognitionControl recognition;
    tanviro::KanjiStrokeStore strokes{fake.url(QString()), std::chrono::seconds(5)};
    PenControl pen;
    LayoutProbe layout;
    tanviro::QuitControl quit{model, nullptr};
};

class UiTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        qmlRegisterSingletonType<FrameWaiter>("Tanviro.Testing", 1, 0, "Frames",
                                              [](QQmlEngine *, QJSEngine *) { return new FrameWaiter; });
        qmlRegisterSingletonType<FileProbe>("Tanviro.Testing", 1, 0, "Files",
                                            [](QQmlEngine *, QJSEngine *) { return new FileProbe; });
        m_world = std::make_unique<TestWorld>();
        tanviro::AppModelForeign::setInstance(&m_world->model);
        tanviro::JapaneseTTSForeign::setInstance(&m_world->speech.tts());
        tanviro::SocialAuthForeign::setInstance(&m_world->socialAuth);
        tanviro::StudySessionHost::setEnvironment({.app = &m_world->model,
                                                   .speaker = &m_world->study,
                                                   .browser = m_world->study.opener(),
                                                   .images = &m_world->images,
                                                   .tts = &m_world->speech.tts(),
                                                   .recognizer = &m_world->recognition.recognizer,
                                                   .microphone = &m_world->recognition.microphone,
                                                   .strokes = &m_world->strokes});
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        connect(engine, &QQmlEngine::warnings, this, &UiTestSetup::keepStrayWarnings);
        // The test case is made after this, before its first test function.
        QTimer::singleShot(0, this, [this, engine] { watchTestFunctions(*engine); });
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_world->images.install(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("fakeService"), &m_world->control);
        engine->rootContext()->setContextProperty(QStringLiteral("testModel"), &m_world->model);
        engine->rootContext()->setContextProperty(QStringLiteral("googleSignIn"), &m_world->google);
        engine->rootContext()->setContextProperty(QStringLiteral("passivePanel"), &m_world->passivePanel);
        engine->rootContext()->setContextProperty(QStringLiteral("study"), &m_world->study);
        engine->rootContext()->setContextProperty(QStringLiteral("speech"), &m_world->speech);
        engine->rootContext()->setContextProperty(QStringLiteral("passiveCards"), &m_world->passiveCards);
        engine->rootContext()->setContextProperty(QStringLiteral("recognition"), &m_world->recognition);
        engine->rootContext()->setContextProperty(QStringLiteral("pen"), &m_world->pen);
        engine->rootContext()->setContextProperty(QStringLiteral("layoutProbe"), &m_world->layout);
        // The passive panel's window, made on the test's engine at the first
        // card and going with that engine.
        m_world->passivePanel.setPanelMaker([engine](tanviro::PassivePanelController &controller) {
            QQmlComponent component(
                engine, QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Screens/Passive/PassivePanelWindow.qml")));
            QObject *panel = component.createWithInitialProperties(
                {{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
            if (panel)
                panel->setParent(engine);
            else
                qWarning() << component.errorString();
            return panel;
        });
    }
    void cleanupTestCase() { m_world.reset(); }

public:
    // The warnings seen outside any test function that fail the run.
    QStringList strayErrors;

private:
    // A script that throws a TypeError or ReferenceError has stopped half
    // way: whatever it was to do (a binding, a handler) is not done. Any other
    // warning of our own QML is a fault to mend where it shows, not noise.
    // Qt Test forgets the check at the end of every test function and data
    // row, so it is armed again as each begins; the test case must be made
    // (and so wait for its window) before the check can watch it.
    void watchTestFunctions(QQmlEngine &engine)
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            auto *view = qobject_cast<QQuickView *>(window);
            QObject *test = view && view->engine() == &engine ? view->rootObject() : nullptr;
            QObject *results = test ? test->property("qtest_results").value<QObject *>() : nullptr;
            if (results && connect(results, SIGNAL(functionNameChanged()), this, SLOT(armWarningCheck())) &&
                connect(results, SIGNAL(dataTagChanged()), this, SLOT(armWarningCheck())))
                return;
        }
        strayErrors.append(
            QStringLiteral("a test case that runs before its window shows (no `when: windowShown`) "
                           "is not checked for warnings"));
    }

    // The log lines that fail the test function they come in.
    static QRegularExpression failingWarning()
    {
        return QRegularExpression(
            QStringLiteral("^(qrc:/qt/qml/Tanviro/|%1/)|\\b(TypeError|ReferenceError)\\b")
                .arg(QRegularExpression::escape(
                    QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR)).toString())));
    }

    // Outside a test function Qt Test fails nothing: the engine's own report
    // of the warning, which comes just before its log line, is kept instead.
    void keepStrayWarnings(const QList<QQmlError> &warnings)
    {
        if (QTest::currentTestFunction())
            return;
        static const QRegularExpression failing = failingWarning();
        for (const QQmlError &warning : warnings) {
            if (warning.toString().contains(failing))
                strayErrors.append(warning.toString());
        }
    }

private slots:
    void armWarningCheck() { QTest::failOnWarning(failingWarning()); }

private:
    std::unique_ptr<TestWorld> m_world;
};

// A QApplication, as in the application: the tray menu falls back to widgets.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    UiTestSetup setup;
    const int failed = quick_test_main_with_setup(argc, argv, "tanviro_ui", QUICK_TEST_SOURCE_DIR, &setup);
    for (const QString &error : std::as_const(setup.strayErrors))
        qCritical("FAIL!  : QML warning outside any test function: %s", qPrintable(error));
    return failed != 0 ? failed : setup.strayErrors.isEmpty() ? 0 : 1;
}

#include "ui_test_main.moc"
