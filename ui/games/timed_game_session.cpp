/*
 * Runs the life of a timed round. openRound clears the pick, refills the timer and starts the
 * ticker; a tap through pick or the last tick then ends in resolve, which settles the round,
 * scores it and starts the pause that leads to afterPause in the subclass. Whether m_picked holds
 * a value is what separates a settled round from an open one, and m_inPlay shuts out picks and
 * ticks outside a game.
 */
#include "games/timed_game_session.h"

#include "games/timed_game_rules.h"
#include "text/search_text.h"

#include <QPointer>

namespace tanviro {

TimedGameSession::TimedGameSession(QString bestKey, double tickStep, std::chrono::milliseconds pause,
                                   QObject *parent)
    : GameSession(std::move(bestKey), parent), m_tickStep(tickStep), m_pause(pause)
{}

TimedGameSession::TimedGameSession(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                                   QString bestKey, double tickStep, std::chrono::milliseconds pause,
                                   QObject *parent)
    : GameSession(app, clock, speaker, random, std::move(bestKey), parent), m_tickStep(tickStep),
      m_pause(pause)
{}

QStringList TimedGameSession::rowStates() const
{
    QStringList states;
    const std::optional<QString> right = answer();
    for (const QString &option : m_options) {
        states.append(study::quizRowStateName(right ? games::answerRowState(m_picked, option, *right)
                                                    : study::QuizRowState::neutral));
    }
    return states;
}

QString TimedGameSession::timerColour() const
{
    return games::timerColour(m_timeLeft);
}

void TimedGameSession::pick(int index)
{
    if (index >= 0 && index < m_options.size())
        resolve(m_options.at(index));
}

void TimedGameSession::resolve(const std::optional<QString> &picked)
{
    const std::optional<QString> right = answer();
    if (m_picked || !m_inPlay || !right)
        return;
    // Stored before the calls below, so a second resolve returns early. A timeout becomes the
    // empty text, not nullopt, because nullopt means the round is still open.
    m_picked = picked.value_or(QString());
    stopTicker();
    speak(spokenText());
    // Tests the argument, not m_picked: a timeout has to count as a miss whatever the answer's
    // text is.
    if (picked && sameText(*picked, *right)) {
        // Raised before scoring, so the first right answer earns 120, not 100.
        ++m_combo;
        m_score += games::comboPoints(m_combo);
        onRight();
        offerScore(m_score);
    } else {
        m_combo = 0;
        onMiss();
    }
    Q_EMIT pickedChanged();
    Q_EMIT scoreChanged();
    // The coroutine runs on after the task object is dropped; the generation ties it to the game
    // that started it.
    [[maybe_unused]] auto task = nextAfterPause(generation());
}

void TimedGameSession::tick()
{
    if (m_picked || !m_inPlay)
        return;
    setTimeLeft(m_timeLeft - m_tickStep);
    if (m_timeLeft <= 0)
        resolve(std::nullopt);
}

void TimedGameSession::startPlay()
{
    m_score = 0;
    m_combo = 0;
    m_inPlay = true;
    Q_EMIT scoreChanged();
}

void TimedGameSession::openRound(QStringList options)
{
    m_options = std::move(options);
    // Cleared before the signals, so a view that reads rowStates or resolved in response sees an
    // open round.
    m_picked.reset();
    setTimeLeft(100);
    Q_EMIT roundChanged();
    Q_EMIT pickedChanged();
    refreshPanel();
    startTicker();
}

void TimedGameSession::endPlay()
{
    stopTicker();
    m_inPlay = false;
    Q_EMIT roundChanged();
    refreshPanel();
}

QCoro::Task<void> TimedGameSession::nextAfterPause(quint64 generation)
{
    QPointer<TimedGameSession> self(this);
    auto waiting = pauseWithin(generation, m_pause);
    const bool current = co_await waiting;
    // The object may be gone after the wait, so self is tested before a member is called.
    if (self && current)
        afterPause();
}

void TimedGameSession::setTimeLeft(double value)
{
    if (m_timeLeft == value)
        return;
    m_timeLeft = value;
    Q_EMIT timeLeftChanged();
}

} // namespace tanviro
