// Process entry: answers "--due-count" without a display; a second start
// hands its addresses to the running process; otherwise builds the
// application shell and shows the main window. With "--quit-after-first-frame"
// the process ends once the main window has drawn its first frame (status 0,
// with the time it took and the service address on stderr), or with status 1
// when no frame comes within a minute: the check that the application starts.
#include "api/tanviro_api.h"
#include "entry/app_shell.h"
#include "entry/display_loss.h"
#include "passive/passive_snapshot.h"
#include "platform/desktop/quit_on_signals.h"
#include "platform/desktop/single_instance.h"
#include "platform/files/app_paths.h"
#include "shell/due_count.h"

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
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

bool hasArgument(int argc, char *argv[], const char *name)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

// Ends the application when `window` has drawn its first frame, or with
// status 1 when it has drawn none after a minute.
void quitAfterFirstFrame(QQuickWindow *window, const QElapsedTimer &sinceStart, const QUrl &service)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [&sinceStart, service] {
            QTextStream(stderr) << "tanviro: the main window drew its first frame after "
                                << sinceStart.elapsed() << " ms (service " << service.toString() << ")\n";
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    QTimer::singleShot(std::chrono::minutes(1), qApp, [] {
        QTextStream(stderr) << "tanviro: the main window drew no frame within a minute\n";
        QCoreApplication::exit(1);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (hasArgument(argc, argv, "--due-count")) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tanviro"));
        const auto cards = tanviro::PassiveSnapshot::in(tanviro::AppPaths::standard()).read();
        QTextStream(stdout) << tanviro::dueCountText(cards.size()) << '\n';
        return 0;
    }

    QApplication app(argc, argv);
    tanviro::AppShell::configure();

    // A second start hands its addresses to the running process and ends.
    const QStringList urls = urlArguments(QCoreApplication::arguments());
    const bool checkStart = hasArgument(argc, argv, "--quit-after-first-frame");
    tanviro::SingleInstance instance(QDBusConnection::sessionBus());
    if (!instance.claim()) {
        if (checkStart) {
            QTextStream(stderr) << "tanviro: another Tanviro runs on this desktop; no window was drawn\n";
            return 1;
        }
        return instance.forward(urls) ? 0 : 1;
    }

    tanviro::AppShell shell(tanviro::AppPaths::standard());
    QObject::connect(&instance, &tanviro::SingleInstance::openRequested, &app,
                     [&shell](const QStringList &addresses) { shell.open(addresses); });
    QObject::connect(&instance, &tanviro::SingleInstance::activateRequested, &app,
                     [&shell] { shell.open({}); });
    if (!shell.start(urls))
        return 1;
    if (checkStart)
        quitAfterFirstFrame(shell.frontWindow(), sinceStart, shell.model().api().base());
    // A log-out or shut-down (SIGTERM) quits as closing the window does,
    // waiting for the grades still on their way to the files. Installed for
    // the main loop only: a quit during the start's own waits would cut them.
    const tanviro::QuitOnSignals quitOnSignals;
    // The X server going away ends the application once, with status 1.
    const tanviro::EndOnDisplayLoss endOnDisplayLoss;
    return app.exec();
}
