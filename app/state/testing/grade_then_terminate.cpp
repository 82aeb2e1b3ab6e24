// tanviro_grade_then_terminate DIR: the application state on the data folder
// DIR, signed out, quitting on signals as the application does. It grades one
// card and sends itself SIGTERM in the same turn of the event loop, before the
// grade has reached the files, and ends with the status the event loop gives.
#include "api/tanviro_api.h"
#include "platform/account/session_vault.h"
#include "platform/desktop/quit_on_signals.h"
#include "platform/files/app_paths.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

int main(int argc, char **argv)
{
    using namespace tanviro;
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QuitOnSignals quitOnSignals;
    InMemorySettingsStore settings;
    InMemorySessionVault sessionVault;
    TanviroAPI api(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1"))); // signed out: never reached
    AppModel model(AppModel::Environment{AppPaths::under(QString::fromLocal8Bit(argv[1])), settings,
                                         SystemClock::instance(), sessionVault, std::nullopt, &api, nullptr,
                                         QStringLiteral("test")});
    QTimer::singleShot(0, &model, [&model] {
        Card card;
        card.itemKey = QStringLiteral("vocab:1");
        card.expression = QStringLiteral("語");
        card.meaning = QStringLiteral("từ");
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(SystemClock::instance().now());
        model.recordReview(card, Rating::good);
        std::raise(SIGTERM);
    });
    return app.exec();
}
