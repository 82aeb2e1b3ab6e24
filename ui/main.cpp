// Process entry: creates the GUI application, the one settings store and the
// application state (with the session restored before the first frame), then
// loads the main window.
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/session_vault.h"
#include "platform/settings_store.h"
#include "state/app_model.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TanviroPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("tanviro"));
    QGuiApplication::setApplicationName(QStringLiteral("tanviro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tanviro"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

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

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Main.qml")));
    return app.exec();
}
