#pragma once

#include "games/timed_game_session.h"
#include "games/vocab_rush_rules.h"

namespace tanviro {

// Vocabulary rush: one word at a time with four meanings and 4 s to pick.
// A right answer raises the combo and scores 100 + 20 × combo; a wrong one
// or a timeout breaks the combo and costs one of three lives. The word is
// spoken after every answer and the next round follows 0.9 s later; the
// game ends when the lives or the rounds run out. A failed load shows its
// text on the end panel. The best score is kept under
// "tanviro_game_rush_best". GUI thread only.
class VocabRushModel : public TimedGameSession
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int lives READ lives NOTIFY scoreChanged)
    Q_PROPERTY(QString expression READ expression NOTIFY roundChanged)
    // The reading line: empty when the reading is empty or is the expression.
    Q_PROPERTY(QString readingLine READ readingLine NOTIFY roundChanged)

public:
    static constexpr const char *bestKey = "tanviro_game_rush_best";
    static constexpr std::chrono::milliseconds pause{900};

    // On the installed screen environment.
    explicit VocabRushModel(QObject *parent = nullptr);
    // `app`, `clock` and `speaker` must outlive the model.
    VocabRushModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                   QObject *parent = nullptr);

    int lives() const { return m_lives; }
    QString expression() const;
    QString readingLine() const;
    const QList<games::RushItem> &items() const { return m_items; }
    int index() const { return m_index; }
    // The open or settled round; none when the game has no round there.
    const games::RushItem *current() const;

    std::optional<QString> answer() const override;

protected:
    QCoro::Task<void> fetchAndDeal(quint64 generation) override;
    QString spokenText() const override;
    void onMiss() override;
    void afterPause() override;

private:
    void startGame(QList<games::RushItem> items);
    void deal();
    void fail(const QString &error);

    QList<games::RushItem> m_items;
    int m_index = 0;
    int m_lives = games::rushLives;
};

} // namespace tanviro
