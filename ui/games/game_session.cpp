/*
 * Runs the life of a game screen around the rules of a particular game: loading, ticking, pausing,
 * speaking, the best score and the panel shown. Loading and leaving both raise m_generation, and
 * work that finishes later compares the number it started with, so a stale load, tick or pause has
 * no effect. A subclass supplies the content through beginLoad() and fetchAndDeal(), and the panel
 * is worked out again from the state around each load.
 */
#include "games/game_session.h"

#include "games/game_ticker.h"

#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"

#include <QPointer>

namespace tanviro {

// The screen environment must already hold an app and a speaker, since both are dereferenced here.
GameSession::GameSession(QString bestKey, QObject *parent)
    : GameSession(*StudySessionHost::screenEnvironment().app, StudySessionHost::screenClock(),
                  *StudySessionHost::screenEnvironment().speaker, QRandomGenerator::securelySeeded(),
                  std::move(bestKey), parent)
{}

GameSession::GameSession(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                         QString bestKey, QObject *parent)
    : QObject(parent), m_app(app), m_clock(clock), m_speaker(speaker), m_random(random),
      m_ticker(makeTicker(clock)), m_bestKey(std::move(bestKey))
{}

// Leaving calls the speaker, so it has to outlive the session.
GameSession::~GameSession()
{
    leave();
}

void GameSession::appear()
{
    if (!m_bestKey.isEmpty()) {
        const qint64 stored = m_app.defaults().integer(m_bestKey).value_or(0);
        // Clamped while still 64 bits wide: a stored -5 reads as 0, and a value too large for an
        // int becomes the largest int instead of wrapping.
        const int best = static_cast<int>(std::clamp<qint64>(stored, 0, std::numeric_limits<int>::max()));
        if (best != m_best) {
            m_best = best;
            Q_EMIT bestChanged();
        }
    }
    startLoad();
}

void GameSession::leave()
{
    ++m_generation;
    stopTicker();
    m_speaker.stop();
}

// The new ticker is not started, even if the old one was running; that takes another
// startTicker().
void GameSession::setTicker(std::unique_ptr<GameTicker> ticker)
{
    if (m_ticker)
        m_ticker->stop();
    m_ticker = std::move(ticker);
}

bool GameSession::ticking() const
{
    return m_ticker && m_ticker->running();
}

void GameSession::startTicker()
{
    if (!m_ticker)
        return;
    // The number is captured by value, so a tick that still arrives after a newer load or after
    // leaving is dropped.
    const quint64 generation = m_generation;
    m_ticker->start([this, generation] {
        if (isCurrent(generation))
            tick();
    });
}

void GameSession::stopTicker()
{
    if (m_ticker)
        m_ticker->stop();
}

// Lessons count from 1, as 0 stands for no lesson. Picking the current lesson again sends no
// change signal but still reloads.
void GameSession::pickLesson(int lessonNo)
{
    if (lessonNo < 1)
        return;
    if (m_lessonNo != lessonNo) {
        m_lessonNo = lessonNo;
        Q_EMIT lessonNoChanged();
    }
    startLoad();
}

void GameSession::clearLesson()
{
    if (m_lessonNo != 0) {
        m_lessonNo = 0;
        Q_EMIT lessonNoChanged();
    }
    startLoad();
}

void GameSession::retry()
{
    startLoad();
}

void GameSession::startLoad()
{
    // The coroutine starts at once and runs on after the task object is dropped, so load() has to
    // guard itself against the session's deletion.
    [[maybe_unused]] auto task = load();
}

QCoro::Task<void> GameSession::load()
{
    QPointer<GameSession> self(this);
    const quint64 generation = ++m_generation;
    stopTicker();
    setLoading(true);
    setErrorText(QString());
    beginLoad();
    refreshPanel();
    auto fetching = fetchAndDeal(generation);
    co_await fetching;
    // `self` is tested first because isCurrent() reads a member. A stale load leaves the loading
    // flag alone: it may belong to a newer load by now.
    if (!self || !isCurrent(generation))
        co_return;
    setLoading(false);
    refreshPanel();
}

QCoro::Task<bool> GameSession::pauseWithin(quint64 generation, std::chrono::milliseconds duration)
{
    QPointer<GameSession> self(this);
    auto waiting = m_clock.sleep(duration, this);
    co_await waiting;
    // False also covers a session deleted during the pause, so the caller must then return without
    // touching its members.
    co_return self &&isCurrent(generation);
}

void GameSession::speak(const QString &text)
{
    m_speaker.speak(text, speechRate);
}

void GameSession::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

// An equal score is not written again. A better one is stored right away, so it is kept even if
// the player leaves mid-game.
void GameSession::offerScore(int score)
{
    if (m_bestKey.isEmpty() || score <= m_best)
        return;
    m_best = score;
    m_app.defaults().setInteger(m_bestKey, score);
    Q_EMIT bestChanged();
}

void GameSession::refreshPanel()
{
    // The order matters: loading hides an old error, and an error wins over play. Finished is what
    // remains, so a load that ends with neither a text nor a game in play shows as finished.
    const Panel panel = m_loading ? Loading : !m_errorText.isEmpty() ? Failed : inPlay() ? Playing : Finished;
    if (m_panel == panel)
        return;
    m_panel = panel;
    Q_EMIT panelChanged();
}

void GameSession::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

} // namespace tanviro
