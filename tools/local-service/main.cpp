// tanviro-local-service: the local stand-in for the Tanviro service.
//
//   tanviro-local-service --db FILE [--content DIR] [--strokes DIR] [--port N]
//
// Prints its base URL ("http://127.0.0.1:<port>/api/v1") as the first line on
// stdout, one-time codes on stderr, and ends cleanly (database closed, exit
// status 0) on SIGTERM or SIGINT.

#include "local_service.h"
#include "platform/desktop/quit_on_signals.h"
#include "platform/time/clock.h"
#include "store/content_store.h"
#include "store/service_db.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "tanviro-local-service: %s\n", message.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tanviro-local-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local stand-in for the Tanviro service."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("The database file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption contentOption(QStringLiteral("content"),
                                           QStringLiteral("The sample content folder."),
                                           QStringLiteral("DIR"), QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR));
    const QCommandLineOption strokesOption(
        QStringLiteral("strokes"), QStringLiteral("The folder holding the stroke-data npm packages."),
        QStringLiteral("DIR"), QStringLiteral("/usr/local/share/tanviro-strokes/node_modules"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port (0: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({dbOption, contentOption, strokesOption, portOption});
    parser.process(app);

    if (!parser.isSet(dbOption) || parser.value(dbOption).isEmpty())
        return fail(QStringLiteral("--db FILE is required"));
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535)
        return fail(QStringLiteral("--port needs a number from 0 to 65535"));
    // Room for a few thousand connections where the hard limit allows it; the
    // service caps its connections below whatever limit is in force.
    tanviro::service::raiseDescriptorLimit(4096);
    const tanviro::QuitOnSignals quitOnSignals;
    if (!quitOnSignals.installed())
        return fail(QStringLiteral("cannot install the signal handlers"));

    std::unique_ptr<tanviro::service::LocalService> service;
    try {
        service = std::make_unique<tanviro::service::LocalService>(
            tanviro::service::LocalServiceOptions{parser.value(dbOption), parser.value(contentOption),
                                                  parser.value(strokesOption)},
            tanviro::SystemClock::instance());
    } catch (const std::exception &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    if (service->start(static_cast<quint16>(port)) == 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));

    std::printf("%s\n", service->baseUrl().toString().toUtf8().constData());
    std::fflush(stdout);

    const int status = app.exec();
    service.reset(); // closes the database
    return status;
}
