#pragma once

#include "games/game_session.h"
#include "games/game_tile_list.h"
#include "games/karuta_rules.h"

#include <optional>

namespace tanviro {

// Karuta: six word cards on the table, the meaning of one shown and its
// reading spoken; the learner grabs the matching card. A right grab scores
// 10 + 2 × the streak before it and takes the card out of the pool; a wrong
// one breaks the streak. 0.6 s after each grab the next round is dealt, or
// the game ends once fewer than four cards are left. The best score is kept
// under "tanviro_game_karuta_best". GUI thread only.
class KarutaModel : public GameSession
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::GameTileList *board READ board CONSTANT)
    Q_PROPERTY(int score READ score NOTIFY scoreChanged)
    Q_PROPERTY(int streak READ streak NOTIFY scoreChanged)
    Q_PROPERTY(int round READ round NOTIFY roundChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY roundChanged)
    // A card was grabbed this round: the table is locked until the next.
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)

public:
    static constexpr const char *bestKey = "tanviro_game_karuta_best";
    static constexpr std::chrono::milliseconds pause{600};

    // On the installed screen environment.
    explicit KarutaModel(QObject *parent = nullptr);
    // `app`, `clock` and `speaker` must outlive the model.
    KarutaModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                QObject *parent = nullptr);

    GameTileList *board() { return &m_board; }
    int score() const { return m_score; }
    int streak() const { return m_streak; }
    int round() const { return m_round; }
    // The target's meaning; empty without a target.
    QString prompt() const { return m_target ? m_target->meaning : QString(); }
    bool locked() const { return m_picked.has_value(); }
    const QList<games::Tatami> &pool() const { return m_pool; }
    const QList<games::Tatami> &table() const { return m_table; }
    const std::optional<games::Tatami> &target() const { return m_target; }

    // Grabs the card at that place of the table (nothing while locked).
    Q_INVOKABLE void pick(int index);
    // Speaks the target again.
    Q_INVOKABLE void listen();
    // "Play again": score, streak and round back to 0, then a load.
    Q_INVOKABLE void replay();

Q_SIGNALS:
    void scoreChanged();
    void roundChanged();
    void lockedChanged();

protected:
    QCoro::Task<void> fetchAndDeal(quint64 generation) override;
    bool inPlay() const override { return m_target.has_value(); }

private:
    QCoro::Task<void> nextAfterPause(quint64 generation);
    // Fetches the current source's cards; none when this load went stale.
    QCoro::Task<std::optional<QList<games::Tatami>>> fetchCards(quint64 generation);
    void newRound();
    void setPicked(std::optional<int> index, bool right);
    void showTable();
    void restyleTable();

    GameTileList m_board;
    QList<games::Tatami> m_pool;
    QList<games::Tatami> m_table;
    std::optional<games::Tatami> m_target;
    int m_score = 0;
    int m_streak = 0;
    int m_round = 0;
    std::optional<int> m_picked; // the place grabbed this round
    bool m_pickedRight = false;
};

} // namespace tanviro
