#pragma once

#include "bridge/bridge_calls.h"
#include "models/card.h"
#include "models/rating.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <random>

namespace tanviro {

class Clock;

// One study session: the cards still to show (the first is on screen), whether
// its answer is revealed, the cards done and grades given, a one-step undo,
// and the multiple-choice quiz mode. Grading computes the card's next memory
// at once: through the vault when it is open (the library also stores the
// review), else through the plain FSRS step, and with a fixed local rule when
// the library call fails. Graded and undone cards are reported through
// onCardRated and onCardUndone. GUI thread only; properties notify only when
// their value changes.
class StudyStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY phaseChanged)
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY doneCountChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY queueChanged)
    Q_PROPERTY(QString currentItemKey READ currentItemKey NOTIFY queueChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(QStringList quizOptions READ quizOptions NOTIFY quizOptionsChanged)
    Q_PROPERTY(int quizPicked READ quizPickedIndex NOTIFY quizPickedChanged)
    Q_PROPERTY(QString quizAnswer READ quizAnswerText NOTIFY queueChanged)
    Q_PROPERTY(QDateTime startedAt READ startedAtTime NOTIFY startedAtChanged)
    Q_PROPERTY(QVariantMap currentCard READ currentCardValue NOTIFY queueChanged)
    Q_PROPERTY(QList<int> ratingValues READ ratingValues NOTIFY ratingsChanged)
    Q_PROPERTY(QStringList intervalPreviews READ intervalPreviewTexts NOTIFY intervalPreviewsChanged)

public:
    struct Phase
    {
        enum class Kind { idle, reviewing, summary };
        Kind kind = Kind::idle;
        bool revealed = false; // meaningful while reviewing

        static Phase idle() { return {Kind::idle, false}; }
        static Phase reviewing(bool revealed) { return {Kind::reviewing, revealed}; }
        static Phase summary() { return {Kind::summary, false}; }
        bool isReviewing() const { return kind == Kind::reviewing; }
        friend bool operator==(const Phase &a, const Phase &b)
        {
            return a.kind == b.kind && (a.kind != Kind::reviewing || a.revealed == b.revealed);
        }
    };

    enum class Mode { flashcard, quiz };

    // How long a quiz grade waits after the pick before it is given.
    static constexpr std::chrono::milliseconds quizGradeDelay{850};

    // `bridge` and `clock` must outlive the store.
    explicit StudyStore(Clock &clock, BridgeCalls &bridge = BridgeCalls::live(), QObject *parent = nullptr);
    ~StudyStore() override;

    // Called after each grade with the graded card (carrying its new memory,
    // whose last review is the grade's instant, the `now` it was given) and
    // the grade, before the phase changes.
    std::function<void(const Card &, Rating)> onCardRated;
    // Called after an undo with the card as it was before the undone grade.
    std::function<void(const Card &)> onCardUndone;
    // Called during an undo right before the vault's copy of the card is put
    // back, with the card's item key and the undone grade's review time (the
    // instant its log carries): that grade's own state, synced back, must not
    // overwrite the restored copy.
    std::function<void(const QString &itemKey, const QDateTime &reviewedAt)> onVaultRestoring;

    Phase phase() const { return m_phase; }
    QString phaseName() const;
    bool revealed() const { return m_phase.isReviewing() && m_phase.revealed; }
    Mode mode() const { return m_mode; }
    QString modeName() const;
    const QList<Card> &queue() const { return m_queue; }
    std::optional<Card> current() const;
    QString currentItemKey() const;
    int remaining() const { return static_cast<int>(m_queue.size()); }
    int doneCount() const { return m_doneCount; }
    const QList<Rating> &ratings() const { return m_ratings; }
    bool canUndo() const { return m_undo.has_value(); }
    const QStringList &quizOptions() const { return m_quizOptions; }
    std::optional<int> quizPicked() const { return m_quizPicked; }
    int quizPickedIndex() const { return m_quizPicked.value_or(-1); }
    std::optional<QString> quizAnswer() const;
    QString quizAnswerText() const { return quizAnswer().value_or(QString()); }
    std::optional<QDateTime> startedAt() const { return m_startedAt; }
    QDateTime startedAtTime() const { return m_startedAt.value_or(QDateTime()); }
    // Whole minutes since the session started (0 before the first start).
    Q_INVOKABLE int elapsedMinutes() const;

    // Begins a session with the cards in the given order. Quiz mode needs at
    // least four distinct non-empty meanings; otherwise the session is flashcard.
    void start(const QList<Card> &cards, Mode mode);
    Q_INVOKABLE void reveal();
    // Grades the current card; `again` sends it to the end of the queue.
    void rate(Rating rating, const QDateTime &now);
    // Takes the last grade back, in the session and in the vault. When the
    // vault's copy of the card has changed since the grade (a sync wrote
    // another device's state), the undo goes instead and nothing is written:
    // it would put back a state older than the account's.
    Q_INVOKABLE void undoLastRate();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void removeCurrent();
    // Brings the card to the front (a row click); the learner's choice keeps
    // it there when a sync finds it no longer due (takeMemories).
    Q_INVOKABLE void selectCard(const QString &itemKey);
    Q_INVOKABLE void reset();
    // Ends the session for good, as when its learner leaves: no card, no
    // grade, no undo, idle.
    void end();
    // Memories that reached the learner's stores from elsewhere (a sync), by
    // item key: each card still to show that this session has not graded
    // takes its own; a card graded here keeps its grade and its place. While
    // reviewing, a card that was due (or new) and is not due with its new
    // memory goes where the study order (DueQueue's) puts it among the cards
    // not graded yet: behind those still due; the others keep their order.
    // The front card stays while its answer shows or a quiz pick waits, and
    // so does a card brought forward by selectCard. The undo of a card among
    // them goes. A revealed card's interval previews follow.
    void takeMemories(const QHash<QString, MemoryState> &memories);
    Q_INVOKABLE void finish();
    // The next-interval label of each grade (plain FSRS step; failed grades are left out).
    QMap<Rating, QString> intervalPreviews(const Card &card, const QDateTime &now) const;
    // Quiz mode: records the pick and grades the picked card after quizGradeDelay.
    void pickQuizOption(int index, const QDateTime &now);

    // For the screens, at the clock's current time: the grade by its raw value
    // (1 again .. 4 easy; anything else is ignored) and the quiz pick.
    Q_INVOKABLE void rate(int rawRating);
    Q_INVOKABLE void pickQuizOption(int index);
    // The current card as a plain value (empty without one): its text fields,
    // "kind" as "vocab", "kanji" or "grammar", absent optional texts as "",
    // "pos" as a list and "reps".
    QVariantMap currentCardValue() const;
    static QVariantMap cardValue(const Card &card);
    // The grades of the session as raw values, oldest first.
    QList<int> ratingValues() const;
    // While the current card is revealed: the next-interval text of each grade,
    // again first ("" where the step failed); computed once as the card is
    // revealed. Empty otherwise.
    const QStringList &intervalPreviewTexts() const { return m_previewTexts; }

    // The card's memory after the grade: through the vault when it is open,
    // else the plain FSRS step, else (on any bridge failure) the fixed rule.
    // "Again" counts a lapse only on a card reviewed before, as the vault does.
    static MemoryState nextMemory(const Card &card, Rating rating, const QDateTime &now,
                                  BridgeCalls &bridge = BridgeCalls::live());
    // The local rule used when the library call fails.
    static MemoryState fixedRuleMemory(const MemoryState &memory, Rating rating, const QDateTime &now);
    // The grade of a quiz pick: wrong -> again; right -> easy under 3.5 s,
    // good under 9 s, hard from 9 s.
    static Rating quizGrade(bool right, double answerSeconds);

    // Seeds the quiz shuffles (tests).
    void setRandomSeed(quint32 seed) { m_random.seed(seed); }

Q_SIGNALS:
    void phaseChanged();
    void modeChanged();
    void queueChanged();
    void doneCountChanged();
    void ratingsChanged();
    void canUndoChanged();
    void quizOptionsChanged();
    void quizPickedChanged();
    void startedAtChanged();
    void intervalPreviewsChanged();

private:
    // How to put the vault back when a grade is undone: its copy of the card
    // before the grade (none: the grade inserted the card).
    struct VaultBefore
    {
        VaultItemId id;
        std::optional<VaultItemState> state;
        QDateTime reviewedAt;
        // The vault's memory of the card right after the grade: another one
        // there at the undo was written since (a sync).
        std::optional<MemoryState> graded;
    };
    struct UndoSnapshot
    {
        Card card;
        Rating rating;
        bool requeuedAtEnd = false;
        std::optional<VaultBefore> vaultBefore;
    };

    void setPhase(Phase phase);
    void setMode(Mode mode);
    void setQueue(QList<Card> queue);
    void setDoneCount(int count);
    void setRatings(QList<Rating> ratings);
    void setUndo(std::optional<UndoSnapshot> snapshot);
    void setQuizOptions(QStringList options);
    void setQuizPicked(std::optional<int> picked);
    void setStartedAt(std::optional<QDateTime> at);
    // Brings the previews in line with the phase about to be published.
    void updatePreviews(const Phase &next);

    // The distinct non-empty meanings of the cards, first spelling kept.
    static QStringList quizPool(const QList<Card> &cards);
    void dealQuiz();
    // Moves the cards of `keys` not graded yet behind the cards still due
    // (see takeMemories).
    void putBehindDueCards(const QSet<QString> &keys, const QDateTime &now);
    // Whether the vault's copy of the card is no longer the one the grade wrote.
    bool vaultChangedSince(const VaultBefore &before) const;
    void restoreVault(const VaultBefore &before);
    void applyQuizGrade(Rating rating, quint64 frontGeneration, const QString &itemKey);
    static QCoro::Task<void> deliverQuizGrade(QPointer<StudyStore> store, Clock *clock, Rating rating,
                                              quint64 frontGeneration, QString itemKey);

    Clock &m_clock;
    BridgeCalls &m_bridge;
    Phase m_phase;
    Mode m_mode = Mode::flashcard;
    QList<Card> m_queue;
    int m_doneCount = 0;
    QList<Rating> m_ratings;
    QStringList m_gradedKeys;   // the item key of each grade in m_ratings
    QSet<QString> m_chosenKeys; // cards the learner brought forward
    std::optional<UndoSnapshot> m_undo;
    QStringList m_quizOptions;
    std::optional<int> m_quizPicked;
    QDateTime m_quizShownAt;
    QStringList m_quizPool;
    std::optional<QDateTime> m_startedAt;
    QStringList m_previewTexts;
    std::optional<Card> m_previewCard; // the card m_previewTexts belong to
    // Rises whenever the card at the front may have changed or options were
    // dealt; a pending quiz grade applies only while it is unchanged.
    quint64 m_frontGeneration = 0;
    std::mt19937 m_random;
};

} // namespace tanviro
