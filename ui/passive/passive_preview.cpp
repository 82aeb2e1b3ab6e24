/*
 * Steps through a deck of study or sample cards and keeps the quiz, pictures, speech and timed
 * advances in line with the card shown. A change of card, by hand, by a timer or by a loaded deck,
 * ends in showCurrent, which renumbers the card, signals the view and then rebuilds what depends
 * on the card. The timed parts are coroutines that are not cancelled: they carry the card or run
 * number they started with and give up once it is stale. Code that resumes after a wait must test
 * its QPointer before it touches a member.
 */
#include "passive/passive_preview.h"

#include "images/card_image_cache.h"
#include "passive/passive_panel_rules.h"
#include "passive/passive_settings_rules.h"
#include "platform/time/clock.h"
#include "speech/japanese_tts.h"
#include "state/app_model.h"
#include "stores/study_store.h"
#include "text/search_text.h"

#include <QRandomGenerator>

#include <functional>

namespace tanviro {

struct PassivePreviewTasks
{
    // Sleeps in short steps while the preview's engine speaks, `limit` at
    // most, and no longer once `current` is false.
    static QCoro::Task<void> waitWhileSpeaking(QPointer<PassivePreview> preview, Clock *clock,
                                               std::chrono::milliseconds limit, std::function<bool()> current)
    {
        // Adds up the sleeps asked for rather than measuring time: at 200 ms a step, the 10 s
        // limit ends the loop after 50 steps and the 8 s limit after 40.
        auto waited = std::chrono::milliseconds(0);
        // `current` must stand first: it tests the pointer that the next terms dereference, and
        // the preview may have gone during the last step.
        while (current() && preview->m_tts && preview->m_tts->isSpeaking() && waited < limit) {
            auto step = clock->sleep(PassivePreview::speechTestInterval, preview);
            co_await step;
            waited += PassivePreview::speechTestInterval;
        }
    }

    // The auto-advance run of one (switch, index) pair: 8 s, then up to 10 s
    // more while speech runs, then the next card.
    static QCoro::Task<void> autoAdvance(QPointer<PassivePreview> preview, Clock *clock, quint64 run)
    {
        // The references point into this coroutine's frame, which stays alive while it awaits
        // waitWhileSpeaking, so the copy handed over there remains valid. The run number matters
        // when the switch goes off and on again within 8 s: m_autoAdvance alone would let the old
        // run go on beside the new one.
        const auto current = [&] { return preview && preview->m_runNumber == run && preview->m_autoAdvance; };
        if (!current() || preview->m_deck.isEmpty())
            co_return;
        auto pause = clock->sleep(PassivePreview::advanceInterval, preview);
        co_await pause;
        auto speech = waitWhileSpeaking(preview, clock, PassivePreview::advanceSpeechLimit, current);
        co_await speech;
        // Tested once more because the speech wait ends alike on silence, on its limit and on a
        // stale run.
        if (current())
            preview->nextCard();
    }

