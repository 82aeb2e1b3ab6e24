// Process entry: answers "--due-count" without a display; otherwise creates
// the application, the one settings store and the application state (with
// the session restored before the first frame), the passive notifications,
// then loads the main window.
#include "bridge/bridge_calls.h"
#include "passive/passive_notifier.h"
#include "passive/passive_snapshot.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/dbus_notification_center.h"
#include "platform/session_vault.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "platform/wall_alarm.h"
#include "shell/app_model_qml.h"
#include "shell/due_count.h"
#include "state/app_model.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

#include <cstring>

Q_IMPORT_QML_PLUGIN(TanviroPlugin)
Q_IMPORT_QML_PLUGIN(Tanviro_DesignPlugin)

namespace {

// The addresses on the command line ("tanviro tanviro://rapid").
QStringList urlArguments(const QStringList &arguments)
{
    QStringList urls;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).contains(QLatin1String("://")))
            urls.append(arguments.at(i));
    }
    return urls;
}

// The window that was active last, else the first one.
QQuickWindow *frontWindow(QQmlApplicationEngine &engine)
{
    QQuickWindow *front = nullptr;
    for (QObject *object : engine.rootObjects()) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (window && (!front || window->isActive()))
            front = window;
    }
    return front;
}

bool hasArgument(int argc, char *argv[], const char *name)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (hasArgument(argc, argv, "--due-count")) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tanviro"));
        const auto cards = tanviro::PassiveSnapshot::in(tanviro::AppPaths::standard()).read();
        QTextStream(stdout) << tanviro::dueCountText(cards.size()) << '\n';
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tanviro"));
    QApplication::setApplicationName(QStringLiteral("tanviro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tanviro"));
    QApplication::setDesktopFileName(QStringLiteral("com.kestrio.tanviro"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // A second start hands its addresses to the running process and ends.
    const QStringList urls = urlArguments(QCoreApplication::arguments());
    tanviro::SingleInstance instance(QDBusConnection::sessionBus());
    if (!instance.claim())
        return instance.forward(urls) ? 0 : 1;

    const tanviro::AppPaths paths = tanviro::AppPaths::standard();
    // One settings store for the whole process: every user of the settings
    // file shares it, so no writer erases another's keys.
    tanviro::JsonFileSettingsStore settings(paths.settingsFile());
    tanviro::SecretServiceSessionVault sessionVault;
    // The saved session is read before the window exists, so the first frame
    // already shows the signed-in learner.
    auto restoring = sessionVault.load();
    std::optional<tanviro::UserDTO> restored = QCoro::waitFor(restoring);
    tanviro::AppModel model(tanviro::AppModel::Environment{paths, settings, tanviro::SystemClock::instance(),
                                                           sessionVault, std::move(restored), nullptr,
                                                           nullptr, QString()});
    tanviro::AppModelForeign::setInstance(&model);

    // Passive cards as desktop notifications; their grade buttons record reviews.
    tanviro::RealtimeAlarm alarm;
    tanviro::DBusNotificationCenter notifications(QDBusConnection::sessionBus(),
                                                  tanviro::DBusNotificationCenter::planFileIn(paths), alarm);
    const tanviro::PassiveSnapshot snapshot = tanviro::PassiveSnapshot::in(paths);
    tanviro::PassiveNotifier notifier(notifications, snapshot, tanviro::SystemClock::instance(),
                                      QTimeZone::systemTimeZone(), tanviro::BridgeCalls::live());
    notifier.onRate = [&model](const QString &itemKey, tanviro::Rating rating) {
        model.recordNotificationGrade(itemKey, rating);
    };

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Main.qml")));

    auto open = [&engine](const QStringList &addresses) {
        QQuickWindow *window = frontWindow(engine);
        if (!window)
            return;
        for (const QString &address : addresses)
            QMetaObject::invokeMethod(window, "openUrl", Q_ARG(QString, address));
        window->show();
        window->raise();
        window->requestActivate();
    };
    QObject::connect(&instance, &tanviro::SingleInstance::openRequested, &app, open);
    QObject::connect(&instance, &tanviro::SingleInstance::activateRequested, &app, [open] { open({}); });
    open(urls);
    return app.exec();
}
