#include "app_shell.h"

#include "auth/social_auth_qml.h"
#include "platform/time/clock.h"
#include "platform/time/continuous_clock.h"
#include "shell/app_model_qml.h"
#include "shell/japanese_tts_qml.h"
#include "study/study_session_host.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimeZone>

namespace tanviro {

namespace {

// The saved session, read before the model exists so that the first frame
// already shows the signed-in learner.
std::optional<UserDTO> restoredUser(SessionVault &vault)
{
    auto loading = vault.load();
    return QCoro::waitFor(loading);
}

} // namespace

void AppShell::configure()
{
    QApplication::setOrganizationName(QStringLiteral("tanviro"));
    QApplication::setApplicationName(QStringLiteral("tanviro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tanviro"));
    QApplication::setDesktopFileName(QStringLiteral("com.kestrio.tanviro"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

AppShell::AppShell(const AppPaths &paths)
    : m_paths(paths), m_settings(paths.settingsFile(), &m_fileProblems),
      m_model(AppModel::Environment{paths, m_settings, SystemClock::instance(), m_sessionVault,
                                    restoredUser(m_sessionVault), nullptr, nullptr, QString(),
                                    &m_fileProblems}),
      m_quit(m_model, [this]() -> QObject * { return m_windows.bringForward(); }),
      m_socialAuth([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_speech(AppModel::apiBase(), paths, SystemClock::instance()), m_cardSpeaker(m_speech.tts()),
      m_notifications(QDBusConnection::sessionBus(), DBusNotificationCenter::planFileIn(paths), m_alarm),
      m_snapshot(PassiveSnapshot::in(paths)), m_notifier(m_notifications, m_snapshot, SystemClock::instance(),
                                                         QTimeZone::systemTimeZone(), m_model.vaultCalls()),
      m_passive(m_settings, ContinuousClock::instance(), QTimeZone::systemTimeZone(), &m_speech.tts(),
                &m_images),
      m_windows(m_engine)
{
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_images.install(m_engine);
    AppModelForeign::setInstance(&m_model);
    JapaneseTTSForeign::setInstance(&m_speech.tts());
    SocialAuthForeign::setInstance(&m_socialAuth);
    StudySessionHost::setEnvironment({&m_model, &m_cardSpeaker, nullptr, &m_model.vaultCalls(),
                                      [](const QUrl &url) { return QDesktopServices::openUrl(url); },
                                      &m_images, &m_notifier, &m_speech.tts(), &m_speech.recognizer(),
                                      &m_speech.microphone(), &m_speech.strokes()});
    // Qt.quit() and Qt.exit() end the application as the tray's and the
    // window's Quit and the last window's close do: through the one place
    // that checks what is saved first.
    QObject::connect(&m_engine, &QQmlEngine::quit, &m_quit, &QuitControl::requestQuit);
    QObject::connect(&m_engine, &QQmlEngine::exit, &m_quit, &QuitControl::requestQuit);
    m_windows.setLastCloseGuard(
        [this] { return !QGuiApplication::quitOnLastWindowClosed() || m_quit.lastCloseMayQuit(); });
    // Grades given on a passive-card notification are recorded as reviews.
    m_notifier.onRate = [this](const QString &itemKey, Rating rating) {
        m_model.recordNotificationGrade(itemKey, rating);
    };
}

// The tray and the windows, declared last, go before the model they show.
AppShell::~AppShell() = default;

bool AppShell::start(const QStringList &urls)
{
    QQmlComponent trayComponent(&m_engine,
                                QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Flow/MenuBarControls.qml")));
    m_tray.reset(trayComponent.createWithInitialProperties(
        {{QStringLiteral("passive"), QVariant::fromValue(&m_passive)}}));
    if (m_tray) {
        QObject::connect(m_tray.get(), SIGNAL(openRequested()), &m_windows, SLOT(bringForward()));
    } else {
        for (const QQmlError &error : trayComponent.errors())
            qWarning() << error.toString();
    }
    // With a tray the application runs on when its windows are closed.
    QApplication::setQuitOnLastWindowClosed(!m_tray || !m_tray->property("available").toBool());
    // Without one, a floating passive card (a visible window of its own) must
    // not keep the application alive: it goes, and the application quits as
    // after any last window, unless a window is shown again at once.
    QObject::connect(&m_windows, &MainWindows::lastClosed, &m_passive, [this] {
        if (!QGuiApplication::quitOnLastWindowClosed())
            return;
        m_passive.dismiss();
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
    });

    if (!m_windows.open())
        return false;
    m_passive.setPanelMaker(
        [this](PassivePanelController &controller) { return makePassivePanel(controller); });
    m_passive.start(m_model);
    open(urls);
    return true;
}

QObject *AppShell::makePassivePanel(PassivePanelController &controller)
{
    QQmlComponent component(
        &m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Screens/Passive/PassivePanelWindow.qml")));
    m_passivePanel.reset(component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(&controller)}}));
    if (!m_passivePanel) {
        for (const QQmlError &error : component.errors())
            qWarning() << error.toString();
    }
    return m_passivePanel.get();
}

void AppShell::open(const QStringList &urls)
{
    QQuickWindow *window = m_windows.bringForward();
    if (!window)
        return;
    for (const QString &address : urls)
        QMetaObject::invokeMethod(window, "openUrl", Q_ARG(QString, address));
}

} // namespace tanviro
