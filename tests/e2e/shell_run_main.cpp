// tanviro-e2e-shell: the application, built as main.cpp builds it, driven
// through a list of steps with real key and mouse events.
//
//   tanviro-e2e-shell --steps STEP[,STEP...] --email E --password P [--display-name N] --artifacts DIR
//                     [--relay]
//
// With --relay the application reaches the service (TANVIRO_API_BASE)
// through a relay that steps can tell to hold one call.
// Prints each step as it ends; exits 0 when every step passed, else 1 with
// what failed on stderr and the window as it was in DIR/e2e-failure-<step>.png.
#include "entry/app_shell.h"
#include "holding_relay.h"
#include "platform/files/app_paths.h"
#include "shell_driver.h"
#include "shell_steps.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(TanviroPlugin)
Q_IMPORT_QML_PLUGIN(Tanviro_DesignPlugin)

using namespace tanviro;

namespace {

// Takes the steps in order; 0 when all passed.
int runSteps(e2e::ShellDriver &driver, const e2e::Learner &learner, const QStringList &steps)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const QString &entry : steps) {
        const QString stepName = entry.section(QLatin1Char(':'), 0, 0);
        const QString argument = entry.section(QLatin1Char(':'), 1);
        const auto step = e2e::shellSteps().find(stepName);
        if (step == e2e::shellSteps().end()) {
            err << "no step named " << stepName << '\n';
            return 1;
        }
        try {
            step->second(driver, learner, argument);
        } catch (const e2e::StepFailure &failure) {
            driver.saveFailureShot(QStringLiteral("e2e-failure-%1.png").arg(stepName));
            err << "step " << entry << ": " << failure.what() << '\n';
            return 1;
        }
        out << "step " << entry << ": done" << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppShell::configure();

    QCommandLineParser parser;
    const QCommandLineOption steps(QStringLiteral("steps"), QStringLiteral("The steps, comma-separated."),
                                   QStringLiteral("LIST"));
    const QCommandLineOption email(QStringLiteral("email"), QStringLiteral("The learner's e-mail."),
                                   QStringLiteral("E"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("The password."),
                                      QStringLiteral("P"));
    // Not "--name": the application object takes that (and its value) as the
    // X11 resource name before the parser sees it.
    const QCommandLineOption name(QStringLiteral("display-name"), QStringLiteral("The display name."),
                                  QStringLiteral("N"), QStringLiteral("Nguyễn Văn An"));
    const QCommandLineOption artifacts(QStringLiteral("artifacts"), QStringLiteral("Where screenshots go."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption relayed(
        QStringLiteral("relay"), QStringLiteral("Reach the service through a relay that can hold a call."));
    parser.addOptions({steps, email, password, name, artifacts, relayed});
    parser.process(app);

    // Made before the shell, which reads the service's address as it starts.
    std::unique_ptr<e2e::HoldingRelay> relay;
    if (parser.isSet(relayed)) {
        relay = std::make_unique<e2e::HoldingRelay>(
            QUrl(QString::fromUtf8(qgetenv("TANVIRO_API_BASE")), QUrl::StrictMode));
        qputenv("TANVIRO_API_BASE", relay->baseUrl().toString().toUtf8());
    }

    QTextStream err(stderr);
    const e2e::Learner learner{parser.value(name), parser.value(email), parser.value(password)};
    AppShell shell(AppPaths::standard());
    if (!shell.start({})) {
        err << "the main window could not be made\n";
        return 1;
    }
    e2e::ShellDriver driver(shell, parser.value(artifacts));
    driver.setRelay(relay.get());
    // The steps run inside the event loop, as the learner's clicks do.
    int status = 1;
    QTimer::singleShot(0, &app, [&] {
        status = runSteps(driver, learner, parser.value(steps).split(QLatin1Char(','), Qt::SkipEmptyParts));
        QCoreApplication::exit(status);
    });
    QApplication::exec();
    return status;
}
