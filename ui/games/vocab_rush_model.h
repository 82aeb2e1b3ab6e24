#pragma once

#include "games/game_session.h"
#include "games/vocab_rush_rules.h"

#include <QStringList>

#include <optional>

namespace tanviro {

// Vocabulary rush: one word at a time with four meanings and 4 s to pick.
// A right answer raises the combo and scores 100 + 20 × combo; a wrong one
// or a timeout breaks the combo and costs one of three lives. The word is
// spoken after every answer and the next round follows 0.9 s later; the
// game ends when the lives or the rounds run out. The best score is kept
// under "tanviro_game_rush_best". GUI thread only.
class VocabRushModel : public GameSession
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int score READ score NOTIFY scoreChanged)
    Q_PROPERTY(int combo READ combo NOTIFY scoreChanged)
    Q_PROPERTY(int lives READ lives NOTIFY scoreChanged)
    Q_PROPERTY(QString expression READ expression NOTIFY roundChanged)
    // The reading line: empty when the reading is empty or is the expression.
    Q_PROPERTY(QString readingLine READ readingLine NOTIFY roundChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY roundChanged)
    // One answer-row state name per option.
    Q_PROPERTY(QStringList rowStates READ rowStates NOTIFY pickedChanged)
    Q_PROPERTY(bool resolved READ resolved NOTIFY pickedChanged)
    Q_PROPERTY(double timeLeft READ timeLeft NOTIFY timeLeftChanged)
    Q_PROPERTY(QString timerColour READ timerColour NOTIFY timeLeftChanged)

public:
    static constexpr const char *bestKey = "tanviro_game_rush_best";
    static constexpr std::chrono::milliseconds pause{900};

    // On the installed screen environment.
    explicit VocabRushModel(QObject *parent = nullptr);
    // `app`, `clock` and `speaker` must outlive the model.
    VocabRushModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                   QObject *parent = nullptr);

    int score() const { return m_score; }
    int combo() const { return m_combo; }
    int lives() const { return m_lives; }
    QString expression() const;
    QString readingLine() const;
    const QStringList &options() const { return m_options; }
    QStringList rowStates() const;
    bool resolved() const { return m_picked.has_value(); }
    double timeLeft() const { return m_timeLeft; }
    QString timerColour() const;
    const QList<games::RushItem> &items() const { return m_items; }
    int index() const { return m_index; }
    // The open or resolved round; none when the game has no round there.
    const games::RushItem *current() const;

    // A tap on the option at that place (nothing once the round is settled).
    Q_INVOKABLE void pick(int index);
    // "Play again": the same source loaded again.
    Q_INVOKABLE void replay() { retry(); }
    // Settles the open round with that text, or as a timeout with none.
    void resolve(const std::optional<QString> &picked);

Q_SIGNALS:
    void scoreChanged();
    void roundChanged();
    void pickedChanged();
    void timeLeftChanged();

protected:
    QCoro::Task<void> fetchAndDeal(quint64 generation) override;
    bool inPlay() const override { return m_playing; }
    void tick() override;

private:
    QCoro::Task<void> nextAfterPause(quint64 generation);
    void startGame(QList<games::RushItem> items);
    void deal();
    void endGame();
    void setTimeLeft(double value);

    QList<games::RushItem> m_items;
    int m_index = 0;
    QStringList m_options;
    std::optional<QString> m_picked;
    double m_timeLeft = 100;
    int m_score = 0;
    int m_combo = 0;
    int m_lives = games::rushLives;
    bool m_playing = false;
};

} // namespace tanviro
