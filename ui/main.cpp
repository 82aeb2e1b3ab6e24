// Process entry: answers "--due-count" without a display; a second start
// hands its addresses to the running process; otherwise builds the
// application shell and shows the main window.
#include "entry/app_shell.h"
#include "passive/passive_snapshot.h"
#include "platform/desktop/single_instance.h"
#include "platform/files/app_paths.h"
#include "shell/due_count.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTextStream>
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
    tanviro::AppShell::configure();

    // A second start hands its addresses to the running process and ends.
    const QStringList urls = urlArguments(QCoreApplication::arguments());
    tanviro::SingleInstance instance(QDBusConnection::sessionBus());
    if (!instance.claim())
        return instance.forward(urls) ? 0 : 1;

    tanviro::AppShell shell(tanviro::AppPaths::standard());
    QObject::connect(&instance, &tanviro::SingleInstance::openRequested, &app,
                     [&shell](const QStringList &addresses) { shell.open(addresses); });
    QObject::connect(&instance, &tanviro::SingleInstance::activateRequested, &app,
                     [&shell] { shell.open({}); });
    if (!shell.start(urls))
        return 1;
    return app.exec();
}
