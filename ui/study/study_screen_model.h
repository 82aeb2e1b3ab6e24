#pragma once

#include "course/card_deck.h"
#include "models/card.h"
#include "stores/study_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace tanviro {

class AppModel;
class CardSpeaker;
class Clock;

// The study screen's state and rules around the shared session: the deck
// picker's mode and loading flag, the lesson heading, auto-play with its
// generation token, the card chosen for a content report, the heading and
// counter, the face the card turns to, swipe grading, speech, and the wiring
// of grades and undos to the application state. It also carries the session
// through a change of level, the end of its learner and a reset of the
// progress, which its owner hands it whatever page shows (see
// StudySessionHost). Its views draw and
// animate only. GUI thread only; every "now" and every wait is the clock's.
class StudyScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StudySessionHost.")
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY modeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // True while the deck of a newly chosen level loads for the session.
    Q_PROPERTY(bool followingLevel READ followingLevel NOTIFY followingLevelChanged)
    Q_PROPERTY(QString lessonTitle READ lessonTitleText NOTIFY titleChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString counter READ counter NOTIFY counterChanged)
    Q_PROPERTY(bool autoPlay READ autoPlay NOTIFY autoPlayChanged)
    Q_PROPERTY(QVariantMap reportCardTarget READ reportCardValue NOTIFY reportCardTargetChanged)
    Q_PROPERTY(int cardAngle READ cardAngle NOTIFY cardAngleChanged)
    Q_PROPERTY(int accuracy READ accuracy NOTIFY accuracyChanged)
    Q_PROPERTY(QString accuracyLabel READ accuracyLabel NOTIFY accuracyChanged)

public:
    static constexpr float speechRate = 0.85f;
    static constexpr std::chrono::milliseconds revealWait{700};
    static constexpr std::chrono::milliseconds afterSpeechWait{900};

    // All four must outlive the model.
    StudyScreenModel(StudyStore &store, AppModel &app, CardSpeaker &speaker, Clock &clock,
                     QObject *parent = nullptr);
    ~StudyScreenModel() override;

    StudyStore::Mode mode() const { return m_mode; }
    QString modeName() const;
    void setMode(StudyStore::Mode mode);
    void setModeName(const QString &name);
    bool loading() const { return m_loading; }
    bool followingLevel() const { return m_followingLevel; }
    const std::optional<QString> &lessonTitle() const { return m_lessonTitle; }
    QString lessonTitleText() const { return m_lessonTitle.value_or(QString()); }
    QString title() const;
    QString counter() const;
    bool autoPlay() const { return m_autoPlay; }
    quint64 autoToken() const { return m_autoToken; }
    const std::optional<Card> &reportCardTarget() const { return m_reportCard; }
    QVariantMap reportCardValue() const;
    // 180 while the card is revealed, else 0: the card always shows the face
    // its phase calls for, whatever the order of the session's changes.
    int cardAngle() const;
    int accuracy() const;
    QString accuracyLabel() const;

    Q_INVOKABLE static bool isFlipped(double angleDegrees);
    // "neutral", "pickedRight", "pickedWrong", "correct" or "missed".
    Q_INVOKABLE QString quizRowState(int index) const;

    // Hands grades to AppModel::recordReview; an undo writes the restored card
    // to the review cache and takes back the undone grade's unsent log. Both
    // are announced through cardMemoryChanged. Run
    // each time the screen comes into view (also done on construction).
    Q_INVOKABLE void wireSession();

    // Deck picker: reloads the level's deck and starts over it, in due order.
    // Ignored while a load runs.
    Q_INVOKABLE void startReview();
    // A lesson picked in the lesson picker: starts over its cards.
    void pickLesson(qint64 lessonNo, const QList<Card> &cards);
    Q_INVOKABLE void pickLesson(qint64 lessonNo, const tanviro::CardDeck &deck);
    // A deck studied under its own title (a lesson's), as flash cards from
    // its first card.
    Q_INVOKABLE void startDeck(const QString &title, const tanviro::CardDeck &deck);
    // Summary: reloads the deck and starts a flash-card session over it.
    Q_INVOKABLE void continueWithNewDeck();

    // The level changed, wherever it was chosen: once the new level's deck
    // has loaded, a session over it replaces the session whatever its phase,
    // as that level's session (a lesson's heading goes). A level whose load
    // found nothing starts nothing: an idle session stays idle, one under
    // way goes on. Only the newest of overlapping changes starts a session.
    void followLevel();
    // The learner left (signed out, or the service ended the session): the
    // session ends with its grades and its undo, auto-play stops, the screen
    // is back as a new window has it, and no load under way starts anything.
    void endSession();
    // A reset of all progress began, or the service has answered it and the
    // stores are being cleared: the session ends as when its learner leaves
    // (the deck picker's mode stays), since its grades and its undo hold the
    // progress being deleted.
    void endForReset();
    // The reset's deck has loaded: a session started while the reset ran
    // ends as at its start (its grades keep their logs, its undo goes). A
    // session that was under way (or being started) at the reset's start or
    // since starts again over the level's reset deck, without an undo; an
    // idle one stays idle. A deck that is not the level's starts nothing.
    void resumeAfterReset();

    // Stage.
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void rate(int rawRating);
    Q_INVOKABLE void swipeEnded(double dx, double dy);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void speakCurrentCard();
    Q_INVOKABLE void listen();
    // One text at the study speech rate (the card face's speech buttons).
    Q_INVOKABLE void speakText(const QString &text);
    Q_INVOKABLE void toggleAuto();
    Q_INVOKABLE void stopAuto();
    // The stage left the screen: speech stops, auto-play goes off.
    Q_INVOKABLE void stageHidden();

    // Top bar.
    Q_INVOKABLE void closeSession();
    Q_INVOKABLE void switchMode();
    // Takes the current card out of the session and deletes it with its
    // history; the view asks the learner first.
    Q_INVOKABLE void deleteCurrent();
    Q_INVOKABLE void reportCurrentCard();
    Q_INVOKABLE void clearReportTarget();

