// The study screen's state: the deck picker, the session wiring, the stage's
// grading and undo, and the top bar's controls. Speech and auto-play live in
// study_autoplay.cpp.
#include "study/study_screen_model.h"

#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stores/review_cache.h"
#include "study/card_speaker.h"
#include "study/dealt_deck.h"
#include "study/study_rules.h"

namespace tanviro {

StudyScreenModel::StudyScreenModel(StudyStore &store, AppModel &app, CardSpeaker &speaker, Clock &clock,
                                   QObject *parent)
    : QObject(parent), m_store(store), m_app(app), m_speaker(speaker), m_clock(clock)
{
    connect(&m_store, &StudyStore::phaseChanged, this, &StudyScreenModel::onPhaseChanged);
    connect(&m_store, &StudyStore::phaseChanged, this, &StudyScreenModel::cardAngleChanged);
    connect(&m_store, &StudyStore::queueChanged, this, &StudyScreenModel::titleChanged);
    connect(&m_store, &StudyStore::queueChanged, this, &StudyScreenModel::counterChanged);
    connect(&m_store, &StudyStore::doneCountChanged, this, &StudyScreenModel::counterChanged);
    connect(&m_store, &StudyStore::ratingsChanged, this, &StudyScreenModel::accuracyChanged);
    connect(&m_app, &AppModel::selectedLevelChanged, this, &StudyScreenModel::titleChanged);
    wireSession();
}

StudyScreenModel::~StudyScreenModel() = default;

QString StudyScreenModel::modeName() const
{
    return m_mode == StudyStore::Mode::quiz ? QStringLiteral("quiz") : QStringLiteral("flashcard");
}

void StudyScreenModel::setMode(StudyStore::Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void StudyScreenModel::setModeName(const QString &name)
{
    setMode(name == QLatin1String("quiz") ? StudyStore::Mode::quiz : StudyStore::Mode::flashcard);
}

QString StudyScreenModel::title() const
{
    const std::optional<Card> current = m_store.current();
    return study::sessionTitle(m_lessonTitle, m_app.selectedLevel(),
                               current ? std::optional(current->kind) : std::nullopt);
}

QString StudyScreenModel::counter() const
{
    return study::counterText(m_store.doneCount(), m_store.remaining());
}

QVariantMap StudyScreenModel::reportCardValue() const
{
    return m_reportCard ? StudyStore::cardValue(*m_reportCard) : QVariantMap();
}

int StudyScreenModel::cardAngle() const
{
    return m_store.revealed() ? 180 : 0;
}

int StudyScreenModel::accuracy() const
{
    return study::accuracy(m_store.ratings());
}

QString StudyScreenModel::accuracyLabel() const
{
    return study::accuracyLabel(m_store.ratings());
}

bool StudyScreenModel::isFlipped(double angleDegrees)
{
    return study::isFlipped(angleDegrees);
}

QString StudyScreenModel::quizRowState(int index) const
{
    const QStringList &options = m_store.quizOptions();
    if (index < 0 || index >= options.size() || m_store.queue().isEmpty())
        return study::quizRowStateName(study::QuizRowState::neutral);
    return study::quizRowStateName(
        study::quizRowState(index, options.at(index), m_store.quizPicked(), m_store.queue().first().meaning));
}

void StudyScreenModel::wireSession()
{
    QPointer<AppModel> app(&m_app);
    QPointer<StudyScreenModel> self(this);
    m_store.onCardRated = [app, self](const Card &card, Rating rating) {
        // The log carries the grade's instant (the graded card's last review),
        // as the vault's row does: the vault's write may take a while, and
        // a log stamped after it would bring the grade back from the service
        // as a newer state once the write crosses a second's end.
        if (app)
            app->recordReviewAt(card, rating, card.memory.lastReview.value_or(QDateTime()));
        if (self)
            Q_EMIT self->cardMemoryChanged(card);
    };
    m_store.onVaultRestoring = [app](const QString &itemKey, const QDateTime &reviewedAt) {
        if (app)
            app->keepUndoneGrade(itemKey, reviewedAt);
    };
    m_store.onCardUndone = [app, self](const Card &card) {
        [[maybe_unused]] auto task = withdrawUndone(app, card);
        if (self)
            Q_EMIT self->cardMemoryChanged(card);
    };
}

QCoro::Task<void> StudyScreenModel::withdrawUndone(QPointer<AppModel> app, Card card)
{
    if (!app)
        co_return;
    // The review cache and the sync queue are each worked in order: the
    // restored card is saved after the undone grade's own save, and the undone
    // grade's log was handed to the queue when it was given, before this
    // withdrawal.
    auto saving = app->reviewCache().save(card);
    co_await saving;
    if (!app)
        co_return;
    auto withdrawing = app->unrecordReview(card.itemKey);
    co_await withdrawing;
}

void StudyScreenModel::startReview()
{
    if (m_loading)
        return;
    setLoading(true);
    setLessonTitle(std::nullopt);
    [[maybe_unused]] auto task = loadAndStart(m_mode);
}

void StudyScreenModel::continueWithNewDeck()
{
    setLessonTitle(std::nullopt);
    [[maybe_unused]] auto task = loadAndStart(StudyStore::Mode::flashcard);
}

QCoro::Task<void> StudyScreenModel::loadAndStart(StudyStore::Mode mode)
{
    QPointer<StudyScreenModel> self(this);
    const quint64 sessionEnds = m_sessionEnds;
    try {
        auto loading = m_app.loadDeck();
        co_await loading;
    } catch (...) {
        // The deck as it stands (the local cache) is studied all the same.
    }
    // A learner who left meanwhile took the load with them, and a reset the
    // session it was for.
    if (!self || m_sessionEnds != sessionEnds)
        co_return;
    m_store.start(levelDeck(), mode);
    setLoading(false);
}

QList<Card> StudyScreenModel::levelDeck() const
{
    // Never the deck of another level, kept when the level's load found nothing.
    return m_app.deckOfSelectedLevel() ? study::dealtDeck(m_app, m_clock.now()) : QList<Card>();
}

void StudyScreenModel::followLevel()
{
    setFollowingLevel(true);
    [[maybe_unused]] auto task = restartForLevel(++m_levelChanges);
}

QCoro::Task<void> StudyScreenModel::restartForLevel(quint64 change)
{
    QPointer<StudyScreenModel> self(this);
    auto loading = m_app.loadDeck();
    co_await loading;
    // A newer change (or the session's end) has the last word.
    if (!self || m_levelChanges != change)
        co_return;
    setFollowingLevel(false);
    const QList<Card> cards = levelDeck();
    if (cards.isEmpty())
        co_return;
    setLessonTitle(std::nullopt);
    m_store.start(cards, m_store.mode());
}

void StudyScreenModel::endSession()
{
    m_resumeAfterReset = false;
    dropSession();
    setMode(StudyStore::Mode::flashcard);
}

void StudyScreenModel::endForReset()
{
    // A session under way, or one the learner asked for, starts again once
    // the reset's deck has loaded; so does one the reset's start ended
    // already (the reset ends sessions as it begins and as the stores clear).
    m_resumeAfterReset = m_resumeAfterReset || m_store.phase().kind != StudyStore::Phase::Kind::idle ||
                         m_loading || m_followingLevel;
    dropSession();
}

void StudyScreenModel::resumeAfterReset()
{
    // A session started (or being started) while the reset ran was dealt from
    // the progress being deleted, and its undo would write it back: it ends
    // as the reset's start ended the others. Its grades keep their logs.
    const bool resume = m_resumeAfterReset || m_store.phase().kind != StudyStore::Phase::Kind::idle ||
                        m_loading || m_followingLevel;
    m_resumeAfterReset = false;
    if (!resume)
        return;
    dropSession();
    const QList<Card> cards = levelDeck();
    if (!cards.isEmpty())
        m_store.start(cards, m_store.mode());
}

void StudyScreenModel::dropSession()
{
    ++m_sessionEnds;
    ++m_levelChanges;
    setFollowingLevel(false);
    setLoading(false);
    stopAuto();
    clearReportTarget();
    setLessonTitle(std::nullopt);
    // Idle, so the list starts a new session as the page comes into view.
    m_store.end();
}

void StudyScreenModel::pickLesson(qint64 lessonNo, const QList<Card> &cards)
{
    setLessonTitle(study::lessonTitle(lessonNo, m_app.selectedLevel()));
    m_store.start(cards, m_mode);
}

void StudyScreenModel::pickLesson(qint64 lessonNo, const CardDeck &deck)
{
    pickLesson(lessonNo, deck.cards());
}

void StudyScreenModel::startDeck(const QString &title, const CardDeck &deck)
{
    stopAuto();
    setMode(StudyStore::Mode::flashcard);
    setLessonTitle(title);
    m_store.start(deck.cards(), StudyStore::Mode::flashcard);
}

void StudyScreenModel::reveal()
{
    m_store.reveal();
}

void StudyScreenModel::rate(int rawRating)
{
    if (m_store.revealed())
        m_store.rate(rawRating);
}

void StudyScreenModel::swipeEnded(double dx, double dy)
{
    if (const auto grade = study::swipeGrade(dx, dy, m_store.revealed()))
        m_store.rate(*grade, m_clock.now());
}

void StudyScreenModel::undo()
{
    m_store.undoLastRate();
}

void StudyScreenModel::closeSession()
{
    stopAuto();
    m_store.reset();
}

void StudyScreenModel::switchMode()
{
    const StudyStore::Mode next =
        m_store.mode() == StudyStore::Mode::flashcard ? StudyStore::Mode::quiz : StudyStore::Mode::flashcard;
    setMode(next);
    // Auto-play does not carry over into the restarted session.
    stopAuto();
    const bool remaining = !m_store.queue().isEmpty();
    const QList<Card> cards = remaining ? m_store.queue() : levelDeck();
    if (!remaining)
        setLessonTitle(std::nullopt);
    m_store.start(cards, next);
}

void StudyScreenModel::deleteCurrent()
{
    const std::optional<Card> card = m_store.current();
    if (!card)
        return;
    stopAuto();
    m_store.removeCurrent();
    [[maybe_unused]] auto task = deleteFromApp(QPointer<AppModel>(&m_app), card->itemKey);
}

QCoro::Task<void> StudyScreenModel::deleteFromApp(QPointer<AppModel> app, QString itemKey)
{
    if (!app)
        co_return;
    try {
        auto deleting = app->deleteCard(itemKey);
        co_await deleting;
    } catch (...) {
        // The card has left the session; the model keeps its local outcome.
    }
}

void StudyScreenModel::reportCurrentCard()
{
    m_reportCard = m_store.current();
    Q_EMIT reportCardTargetChanged();
}

void StudyScreenModel::clearReportTarget()
{
    if (!m_reportCard)
        return;
    m_reportCard.reset();
    Q_EMIT reportCardTargetChanged();
}

void StudyScreenModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void StudyScreenModel::setFollowingLevel(bool following)
{
    if (m_followingLevel == following)
        return;
    m_followingLevel = following;
    Q_EMIT followingLevelChanged();
}

void StudyScreenModel::setLessonTitle(std::optional<QString> title)
{
    if (m_lessonTitle == title)
        return;
    m_lessonTitle = std::move(title);
    Q_EMIT titleChanged();
}

void StudyScreenModel::setAutoPlay(bool on)
{
    if (m_autoPlay == on)
        return;
    m_autoPlay = on;
    Q_EMIT autoPlayChanged();
}

} // namespace tanviro
