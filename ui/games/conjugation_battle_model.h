#pragma once

#include "games/conjugation_battle_rules.h"
#include "games/timed_game_session.h"

namespace tanviro {

// Conjugation battle: one verb at a time, one of ten forms to produce and
// four candidates, 7 s to pick. A right answer hurts the boss (25, or 38
// from the third in a row), raises the combo and scores 100 + 20 × combo; a
// wrong one or a timeout costs the player 20 hit points and the combo. The
// verb is spoken after every answer and the next one follows 1 s later; the
// battle ends when the boss or the player reaches 0, or when no verb can be
// asked. The verbs are conjugated once a load; a failed search ends the
// battle without a text. The best score is kept under
// "tanviro_game_battle_best". GUI thread only.
class ConjugationBattleModel : public TimedGameSession
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int playerHp READ playerHp NOTIFY scoreChanged)
    Q_PROPERTY(int bossHp READ bossHp NOTIFY scoreChanged)
    Q_PROPERTY(bool victory READ victory NOTIFY scoreChanged)
    Q_PROPERTY(QString expression READ expression NOTIFY roundChanged)
    // The reading line: empty when the reading is empty or is the expression.
    Q_PROPERTY(QString readingLine READ readingLine NOTIFY roundChanged)
    Q_PROPERTY(QString meaning READ meaning NOTIFY roundChanged)
    Q_PROPERTY(QString groupCaption READ groupCaption NOTIFY roundChanged)
    // "CONJUGATE AS: TE FORM".
    Q_PROPERTY(QString prompt READ prompt NOTIFY roundChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY roundChanged)

public:
    static constexpr const char *bestKey = "tanviro_game_battle_best";
    static constexpr std::chrono::milliseconds pause{1000};

    // On the installed screen environment.
    explicit ConjugationBattleModel(QObject *parent = nullptr);
    // `app`, `clock` and `speaker` must outlive the model.
    ConjugationBattleModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                           QObject *parent = nullptr);

    int playerHp() const { return m_playerHp; }
    int bossHp() const { return m_bossHp; }
    bool victory() const { return m_victory; }
    QString expression() const { return m_round ? m_round->verb.expression : QString(); }
    QString readingLine() const;
    QString meaning() const { return m_round ? m_round->verb.meaning : QString(); }
    QString groupCaption() const;
    QString prompt() const;
    QString hint() const { return m_round ? m_round->formHint : QString(); }
    const QList<games::BattleVerb> &verbs() const { return m_verbs; }
    const std::optional<games::BattleRound> &round() const { return m_round; }

    std::optional<QString> answer() const override;

protected:
    QCoro::Task<void> fetchAndDeal(quint64 generation) override;
    QString spokenText() const override;
    void onRight() override;
    void onMiss() override;
    void afterPause() override;

private:
    // The current source's verbs; none when a search failed (or, early, when
    // this load went stale: the caller drops what a stale load gives).
    QCoro::Task<std::optional<QList<games::BattleVerb>>> fetchVerbs(quint64 generation);
    void startBattle(QList<games::BattleVerb> verbs);
    void deal();

    QList<games::BattleVerb> m_verbs;
    int m_verbIndex = 0;
    std::optional<games::BattleRound> m_round;
    int m_playerHp = games::battleFullHp;
    int m_bossHp = games::battleFullHp;
    bool m_victory = false;
};

} // namespace tanviro
