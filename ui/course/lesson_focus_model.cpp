/*
 * Plays a deck aloud card by card and publishes the playback state to QML through change signals.
 * Two coroutines drive the stepping: stepAfterSpeech() runs when a speech sequence ends, tick()
 * counts silent time while muted, and both lead to advance(), which a manual Next uses too.
 * m_generation voids outdated speech waits, m_ticker names the tick loop that may go on, and
 * m_pendingAdvance keeps a step that a hold has delayed. Nothing steps by itself until appear()
 * has installed the end handler and started the ticker; disappear() ends both.
 */
#include "course/lesson_focus_model.h"

#include "course/course_rules.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"
#include "text/count_text.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

namespace {

constexpr float speechRate = 0.85f;
constexpr std::chrono::milliseconds afterSpeechWait{500};
constexpr std::chrono::milliseconds tickEvery{500};
// tickEvery in seconds; change the two together, since tick() adds this much per wake-up. Eight
// ticks of 0.5 reach the 4.0 of mutedStepSeconds.
constexpr double tickSeconds = 0.5;
constexpr double mutedStepSeconds = 4.0;

QString kindLabel(CardKind kind)
{
    switch (kind) {
    case CardKind::vocab:
        return course::tr("VOCABULARY");
    case CardKind::kanji:
        return course::tr("KANJI");
    case CardKind::grammar:
        return course::tr("GRAMMAR");
    }
    return {};
}

// The screen environment must hold a speaker before the default constructor runs, because the
// model binds a reference that can't be set later.
CardSpeaker &environmentSpeaker()
{
    CardSpeaker *speaker = StudySessionHost::environment().speaker;
    Q_ASSERT_X(speaker, "LessonFocusModel", "no screen environment installed");
    return *speaker;
}

} // namespace

LessonFocusModel::LessonFocusModel(QObject *parent)
    : LessonFocusModel(environmentSpeaker(), StudySessionHost::screenClock(), parent)
{}

LessonFocusModel::LessonFocusModel(CardSpeaker &speaker, Clock &clock, QObject *parent)
    : QObject(parent), m_speaker(speaker), m_clock(clock)
{}

LessonFocusModel::~LessonFocusModel()
{
    // The speaker outlives the model, so a handler still installed here has to go. The owner
    // number limits this to the handler appear() put in.
    m_speaker.clearOnSequenceEnd(m_handlerOwner);
}

void LessonFocusModel::setDeck(const CardDeck &deck)
{
    m_deck = deck;
    newGeneration();
    m_index = 0;
    setFinished(false);
    // The deck and the index are both in place before the signals, so slots read matching values.
    // indexChanged is emitted directly because setIndex(0) stays silent when the index was already
    // 0, and `current` would then keep the old deck's card.
    Q_EMIT deckChanged();
    Q_EMIT indexChanged();
    Q_EMIT positionChanged();
}

void LessonFocusModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void LessonFocusModel::setLoop(bool value)
{
    if (m_loop == value)
        return;
    m_loop = value;
    Q_EMIT loopChanged();
}

void LessonFocusModel::setReadExample(bool value)
{
    if (m_readExample == value)
        return;
    m_readExample = value;
    Q_EMIT readExampleChanged();
}

QString LessonFocusModel::positionText() const
{
    // The index counts from zero: index 0 of 3 gives "1/3". An empty deck shows "1/0" until it
    // finishes, then "0/0".
    const int position = m_finished ? count() : m_index + 1;
    return course::tr("%1/%2").arg(position).arg(count());
}

QString LessonFocusModel::finishText() const
{
    return countText(count(), course::tr("Finished — heard %1 item"),
                     course::tr("Finished — heard %1 items"));
}

QVariantMap LessonFocusModel::current() const
{
    if (m_index < 0 || m_index >= count())
        return {};
    const Card &card = m_deck.cards().at(m_index);
    return {{QStringLiteral("itemKey"), card.itemKey},
            {QStringLiteral("kindLabel"), kindLabel(card.kind)},
            {QStringLiteral("number"), course::tr("#%1").arg(m_index + 1)},
            {QStringLiteral("expression"), card.expression},
            {QStringLiteral("reading"), card.reading == card.expression ? QString() : card.reading},
            {QStringLiteral("meaning"), card.meaning},
            {QStringLiteral("hanViet"), card.hanViet.value_or(QString())},
            {QStringLiteral("exampleJa"), card.exampleJa.value_or(QString())},
            {QStringLiteral("exampleVi"), card.exampleVi.value_or(QString())},
            {QStringLiteral("imagePath"), card.imagePath.value_or(QString())}};
}

QStringList LessonFocusModel::speechTexts(const Card &card, bool withExample)
{
    QString text = card.reading.isEmpty() ? card.expression : card.reading;
    text.replace(QChar(0x30FB), QLatin1Char(' '));
    QStringList texts{text};
    if (withExample && card.exampleJa && !card.exampleJa->isEmpty())
        texts.append(*card.exampleJa);
    return texts;
}

void LessonFocusModel::appear()
{
    // The speaker may call the handler after the model is gone, hence the guarded pointer. The
    // generation is read when the speech ends, not when the handler is installed, so the wait
    // belongs to the card showing at that moment.
    QPointer<LessonFocusModel> self(this);
    m_handlerOwner = m_speaker.setOnSequenceEnd([self] {
        if (self) {
            [[maybe_unused]] auto task = self->stepAfterSpeech(self->m_generation);
        }
    });
    // A repeated appear() keeps the running loop; a second one would count silent time twice as
    // fast. Numbers start at 1 and are shared by all models, so 0 can mean hidden.
    if (m_ticker == 0) {
        static quint64 tickers = 0;
        m_ticker = ++tickers;
        [[maybe_unused]] auto task = tick(m_ticker);
    }
}