    // After a quiz answer: the colours stay 0.9 s, speech may end (8 s at
    // most), then the next card, unless the answered card is no longer shown.
    static QCoro::Task<void> advanceAfterAnswer(QPointer<PassivePreview> preview, Clock *clock, quint64 card)
    {
        // Compares the card number and not the index, since a newly loaded deck can put another
        // card at the same index.
        const auto current = [&] { return preview && preview->m_cardNumber == card; };
        auto pause = clock->sleep(PassivePreview::answerPause, preview);
        co_await pause;
        auto speech = waitWhileSpeaking(preview, clock, PassivePreview::answerSpeechLimit, current);
        co_await speech;
        if (current())
            preview->nextCard();
    }
};

// The sample deck is in place from the start, so there is a card to show before any load; its quiz
// is not built until showCurrent, rebuildQuiz or configEdited runs.
PassivePreview::PassivePreview(AppModel &app, Clock &clock, JapaneseTTS *tts, CardImageCache *images,
                               const PassiveConfig &config, QObject *parent)
    : QObject(parent), m_app(app), m_clock(clock), m_tts(tts), m_images(images), m_config(config),
      m_deck(previewSampleDeck(clock.now()))
{}

PassivePreview::~PassivePreview()
{
    // Another screen may speak by now: only the preview's own speech stops.
    if (m_tts && m_tts->isSpeaking() && m_spoken.contains(m_tts->speakingTextOrEmpty()))
        m_tts->stop();
}

std::optional<Card> PassivePreview::currentCard() const
{
    if (m_deck.isEmpty())
        return std::nullopt;
    return m_deck.at(m_cardIndex % m_deck.size());
}

QVariantMap PassivePreview::cardValue() const
{
    const std::optional<Card> card = currentCard();
    if (!card)
        return {};
    QVariantMap value = StudyStore::cardValue(*card);
    value.insert(QStringLiteral("hasExampleVi"), card->exampleVi.has_value() && !card->exampleVi->isEmpty());
    return value;
}

QString PassivePreview::spokenWord() const
{
    const std::optional<Card> card = currentCard();
    if (!card)
        return {};
    return passiveSpokenWord(*card);
}

QUrl PassivePreview::imageSource() const
{
    const std::optional<Card> card = currentCard();
    if (!card || !m_config.includeImage)
        return {};
    const QUrl url = m_app.imageURL(card->imagePath).value_or(QUrl());
    return m_images ? CardImageCache::source(url) : url;
}

QCoro::Task<void> PassivePreview::loadPassiveDeck()
{
    QPointer<PassivePreview> self(this);
    // The queue may still hold another level's cards, so finding it filled is not reason enough to
    // skip the load.
    if (m_app.dueQueue().count() == 0 || !m_app.deckOfSelectedLevel()) {
        auto loading = loadStudyDeck();
        co_await loading;
        if (!self)
            co_return;
    }
    showStudyDeck();
}

QCoro::Task<void> PassivePreview::reloadForLevel()
{
    QPointer<PassivePreview> self(this);
    auto loading = loadStudyDeck();
    co_await loading;
    if (self)
        showStudyDeck();
}

QCoro::Task<void> PassivePreview::loadStudyDeck()
{
    QPointer<PassivePreview> self(this);
    // Loads can overlap, for instance when the level changes during a load. Only the steps from 0
    // to 1 and back to 0 are signalled, so `loading` stays true until the last one ends.
    if (++m_loads == 1)
        Q_EMIT loadingChanged();
    auto loading = m_app.loadDeck();
    co_await loading;
    if (self && --m_loads == 0)
        Q_EMIT loadingChanged();
}

void PassivePreview::showStudyDeck()
{
    // Another level's deck, kept when the level's load found nothing, is
    // no preview of this level.
    QList<Card> deck = m_app.deckOfSelectedLevel() ? previewDeckOrder(m_app.dueQueue().ordered(m_clock.now()))
                                                   : QList<Card>();
    if (!deck.isEmpty()) {
        m_deck = std::move(deck);
        setCardIndex(0);
    }
    // Runs for a kept deck too. setCardIndex does nothing when the index is already 0, so it is
    // this call that renumbers the card and makes a pending answer's wait give up.
    if (!m_deck.isEmpty())
        showCurrent();
}

void PassivePreview::rebuildQuiz(const Card &card)
{
    m_quizPicked = -1;
    m_quizOptions.clear();
    if (m_config.quizMode)
        m_quizOptions = tanviro::quizOptions(card, m_config.quizChoices, m_deck, *QRandomGenerator::global(),
                                             QuizPool::preview);
    Q_EMIT quizChanged();
}

void PassivePreview::nextCard()
{
    if (m_deck.isEmpty())
        return;
    setCardIndex((m_cardIndex + 1) % int(m_deck.size()));
    showCurrent();
}

void PassivePreview::showCurrent()
{
    ++m_cardNumber;
    Q_EMIT cardChanged();
    Q_EMIT viewChanged();
    const std::optional<Card> card = currentCard();
    if (!card)
        return;
    rebuildQuiz(*card);
    prefetchUpcomingImages();
    if (m_config.soundEnabled)
        speak(*card);
}

void PassivePreview::setCardIndex(int index)
{
    // A changed index starts the 8 s anew. This is also how one timed advance leads to the next:
    // autoAdvance calls nextCard, which comes here and starts the following run.
    if (index == m_cardIndex)
        return;
    m_cardIndex = index;
    restartRun();
}

void PassivePreview::speak(const Card &card)
{
    if (!m_tts)
        return;
    // Kept as a member because the destructor compares the engine's current text with it to tell
    // the preview's speech from another screen's.
    m_spoken = QStringList{passiveSpokenWord(card)};
    if (m_config.includeExample && card.exampleJa && !card.exampleJa->isEmpty())
        m_spoken.append(*card.exampleJa);
    m_tts->speakSequence(m_spoken, speechRate, false);
}

void PassivePreview::speakCurrent()
{
    if (const std::optional<Card> card = currentCard())
        speak(*card);
}

void PassivePreview::rateCurrent(int rating)
{
    const std::optional<Card> card = currentCard();
    const std::optional<Rating> grade = ratingFromRawValue(rating);
    if (!card || !grade)
        return;
    // A sample card skips the record but still moves on; a grade outside the known ratings has
    // already returned above and does neither.
    if (!isSampleCard(card->itemKey))
        m_app.recordReview(*card, *grade);
    nextCard();
}

void PassivePreview::answerQuiz(int index)
{
    const std::optional<Card> card = currentCard();
    if (!card || m_quizPicked >= 0 || index < 0 || index >= m_quizOptions.size())
        return;
    m_quizPicked = index;
    Q_EMIT quizChanged();
    if (!isSampleCard(card->itemKey))
        m_app.recordReview(*card, isRightChoice(index) ? Rating::good : Rating::again);
    // Dropping the task does not cancel it: a QCoro coroutine starts at once and lives on by
    // itself until it finishes.
    [[maybe_unused]] auto advancing = PassivePreviewTasks::advanceAfterAnswer(this, &m_clock, m_cardNumber);
}

bool PassivePreview::isRightChoice(int index) const
{
    const std::optional<Card> card = currentCard();
    // Choices carry no mark of which one is right, so the text is compared with the card's
    // meaning.
    return card && index >= 0 && index < m_quizOptions.size() &&
           sameText(m_quizOptions.at(index), card->meaning);
}

void PassivePreview::toggleAutoAdvance()
{
    m_autoAdvance = !m_autoAdvance;
    Q_EMIT autoAdvanceChanged();
    // Needed when switching off as well: the new number ends the old run, and the run started here
    // returns at its first test.
    restartRun();
}

void PassivePreview::restartRun()
{
    [[maybe_unused]] auto run = PassivePreviewTasks::autoAdvance(this, &m_clock, ++m_runNumber);
}

void PassivePreview::prefetchUpcomingImages()
{
    if (!m_config.includeImage || m_deck.isEmpty() || !m_images)
        return;
    // The bound keeps a short deck from being asked for twice: with 3 cards and index 1, the cards
    // fetched are 1, 2 and 0.
    const qsizetype count = std::min<qsizetype>(4, m_deck.size());
    for (qsizetype k = 0; k < count; ++k) {
        const Card &card = m_deck.at((m_cardIndex + k) % m_deck.size());
        if (const std::optional<QUrl> url = m_app.imageURL(card.imagePath))
            m_images->prefetch(*url);
    }
}

void PassivePreview::configEdited()
{
    Q_EMIT viewChanged();
    if (const std::optional<Card> card = currentCard())
        rebuildQuiz(*card);
}

} // namespace tanviro