Q_SIGNALS:
    void modeChanged();
    void loadingChanged();
    void followingLevelChanged();
    void titleChanged();
    void counterChanged();
    void autoPlayChanged();
    void reportCardTargetChanged();
    void cardAngleChanged();
    void accuracyChanged();
    // A grade gave the card its new memory, or an undo put back its memory
    // from before the grade. The deck itself keeps the memory it was loaded with.
    void cardMemoryChanged(const tanviro::Card &card);

private:
    void setLoading(bool loading);
    void setFollowingLevel(bool following);
    // The level's deck as a session deals it; none while the deck is another
    // level's (kept when the level's load found nothing).
    QList<Card> levelDeck() const;
    void setLessonTitle(std::optional<QString> title);
    // Ends the session, its undo, auto-play, the lesson heading and the
    // report's card; no load under way starts anything afterwards.
    void dropSession();
    void setAutoPlay(bool on);
    void onPhaseChanged();
    QCoro::Task<void> loadAndStart(StudyStore::Mode mode);
    QCoro::Task<void> restartForLevel(quint64 change);
    QCoro::Task<void> revealAfterWait();
    QCoro::Task<void> skipAfter(std::chrono::milliseconds wait, quint64 token);
    static QCoro::Task<void> withdrawUndone(QPointer<AppModel> app, Card card);
    static QCoro::Task<void> deleteFromApp(QPointer<AppModel> app, QString itemKey);

    StudyStore &m_store;
    AppModel &m_app;
    CardSpeaker &m_speaker;
    Clock &m_clock;
    StudyStore::Mode m_mode = StudyStore::Mode::flashcard;
    bool m_loading = false;
    bool m_followingLevel = false;
    quint64 m_levelChanges = 0; // the newest level change
    quint64 m_sessionEnds = 0;  // sessions ended with their learner or by a reset
    bool m_resumeAfterReset = false;
    std::optional<QString> m_lessonTitle;
    bool m_autoPlay = false;
    quint64 m_autoToken = 0;
    std::optional<Card> m_reportCard;
};

} // namespace tanviro
