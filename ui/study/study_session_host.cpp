/*
 * Keeps one process-wide set of service pointers and builds each study session on it. The
 * constructor used from QML resolves those pointers, with fallbacks for the clock and bridge, and
 * delegates to the constructor that takes them explicitly. That one creates the store, puts the
 * screen model over it, and connects application signals straight to whichever of the two handles
 * them. Tapped notifications instead pass through a lookup in the due queue before they restart
 * the store.
 */
#include "study/study_session_host.h"

#include "passive/passive_notices.h"
#include "state/app_model.h"
#include "stores/study_store.h"
#include "study/card_speaker.h"
#include "study/dealt_deck.h"
#include "study/study_screen_model.h"

namespace tanviro {

namespace {

StudySessionHost::Environment g_environment;

} // namespace

void StudySessionHost::setEnvironment(const Environment &environment)
{
    g_environment = environment;
}

// The reference is to the shared variable itself, so a caller that keeps it sees the values of any
// later setEnvironment.
const StudySessionHost::Environment &StudySessionHost::environment()
{
    return g_environment;
}

const StudySessionHost::Environment &StudySessionHost::screenEnvironment()
{
    Q_ASSERT_X(g_environment.app && g_environment.speaker, "StudySessionHost",
               "the screen environment is installed before a window is made");
    return g_environment;
}

Clock &StudySessionHost::screenClock()
{
    // An installed clock is enough by itself; the application is needed only for the fallback.
    if (g_environment.clock)
        return *g_environment.clock;
    Q_ASSERT_X(g_environment.app, "StudySessionHost",
               "the screen environment is installed before a window is made");
    return g_environment.app->clock();
}

CardImageCache &StudySessionHost::screenImages()
{
    Q_ASSERT_X(g_environment.images, "StudySessionHost",
               "the screen environment is installed with a card image cache before a window is made");
    return *g_environment.images;
}

// Pointers are resolved once, here: installing another environment later does not rebind an
// existing host.
StudySessionHost::StudySessionHost(QObject *parent)
    : StudySessionHost(*screenEnvironment().app, *g_environment.speaker, screenClock(),
                       g_environment.bridge ? *g_environment.bridge : BridgeCalls::live(), parent)
{}

StudySessionHost::StudySessionHost(AppModel &app, CardSpeaker &speaker, Clock &clock, BridgeCalls &bridge,
                                   QObject *parent)
    : QObject(parent), m_app(app), m_store(std::make_unique<StudyStore>(clock, bridge)),
      m_screen(std::make_unique<StudyScreenModel>(*m_store, app, speaker, clock))
{
    // The window's navigator selects Study for the same notification.
    connect(&PassiveNotices::instance(), &PassiveNotices::cardTapped, this,
            &StudySessionHost::studyTappedCard);
    connect(&app, &AppModel::selectedLevelChanged, m_screen.get(), &StudyScreenModel::followLevel);
    // A change that leaves someone logged in does not end the session here.
    connect(&app, &AppModel::userChanged, this, [this] {
        if (!m_app.isLoggedIn())
            m_screen->endSession();
    });
    connect(&app, &AppModel::progressResetBegun, m_screen.get(), &StudyScreenModel::endForReset);
    connect(&app, &AppModel::progressResetClearing, m_screen.get(), &StudyScreenModel::endForReset);
    connect(&app, &AppModel::progressResetLoaded, m_screen.get(), &StudyScreenModel::resumeAfterReset);
    connect(&app, &AppModel::cardMemoriesSynced, m_store.get(), &StudyStore::takeMemories);
}

void StudySessionHost::studyTappedCard(const QString &itemKey)
{
    const QList<Card> &deck = m_app.dueQueue().cards();
    // Only the due queue is searched, so a tapped card that is no longer in it changes nothing.
    const auto card = std::find_if(deck.cbegin(), deck.cend(),
                                   [&itemKey](const Card &each) { return each.itemKey == itemKey; });
    if (card != deck.cend())
        m_store->start(study::withVaultMemory(m_app, {*card}), StudyStore::Mode::flashcard);
}

// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only forward-declares.
StudySessionHost::~StudySessionHost() = default;

} // namespace tanviro
