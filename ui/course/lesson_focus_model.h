#pragma once

#include "course/card_deck.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class CardSpeaker;
class Clock;

// The lesson player: speaks a deck one card at a time and steps on by
// itself half a second after each card's speech has ended (every 4 s of
// ticks while muted). The learner steps back and forth, pauses, holds the
// card to keep it, loops the deck and replays it from the finish view. Each
// wait after a speech end belongs to the card it was started on: once the
// card changed (a step, a play toggle, a new speech) it does nothing. While
// shown (appear() to disappear()) the player owns the speaker's end handler
// and the 0.5 s ticker; leaving clears only its own handler. Records and
// stores nothing. GUI thread only; waits that outlive the model touch nothing.
class LessonFocusModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::CardDeck deck READ deck WRITE setDeck NOTIFY deckChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(int count READ count NOTIFY deckChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    Q_PROPERTY(bool readExample READ readExample WRITE setReadExample NOTIFY readExampleChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool holdPaused READ holdPaused NOTIFY holdPausedChanged)
    // The play button shows "Pause" only while playing and not held.
    Q_PROPERTY(bool showsPause READ showsPause NOTIFY showsPauseChanged)
    // "<position>/<count>": the count itself on the finish view.
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    // "Finished — heard <count> items".
    Q_PROPERTY(QString finishText READ finishText NOTIFY deckChanged)
    // The current card's texts (empty when there is none): itemKey,
    // kindLabel, number, expression, reading (empty when it equals the
    // expression), meaning, hanViet, exampleJa, exampleVi, imagePath.
    Q_PROPERTY(QVariantMap current READ current NOTIFY indexChanged)

public:
    // On the speaker and clock of the installed screen environment.
    explicit LessonFocusModel(QObject *parent = nullptr);
    // `speaker` and `clock` must outlive the model.
    LessonFocusModel(CardSpeaker &speaker, Clock &clock, QObject *parent = nullptr);
    ~LessonFocusModel() override;

    const CardDeck &deck() const { return m_deck; }
    void setDeck(const CardDeck &deck);
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    int count() const { return m_deck.count(); }
    int index() const { return m_index; }
    bool playing() const { return m_playing; }
    bool finished() const { return m_finished; }
    bool loop() const { return m_loop; }
    void setLoop(bool value);
    bool readExample() const { return m_readExample; }
    void setReadExample(bool value);
    bool muted() const { return m_muted; }
    bool holdPaused() const { return m_holdPaused; }
    bool showsPause() const { return m_playing && !m_holdPaused; }
    QString positionText() const;
    QString finishText() const;
    QVariantMap current() const;

    // What a card is spoken as: its reading (else its expression) with every
    // "・" as a space, then its example when `withExample` and it has one.
    static QStringList speechTexts(const Card &card, bool withExample);

    // The screen came into view: the end handler and the ticker start.
    Q_INVOKABLE void appear();
    // The screen left: playing stops, the handler goes (if still ours), speech stops.
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void speakCurrent();
    Q_INVOKABLE void advance();
    Q_INVOKABLE void back();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void toggleMute();
    // "Replay whole lesson": from the first card, playing.
    Q_INVOKABLE void replay();
    // The card is pressed, then released (or the pointer moved away).
    Q_INVOKABLE void holdCard();
    Q_INVOKABLE void releaseCard();

Q_SIGNALS:
    void deckChanged();
    void titleChanged();
    void indexChanged();
    void playingChanged();
    void finishedChanged();
    void loopChanged();
    void readExampleChanged();
    void mutedChanged();
    void holdPausedChanged();
    void showsPauseChanged();
    void positionChanged();

private:
    QCoro::Task<void> stepAfterSpeech(quint64 generation);
    QCoro::Task<void> tick(quint64 ticker);
    void setIndex(int index);
    void setPlaying(bool value);
    void setFinished(bool value);
    void setMuted(bool value);
    void setHoldPaused(bool value);
    // Every wait started before this is void.
    void newGeneration() { ++m_generation; }

    CardSpeaker &m_speaker;
    Clock &m_clock;
    CardDeck m_deck;
    QString m_title;
    int m_index = 0;
    bool m_playing = false;
    bool m_finished = false;
    bool m_loop = false;
    bool m_readExample = true;
    bool m_muted = false;
    bool m_holdPaused = false;
    bool m_pendingAdvance = false;
    double m_silentElapsed = 0;
    quint64 m_generation = 0; // the card a wait after a speech end belongs to
    quint64 m_ticker = 0;     // the ticker that runs; 0 while hidden
    quint64 m_handlerOwner = 0;
};

} // namespace tanviro