void LessonFocusModel::disappear()
{
    setPlaying(false);
    newGeneration();
    // The loop notices this at its next wake-up and ends. If the screen returns sooner, the new
    // loop has another number and the old one still ends.
    m_ticker = 0;
    m_speaker.clearOnSequenceEnd(m_handlerOwner);
    m_handlerOwner = 0;
    m_speaker.stop();
}

void LessonFocusModel::speakCurrent()
{
    if (m_muted || m_index < 0 || m_index >= count())
        return;
    // Voids a wait left from the previous speech, which would otherwise cut this one short by
    // stepping on.
    newGeneration();
    m_speaker.speakSequence(speechTexts(m_deck.cards().at(m_index), m_readExample), speechRate, true);
}

void LessonFocusModel::advance()
{
    // Each card starts with a full silent interval, and a step kept back by a hold must not follow
    // this one.
    m_silentElapsed = 0;
    m_pendingAdvance = false;
    newGeneration();
    if (m_index + 1 < count()) {
        setIndex(m_index + 1);
        if (showsPause())
            speakCurrent();
    } else if (m_loop && m_playing) {
        setIndex(0);
        speakCurrent();
    } else {
        // The index stays on the last card, so back() from the finish of a two-card deck shows
        // "1/2".
        setFinished(true);
        setPlaying(false);
        m_speaker.stop();
    }
}

void LessonFocusModel::back()
{
    if (m_index < 1)
        return;
    newGeneration();
    setIndex(m_index - 1);
    setFinished(false);
    m_silentElapsed = 0;
    m_pendingAdvance = false;
    if (showsPause())
        speakCurrent();
}

void LessonFocusModel::togglePlay()
{
    // Pausing voids a running wait as well; otherwise a quick pause and play would let it step
    // over the card that has just started again.
    newGeneration();
    setPlaying(!m_playing);
    if (m_playing) {
        setFinished(false);
        m_silentElapsed = 0;
        m_pendingAdvance = false;
        speakCurrent();
    } else {
        m_speaker.stop();
    }
}

void LessonFocusModel::toggleMute()
{
    // The flag changes first because speakCurrent() returns at once while muted.
    setMuted(!m_muted);
    if (m_muted) {
        m_speaker.stop();
    } else if (showsPause()) {
        m_silentElapsed = 0;
        speakCurrent();
    }
}

// Expects playback to be stopped, as advance() leaves it at the finish: togglePlay() flips the
// state, so a call during play would pause.
void LessonFocusModel::replay()
{
    setIndex(0);
    setFinished(false);
    togglePlay();
}

void LessonFocusModel::holdCard()
{
    setHoldPaused(true);
}

void LessonFocusModel::releaseCard()
{
    if (!m_holdPaused)
        return;
    setHoldPaused(false);
    // Set when a speech wait ran out during the hold. It is cleared even if the learner has paused
    // since, so the delayed step is dropped rather than kept for later.
    if (m_pendingAdvance) {
        m_pendingAdvance = false;
        if (m_playing)
            advance();
    }
}

QCoro::Task<void> LessonFocusModel::stepAfterSpeech(quint64 generation)
{
    QPointer<LessonFocusModel> self(this);
    auto waiting = m_clock.sleep(afterSpeechWait, this);
    co_await waiting;
    // The model is checked first because the other conditions read its members. If a speech ends
    // at generation 5 and Next moves on while playing aloud, advance() and speakCurrent() raise it
    // to 7, and this wait returns.
    if (!self || generation != m_generation || !m_playing)
        co_return;
    if (m_holdPaused)
        m_pendingAdvance = true;
    else
        advance();
}

QCoro::Task<void> LessonFocusModel::tick(quint64 ticker)
{
    QPointer<LessonFocusModel> self(this);
    while (true) {
        auto waiting = m_clock.sleep(tickEvery, this);
        co_await waiting;
        if (!self || m_ticker != ticker)
            co_return;
        // Skipped ticks leave m_silentElapsed alone, so a hold suspends the count: after 3.0 s and
        // a hold, two more ticks bring the step.
        if (!m_playing || m_holdPaused || !m_muted)
            continue;
        m_silentElapsed += tickSeconds;
        if (m_silentElapsed >= mutedStepSeconds) {
            m_silentElapsed = 0;
            advance();
        }
    }
}

void LessonFocusModel::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
    Q_EMIT positionChanged();
}

void LessonFocusModel::setPlaying(bool value)
{
    if (m_playing == value)
        return;
    m_playing = value;
    Q_EMIT playingChanged();
    // showsPause is derived from playing and holdPaused, so both setters announce it.
    Q_EMIT showsPauseChanged();
}

void LessonFocusModel::setFinished(bool value)
{
    if (m_finished == value)
        return;
    m_finished = value;
    Q_EMIT finishedChanged();
    // positionText switches to the count on finishing, though the index doesn't move.
    Q_EMIT positionChanged();
}

void LessonFocusModel::setMuted(bool value)
{
    if (m_muted == value)
        return;
    m_muted = value;
    Q_EMIT mutedChanged();
}

void LessonFocusModel::setHoldPaused(bool value)
{
    if (m_holdPaused == value)
        return;
    m_holdPaused = value;
    Q_EMIT holdPausedChanged();
    Q_EMIT showsPauseChanged();
}

} // namespace tanviro
