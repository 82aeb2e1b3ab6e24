// tanviro-e2e-device: a second device for the end-to-end tests. The vault is
// one per process, so a device of its own needs a process of its own.
//
//   tanviro-e2e-device --api URL --data DIR --email E (--password P | --provider NAME) [--deck-first]
//
// Runs the application state on the data folder against the service, signs
// in (which sends the first push and applies its reply), loads its deck, and
// prints one JSON object: "signed_in", "auth_error", "sync_status", "states"
// (the reviewed cards of its vault, read before the deck loads), "deck" (the
// memory of each reviewed card of the deck, by item key) and "listed" (the
// item key of every card of the deck). With --deck-first the deck is loaded
// before the sign-in instead, as a window has it on screen when it syncs,
// and reported as that sync leaves it, without another load.

#include "api/tanviro_api.h"
#include "platform/account/session_vault.h"
#include "platform/files/app_paths.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "vault_states.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

using namespace tanviro;

// Lets the model's queued work (launch tasks, applied sync replies) run.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption apiOption(QStringLiteral("api"), QStringLiteral("The service URL."),
                                       QStringLiteral("URL"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("The data folder."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption emailOption(QStringLiteral("email"), QStringLiteral("The account."),
                                         QStringLiteral("E"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Its password."),
                                            QStringLiteral("P"));
    const QCommandLineOption providerOption(QStringLiteral("provider"), QStringLiteral("Its provider."),
                                            QStringLiteral("NAME"));
    const QCommandLineOption deckFirstOption(QStringLiteral("deck-first"),
                                             QStringLiteral("Load the deck before signing in."));
    parser.addOptions({apiOption, dataOption, emailOption, passwordOption, providerOption, deckFirstOption});
    parser.process(app);
    const QUrl apiBase(parser.value(apiOption), QUrl::StrictMode);
    if (!apiBase.isValid() || parser.value(dataOption).isEmpty() || parser.value(emailOption).isEmpty() ||
        parser.isSet(passwordOption) == parser.isSet(providerOption)) {
        std::fputs("usage: tanviro-e2e-device --api URL --data DIR --email E (--password P | --provider NAME)"
                   " [--deck-first]\n",
                   stderr);
        return 2;
    }

    InMemorySettingsStore settings;
    InMemorySessionVault sessionVault;
    TanviroAPI api(apiBase);
    AppModel model(AppModel::Environment{AppPaths::under(parser.value(dataOption)), settings,
                                         SystemClock::instance(), sessionVault, std::nullopt, &api, nullptr,
                                         QStringLiteral("second device")});
    settle(50);
    const bool deckFirst = parser.isSet(deckFirstOption);
    if (deckFirst) {
        auto loading = model.loadDeck();
        QCoro::waitFor(loading);
    }

    const QString email = parser.value(emailOption);
    auto signIn = parser.isSet(passwordOption)
                      ? model.login(email, parser.value(passwordOption))
                      : model.loginOAuth(parser.value(providerOption), email, std::nullopt,
                                         QStringLiteral("token-of-the-second-device"), std::nullopt);
    QCoro::waitFor(signIn);
    // The reply's card states and deletions reach the vault, the cache and the deck.
    auto applying = model.finishPendingWork();
    QCoro::waitFor(applying);
    settle(50);

    nlohmann::json report = {
        {"signed_in", model.isLoggedIn()},
        {"auth_error", model.authErrorText().toStdString()},
        {"sync_status", model.syncStatusText().toStdString()},
        {"states", e2e::statesToJson(e2e::reviewedVaultStates())},
    };

    if (!deckFirst) {
        auto loading = model.loadDeck();
        QCoro::waitFor(loading);
    }
    nlohmann::json deck = nlohmann::json::object();
    nlohmann::json listed = nlohmann::json::array();
    for (const Card &card : model.dueQueue().cards()) {
        if (card.memory.isReviewed())
            deck[card.itemKey.toStdString()] = card.memory.toJson();
        listed.push_back(card.itemKey.toStdString());
    }
    report["deck"] = deck;
    report["listed"] = listed;
    std::printf("%s\n", report.dump().c_str());
    return 0;
}
