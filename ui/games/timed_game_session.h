#pragma once

#include "games/game_session.h"

#include <QStringList>

#include <chrono>
#include <optional>

namespace tanviro {

// What the two timed games share: a round of four options against the
// round timer, settled by a pick or by the timer running out; the score and
// combo (a right answer scores 100 + 20 × the raised combo, a miss breaks
// it); speech after every answer; and the pause before what comes next.
// A settled round takes no more picks, and ticks after it change nothing.
class TimedGameSession : public GameSession
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a timed game's screen model")
    Q_PROPERTY(int score READ score NOTIFY scoreChanged)
    Q_PROPERTY(int combo READ combo NOTIFY scoreChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY roundChanged)
    // One answer-row state name per option.
    Q_PROPERTY(QStringList rowStates READ rowStates NOTIFY pickedChanged)
    Q_PROPERTY(bool resolved READ resolved NOTIFY pickedChanged)
    Q_PROPERTY(double timeLeft READ timeLeft NOTIFY timeLeftChanged)
    // "matcha", "ochre" or "accent".
    Q_PROPERTY(QString timerColour READ timerColour NOTIFY timeLeftChanged)

public:
    int score() const { return m_score; }
    int combo() const { return m_combo; }
    const QStringList &options() const { return m_options; }
    QStringList rowStates() const;
    bool resolved() const { return m_picked.has_value(); }
    double timeLeft() const { return m_timeLeft; }
    QString timerColour() const;

    // A tap on the option at that place (nothing once the round is settled).
    Q_INVOKABLE void pick(int index);
    // "Play again" / "Keep going": the same source loaded again.
    Q_INVOKABLE void replay() { retry(); }
    // Settles the open round with that text, or as a timeout with none.
    void resolve(const std::optional<QString> &picked);
    // The open (or settled) round's answer; none without a round.
    virtual std::optional<QString> answer() const = 0;

Q_SIGNALS:
    void scoreChanged();
    void roundChanged();
    void pickedChanged();
    void timeLeftChanged();

protected:
    // `tickStep`: the share of the round, in percent, that one tick takes.
    TimedGameSession(QString bestKey, double tickStep, std::chrono::milliseconds pause, QObject *parent);
    TimedGameSession(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                     QString bestKey, double tickStep, std::chrono::milliseconds pause, QObject *parent);

    // A new game: score and combo back to 0, in play.
    void startPlay();
    // Opens a round on these options with a full timer.
    void openRound(QStringList options);
    // The game is over (or never started): the end panel.
    void endPlay();

    bool inPlay() const override { return m_inPlay; }
    void tick() override;

    // What is said once the round is settled.
    virtual QString spokenText() const = 0;
    // A right answer, after the combo and the score rose; a miss, after the combo broke.
    virtual void onRight() {}
    virtual void onMiss() {}
    // The pause after an answer has ended in the same game.
    virtual void afterPause() = 0;

private:
    QCoro::Task<void> nextAfterPause(quint64 generation);
    void setTimeLeft(double value);

    double m_tickStep;
    std::chrono::milliseconds m_pause;
    QStringList m_options;
    std::optional<QString> m_picked; // the empty text after a timeout
    double m_timeLeft = 100;
    int m_score = 0;
    int m_combo = 0;
    bool m_inPlay = false;
};

} // namespace tanviro
