#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace tanviro {

class AppModel;
class CardSpeaker;
class Clock;
class GameTicker;

// What every game screen shares: the application state, clock and speaker it
// stands on, its own random generator, the lesson it plays (none: the
// selected level), the load's progress and failure, the best score under its
// key, and the generation that keeps late work out of a newer game.
//
// Every load, replay, retry, lesson change and the screen's removal starts a
// new generation; a load, a pause or a flash that was started under an older
// one does nothing when it resumes, so only the newest load writes and
// `loading` holds until it ends. GUI thread only; work that outlives the
// model touches nothing.
class GameSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a game's screen model")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(int lessonNo READ lessonNo NOTIFY lessonNoChanged)
    Q_PROPERTY(int best READ best NOTIFY bestChanged)
    Q_PROPERTY(Panel panel READ panel NOTIFY panelChanged)

public:
    // What the screen shows, first match wins: the load running, its
    // failure, a game in play, the end of the game.
    enum Panel { Loading, Failed, Playing, Finished };
    Q_ENUM(Panel)

    static constexpr float speechRate = 0.85f;

    ~GameSession() override;

    bool loading() const { return m_loading; }
    const QString &errorText() const { return m_errorText; }
    // The chosen lesson, 0 while the game plays the selected level.
    int lessonNo() const { return m_lessonNo; }
    int best() const { return m_best; }
    Panel panel() const { return m_panel; }

    // The screen is shown: the best score is read and a load starts.
    Q_INVOKABLE void appear();
    // The screen goes: late work stops here and speech ends.
    Q_INVOKABLE void leave();
    // A lesson picked in the sheet, or the level deck again: a reload.
    Q_INVOKABLE void pickLesson(int lessonNo);
    Q_INVOKABLE void clearLesson();
    // "Try again": the same source loaded again.
    Q_INVOKABLE void retry();

    // Loads the game's cards from the current source and deals; ends when
    // this load has ended (or was overtaken). Never throws.
    QCoro::Task<void> load();

    // The round timer of a timed game (a precise 100 ms timer unless
    // replaced, as tests do with a hand-driven one).
    void setTicker(std::unique_ptr<GameTicker> ticker);
    bool ticking() const;

Q_SIGNALS:
    void loadingChanged();
    void errorTextChanged();
    void lessonNoChanged();
    void bestChanged();
    void panelChanged();

protected:
    // On the installed screen environment.
    GameSession(QString bestKey, QObject *parent);
    // `app`, `clock` and `speaker` must outlive the model. `bestKey` empty:
    // the game keeps no best score.
    GameSession(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random, QString bestKey,
                QObject *parent);

    AppModel &app() const { return m_app; }
    CardSpeaker &speaker() const { return m_speaker; }
    QRandomGenerator &random() { return m_random; }
    quint64 generation() const { return m_generation; }
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    // Sleeps on the game's clock; true when the model still exists and the
    // generation is still the current one.
    QCoro::Task<bool> pauseWithin(quint64 generation, std::chrono::milliseconds duration);

    // Starts the round timer for this generation: each tick calls tick()
    // while the generation is current. Loads and leave() stop it.
    void startTicker();
    void stopTicker();
    virtual void tick() {}

    void speak(const QString &text);
    void setErrorText(const QString &text);
    // Records the score as the best when it passes it (and only then).
    void offerScore(int score);
    // Works the shown panel out again (after any change it depends on).
    void refreshPanel();

    // Set before the load's first wait (counters, selections).
    virtual void beginLoad() {}
    // Fetches the cards and deals; writes nothing once `generation` is stale.
    virtual QCoro::Task<void> fetchAndDeal(quint64 generation) = 0;
    // Whether a game is in play (when neither loading nor failed).
    virtual bool inPlay() const = 0;

private:
    void setLoading(bool value);
    void startLoad();

    AppModel &m_app;
    Clock &m_clock;
    CardSpeaker &m_speaker;
    QRandomGenerator m_random;
    std::unique_ptr<GameTicker> m_ticker;
    QString m_bestKey;
    quint64 m_generation = 0;
    bool m_loading = true;
    QString m_errorText;
    int m_lessonNo = 0;
    int m_best = 0;
    Panel m_panel = Loading;
};

} // namespace tanviro
