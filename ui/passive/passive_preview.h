#pragma once

#include "models/card.h"
#include "passive/passive_config.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace tanviro {

class AppModel;
class CardImageCache;
class Clock;
class JapaneseTTS;

// The live preview of the passive settings: a small player of the learner's
// vocabulary and kanji cards (those with a picture first), or three sample
// cards while there are none, shown with the settings being edited. It speaks
// a card that becomes current when sound is on, advances by itself every 8 s
// while auto-advance is on (later while speech runs, 10 s at most), builds the
// meaning quiz, and records grades and quiz answers of real cards (never of a
// sample card). Waits sleep on the clock; a wait that finds its card, its run
// or the preview gone does nothing. GUI thread only.
class PassivePreview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the passive settings")
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY cardChanged)
    Q_PROPERTY(QVariantMap card READ cardValue NOTIFY cardChanged)
    Q_PROPERTY(int cardIndex READ cardIndex NOTIFY cardChanged)
    Q_PROPERTY(QString spokenWord READ spokenWord NOTIFY cardChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY viewChanged)
    Q_PROPERTY(bool autoAdvance READ autoAdvance NOTIFY autoAdvanceChanged)
    Q_PROPERTY(QStringList quizOptions READ quizOptions NOTIFY quizChanged)
    Q_PROPERTY(int quizPicked READ quizPicked NOTIFY quizChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    static constexpr std::chrono::milliseconds advanceInterval{8000};
    static constexpr std::chrono::milliseconds advanceSpeechLimit{10000};
    static constexpr std::chrono::milliseconds answerPause{900};
    static constexpr std::chrono::milliseconds answerSpeechLimit{8000};
    static constexpr std::chrono::milliseconds speechTestInterval{200};
    static constexpr float speechRate = 0.85f;

    // Everything given must outlive the preview; `config` is the settings
    // being edited, read as they are at each step.
    PassivePreview(AppModel &app, Clock &clock, JapaneseTTS *tts, CardImageCache *images,
                   const PassiveConfig &config, QObject *parent = nullptr);
    // Silences what the preview speaks.
    ~PassivePreview() override;

    const QList<Card> &deck() const { return m_deck; }
    std::optional<Card> currentCard() const;
    bool hasCard() const { return !m_deck.isEmpty(); }
    QVariantMap cardValue() const;
    int cardIndex() const { return m_cardIndex; }
    // The current card's spoken word: its reading, else its expression.
    QString spokenWord() const;
    // Where the player loads the current card's picture (empty: no picture).
    QUrl imageSource() const;
    bool autoAdvance() const { return m_autoAdvance; }
    QStringList quizOptions() const { return m_quizOptions; }
    // The picked choice's index, -1 before a pick.
    int quizPicked() const { return m_quizPicked; }
    // Whether a deck load is under way.
    bool loading() const { return m_loads > 0; }

    // Fills the deck from the learner's study deck (loading it when empty).
    QCoro::Task<void> loadPassiveDeck();
    // After a change of level: the study deck is loaded for the new level
    // first, so the preview never shows the cards of the level left.
    QCoro::Task<void> reloadForLevel();
    // Clears the pick and builds the quiz's choices for `card`.
    void rebuildQuiz(const Card &card);
    Q_INVOKABLE void nextCard();
    // Speaks the card: its word, then its example while examples are on.
    void speak(const Card &card);
    Q_INVOKABLE void speakCurrent();
    // Records the grade (1 to 4) of a real card, then shows the next card.
    Q_INVOKABLE void rateCurrent(int rating);
    // The first pick on a card counts: it is recorded, the colours stay a
    // while, and the next card comes unless the card changed meanwhile.
    Q_INVOKABLE void answerQuiz(int index);
    Q_INVOKABLE bool isRightChoice(int index) const;
    Q_INVOKABLE void toggleAutoAdvance();
    // Starts fetching the pictures of the current card and the next three.
    void prefetchUpcomingImages();
    // After each saved edit: the quiz is built anew for the current card.
    void configEdited();

Q_SIGNALS:
    void cardChanged();
    void viewChanged();
    void autoAdvanceChanged();
    void quizChanged();
    void loadingChanged();

private:
    friend struct PassivePreviewTasks;
    // A new current card: its quiz, its pictures and, with sound, its speech.
    void showCurrent();
    QCoro::Task<void> loadStudyDeck();
    // The study deck's vocabulary and kanji become the deck (when it has any).
    void showStudyDeck();
    void setCardIndex(int index);
    void restartRun();

    AppModel &m_app;
    Clock &m_clock;
    QPointer<JapaneseTTS> m_tts;
    CardImageCache *m_images;
    const PassiveConfig &m_config;
    QList<Card> m_deck;
    int m_cardIndex = 0;
    // Counts card changes (an advance, a load), so that an answer's wait
    // leaves a newer card alone.
    quint64 m_cardNumber = 0;
    // Counts auto-advance runs: a change of the switch or the index ends the old one.
    quint64 m_runNumber = 0;
    bool m_autoAdvance = false;
    QStringList m_quizOptions;
    int m_quizPicked = -1;
    QStringList m_spoken;
    int m_loads = 0;
};

} // namespace tanviro
