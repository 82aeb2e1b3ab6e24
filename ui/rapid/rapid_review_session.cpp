/*
 * Runs a timed review through a deck of cards, reacting to a ticker as well as to taps, drags and
 * buttons. applyFilter() turns the current source (preset, saved items, picked lesson or level
 * deck) into the run's cards; setIndex() then moves to a card and onCardChange() starts its time,
 * hides its answer and speaks it. The choose methods set source and filter first and call
 * restart() last, because the cards are built from both. Most setters signal only a real change.
 * Loading is asynchronous, so code after a wait must check that the session still exists.
 */
#include "rapid/rapid_review_session.h"

#include "images/card_image_cache.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stores/saved_items_store.h"
#include "stores/study_store.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tanviro {

namespace {

using namespace std::chrono_literals;

// The tick sets only how often time is looked at. Elapsed time is read from the clock, so a late
// tick loses none.
constexpr int rapidTickMs = 50;
constexpr float rapidSpeechRate = 0.85F;
constexpr auto rapidFlashTime = 700ms;

// The stage's view of a card at position `index` of its deck.
QVariantMap rapidCardValue(const Card &card, int index, const std::optional<QUrl> &image)
{
    // The shared study card value is the base; the stage's own keys are added to it.
    QVariantMap value = StudyStore::cardValue(card);
    const char *header = card.kind == CardKind::kanji ? "KANJI · #%1" : "VOCAB · #%1";
    value.insert(QStringLiteral("header"), QCoreApplication::translate("RapidReview", header).arg(index + 1));
    // A reading equal to the expression becomes a single space, so the line is not empty, unlike
    // the Sino-Vietnamese line below.
    value.insert(QStringLiteral("readingLine"),
                 card.reading == card.expression ? QStringLiteral(" ") : card.reading);
    const QString hanViet = card.hanViet.value_or(QString());
    value.insert(QStringLiteral("hanVietLine"),
                 hanViet.isEmpty()
                     ? QString()
                     : QCoreApplication::translate("RapidReview", "Sino-Vietnamese: %1").arg(hanViet));
    value.insert(QStringLiteral("imageUrl"), image ? image->toString() : QString());
    return value;
}

} // namespace

// The screen environment's app and speaker are dereferenced here, so both must be set before a
// session is made. The image cache is a pointer and may be null.
RapidReviewSession::RapidReviewSession(QObject *parent)
    : RapidReviewSession(*StudySessionHost::screenEnvironment().app,
                         *StudySessionHost::screenEnvironment().speaker, StudySessionHost::screenClock(),
                         StudySessionHost::screenEnvironment().images, parent)
{}

RapidReviewSession::RapidReviewSession(AppModel &app, CardSpeaker &speaker, Clock &clock,
                                       CardImageCache *images, QObject *parent)
    : QObject(parent), m_app(app), m_speaker(speaker), m_clock(clock), m_images(images), m_deckCards(app),
      m_interval(rapid::intervalFrom(app.defaults().number(QString::fromLatin1(intervalKey))))
{
    // Set directly instead of through refreshDeckTitle(), so that nothing is signalled during
    // construction. Later refreshes compare with this value.
    m_deckTitle = deckTitle();
    m_deckCards.setChoice(deckChoice());
    connect(&m_app, &AppModel::selectedLevelChanged, this, &RapidReviewSession::levelChanged);
    m_ticker.setTimerType(Qt::PreciseTimer);
    m_ticker.setInterval(rapidTickMs);
    connect(&m_ticker, &QTimer::timeout, this, &RapidReviewSession::tick);
    // The ticker runs for the session's whole life; pausing does not stop it, tick() just returns
    // early.
    m_ticker.start();
}

RapidReviewSession::~RapidReviewSession()
{
    // Leaving the screen: the run pauses and its speech stops.
    m_ticker.stop();
    // The speaker is held by reference and outlives the session, so speech under way would go on
    // without this.
    m_speaker.stop();
}

// Stores the cards and signals, no more: they enter the run at the next applyFilter(), through
// loadCards() or a restart.
void RapidReviewSession::setPresetCards(const CardDeck &cards)
{
    m_preset = cards;
    Q_EMIT presetChanged();
}

void RapidReviewSession::setPresetTitle(const QString &title)
{
    if (m_presetTitle == title)
        return;
    m_presetTitle = title;
    Q_EMIT presetChanged();
    refreshDeckTitle();
}

void RapidReviewSession::setAutoFlip(bool value)
{
    if (m_autoFlip == value)
        return;
    m_autoFlip = value;
    Q_EMIT autoFlipChanged();
}

void RapidReviewSession::setLoop(bool value)
{
    if (m_loop == value)
        return;
    m_loop = value;
    Q_EMIT loopChanged();
}

void RapidReviewSession::setLessonPicker(bool value)
{
    if (m_lessonPicker == value)
        return;
    m_lessonPicker = value;
    Q_EMIT lessonPickerChanged();
}

void RapidReviewSession::setSearchQuery(const QString &query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    // The query narrows the list alone. The run's cards and its position stay as they are.
    m_cardList.setQuery(query);
    Q_EMIT searchQueryChanged();
}

// The first title that is set wins: the preset's, then the lesson's or saved deck's, then one made
// from level and filter.
QString RapidReviewSession::deckTitle() const
{
    if (!m_presetTitle.isEmpty())
        return m_presetTitle;
    if (!m_lessonDeckTitle.isEmpty())
        return m_lessonDeckTitle;
    return rapid::levelDeckTitle(m_app.selectedLevel(), m_kindFilter);
}

std::optional<Card> RapidReviewSession::currentCard() const
{
    if (!hasCurrent())
        return std::nullopt;
    return m_cards.at(m_index);
}

int RapidReviewSession::layersBehind() const
{
    if (!hasCurrent())
        return 0;
    // At most two cards are drawn behind: with 10 cards, index 3 gives 2, index 8 gives 1 and the
    // last card gives 0.
    return std::clamp(count() - 1 - m_index, 0, 2);
}

void RapidReviewSession::loadCards()
{
    // The task starts running at the call and goes on after its handle is dropped, so nothing
    // needs to wait for it.
    [[maybe_unused]] auto task = loadCardsTask();
}

QCoro::Task<void> RapidReviewSession::loadCardsTask()
{
    // The session can be destroyed during the wait; the guarded pointer then reads null, and no
    // member may be touched after it.
    QPointer<RapidReviewSession> self(this);
    // A preset needs no level deck. Otherwise the deck is loaded when the queue is empty or
    // belongs to a level other than the selected one.
    if (!m_preset && (m_app.dueQueue().count() == 0 || !m_app.deckOfSelectedLevel())) {
        auto loading = m_app.loadDeck();
        co_await loading;
        if (!self)
            co_return;
    }
    // The source is read only now, after the wait, so a choice made while loading is respected.
    applyFilter();
    setLoading(false);
    if (!m_cards.isEmpty()) {
        // A run that had finished starts again too: its finish view goes.
        setFinished(false);
        setIndex(0);
        onCardChange(true);
        setPlaying(true);
    }
}

void RapidReviewSession::applyFilter()
{
    // A preset overrides every other source, and the kind filter does not apply to it.
    if (m_preset) {
        setCards(m_preset->cards());
        return;
    }
    // One time serves the whole pass, so all cards are built or ordered against the same moment.
    const QDateTime now = m_clock.now();
    QList<Card> kept;
    if (m_usingSavedDeck) {
        for (const SavedItem &item : m_app.savedItems().items()) {
            Card card = item.card(now);
            if (rapid::keeps(m_kindFilter, card.kind, true))
                kept.append(std::move(card));
        }
    } else {
        // The level deck only while it is the selected level's: the run never
        // shows another level's cards under this level's title.
        const QList<Card> source = m_pickedDeck                  ? *m_pickedDeck
                                   : m_app.deckOfSelectedLevel() ? m_app.dueQueue().ordered(now)
                                                                 : QList<Card>();
        for (const Card &card : source) {
            if (rapid::keeps(m_kindFilter, card.kind, false))
                kept.append(card);
        }
    }
    setCards(std::move(kept));
}

// Rebuilds the cards from source and filter and starts at the first. An empty result leaves the
// run paused and silent.
void RapidReviewSession::restart()
{
    applyFilter();
    setIndex(0);
    setRevealed(false);
    setFinished(false);
    setElapsedMs(0);
    // Without this, the next tick would add the time since the old run's last tick to the new
    // first card.
    m_lastTick.reset();
    const bool any = !m_cards.isEmpty();
    onCardChange(any);
    setPlaying(any);
}

void RapidReviewSession::tick()
{
    // Forgetting the last tick while the run stands still keeps the pause out of the card's time
    // when it resumes.
    if (!m_playing || m_finished || !hasCurrent()) {
        m_lastTick.reset();
        return;
    }
    const QDateTime now = m_clock.now();
    // The first tick after a start adds 0, and a clock set back adds 0 rather than a negative
    // step. Ticks at 1000 and 1052 ms add 52.
    const qint64 step = m_lastTick ? std::max<qint64>(0, m_lastTick->msecsTo(now)) : 0;
    m_lastTick = now;
    setElapsedMs(m_elapsedMs + step);
    if (m_autoFlip && !m_revealed && rapid::revealDue(m_elapsedMs, m_interval))
        setRevealed(true);
    if (!rapid::intervalUp(m_elapsedMs, m_interval))
        return;
    // Elapsed time keeps growing during the wait, so speechMayHold(), which compares it with the
    // pace, can end the wait even if speech does not.
    if (!m_muted && m_speaker.isSpeaking() && rapid::speechMayHold(m_elapsedMs, m_interval))
        return; // the card waits for its speech
    advance();
}

// Moves on one card, whether the ticker or the user asked. With 5 cards, index 4 is the last: the
// run then wraps to 0 under loop, or else stops and finishes with the index left where it is. The
// new card is spoken only while playing.
void RapidReviewSession::advance()
{
    if (m_index + 1 < count()) {
        setIndex(m_index + 1);
        onCardChange(m_playing);
    } else if (m_loop) {
        setIndex(0);
        // With a single card setIndex(0) changes nothing, so this call is what starts its time
        // again.
        onCardChange(m_playing);
    } else {
        setPlaying(false);
        m_speaker.stop();
        setFinished(true);
    }
}

void RapidReviewSession::back()
{
    // Going back stops at the first card, even with loop on.
    if (m_index <= 0)
        return;
    setIndex(m_index - 1);
    onCardChange(m_playing);
}

// Call it after setIndex(), since it speaks and prefetches from the current index. It also serves
// to start the same card over.
void RapidReviewSession::onCardChange(bool speak)
{
    setElapsedMs(0);
    setRevealed(false);
    prefetchUpcomingImages();
    const std::optional<Card> card = currentCard();
    if (speak && !m_muted && card)
        m_speaker.speak(card->reading.isEmpty() ? card->expression : card->reading, rapidSpeechRate);
}

// Fetches the current card's picture and the next three, wrapping at the end: index 8 of 10 asks
// for 8, 9, 0 and 1. A deck shorter than four is covered once, without repeats.
void RapidReviewSession::prefetchUpcomingImages()
{
    if (!m_images || m_cards.isEmpty())
        return;
    const int n = count();
    for (int offset = 0; offset < std::min(4, n); ++offset) {
        // The second modulo keeps the position in range even for a negative index, where % alone
        // gives a negative result.
        const int at = ((m_index + offset) % n + n) % n;
        if (const std::optional<QUrl> url = m_app.imageURL(m_cards.at(at).imagePath))
            m_images->prefetch(*url);
    }
}

// Records the review and flashes the badge but does not move on; the card stays until its time is
// up or the user advances. Marking the same card twice counts twice.
void RapidReviewSession::mark(rapid::Mark mark)
{
    const std::optional<Card> card = currentCard();
    if (!card)
        return;
    m_app.recordReview(*card, rapid::markRating(mark));
    ++m_marked;
    Q_EMIT markedChanged();
    setMarkFlash(mark);
    [[maybe_unused]] auto clearing = clearFlashLater(mark);
}

QCoro::Task<void> RapidReviewSession::clearFlashLater(rapid::Mark mark)
{
    QPointer<RapidReviewSession> self(this);
    auto sleeping = m_clock.sleep(rapidFlashTime, this);
    co_await sleeping;
    // Another mark made during the wait has its own flash, which this older timer must not clear.
    if (self && self->m_markFlash == mark)
        self->setMarkFlash(std::nullopt);
}

void RapidReviewSession::dragMoved(double dx, double dy)
{
    setDrag(rapid::dragOffset(dx, dy));
}

void RapidReviewSession::dragEnded(double dx, double dy)
{
    // The card returns to rest before the action runs. The action is decided from the arguments,
    // so clearing the stored offset does not affect it.
    setDrag({});
    switch (rapid::dragAction(dx, dy)) {
    case rapid::DragAction::markNeedsReview:
        mark(rapid::Mark::needsReview);
        break;
    case rapid::DragAction::markKnown:
        mark(rapid::Mark::known);
        break;
    case rapid::DragAction::advance:
        advance();
        break;
    case rapid::DragAction::back:
        back();
        break;
    case rapid::DragAction::none:
        break;
    }
}

// The first click shows the answer and the next one moves on.
void RapidReviewSession::clickCard()
{
    if (m_revealed)
        advance();
    else
        setRevealed(true);
}

// Resuming here continues the card's time where it stopped and does not speak again, unlike
// togglePlaying().
void RapidReviewSession::pressCard()
{
    setPlaying(!m_playing);
    if (!m_playing)
        m_speaker.stop();
}

void RapidReviewSession::togglePlaying()
{
    // A finished run has nothing left to resume: the button that reads
    // "Start review" starts it again from its first card.
    if (m_finished) {
        swipeAgain();
        return;
    }
    setPlaying(!m_playing);
    // Resuming by the button starts the card over: its time returns to 0, its answer hides and it
    // is spoken again.
    if (m_playing)
        onCardChange(true);
    else
        m_speaker.stop();
}

void RapidReviewSession::toggleMute()
{
    setMuted(!m_muted);
    if (m_muted)
        m_speaker.stop();
    else if (m_playing)
        onCardChange(true);
}

void RapidReviewSession::choosePace(double seconds)
{
    // Zero, negative, infinite and NaN paces are refused before they can reach the stored setting.
    if (!std::isfinite(seconds) || seconds <= 0)
        return;
    m_app.defaults().setNumber(QString::fromLatin1(intervalKey), seconds);
    if (m_interval != seconds) {
        m_interval = seconds;
        Q_EMIT intervalChanged();
        Q_EMIT elapsedChanged(); // the time bar's part
    }
    // Caps the time already spent at the new pace: after 12 s, choosing 5 s leaves 5000 ms, so the
    // time bar does not overrun.
    setElapsedMs(std::min(m_elapsedMs, std::llround(seconds * 1000.0)));
}

// Runs the same cards again without rebuilding them, unlike restart().
void RapidReviewSession::swipeAgain()
{
    setIndex(0);
    setFinished(false);
    onCardChange(true);
    setPlaying(true);
}

// Keeps the current source and changes only which kinds it shows. An unknown value leaves the run
// untouched.
void RapidReviewSession::chooseFilter(const QString &raw)
{
    const std::optional<rapid::KindFilter> filter = rapid::kindFilterFromRawValue(raw);
    if (!filter)
        return;
    setKindFilter(*filter);
    restart();
}

void RapidReviewSession::chooseLevelDeck(const QString &raw)
{
    const std::optional<rapid::KindFilter> filter = rapid::kindFilterFromRawValue(raw);
    if (!filter)
        return;
    // Dropping the saved or picked deck lets applyFilter() fall through to the level deck.
    setDeckSource(false, std::nullopt, QString());
    setKindFilter(*filter);
    restart();
}

void RapidReviewSession::chooseSavedDeck()
{
    // An empty notebook leaves the current run going instead of replacing it with nothing.
    if (m_app.savedItems().items().isEmpty())
        return;
    setDeckSource(true, std::nullopt, rapid::savedDeckTitle());
    // Any narrower filter from the run before is lifted, so it does not carry over to the saved
    // items.
    setKindFilter(rapid::KindFilter::all);
    restart();
}

// The kind filter stays, so the run may hold fewer cards than the lesson does.
void RapidReviewSession::lessonPicked(int lessonNo, const CardDeck &deck)
{
    setDeckSource(false, deck.cards(), rapid::lessonDeckTitle(lessonNo, m_app.selectedLevel()));
    restart();
}

void RapidReviewSession::chooseDeck(int row)
{
    if (row < 0 || row >= static_cast<int>(rapid::decks.size()))
        return;
    // The row is an index into rapid::decks, so reordering that array changes what each row
    // starts. The lesson row only opens the picker; the source changes later, in lessonPicked().
    switch (rapid::decks.at(row)) {
    case rapid::Deck::coreVocabulary:
        chooseLevelDeck(QStringLiteral("vocab"));
        break;
    case rapid::Deck::kanji:
        chooseLevelDeck(QStringLiteral("kanji"));
        break;
    case rapid::Deck::courseLesson:
        setLessonPicker(true);
        break;
    case rapid::Deck::saved:
        chooseSavedDeck();
        break;
    }
}

// The position counts in the whole run, not in the searched list. The card is spoken even when the
// run is paused, and jumping to the current card starts it over.
void RapidReviewSession::jumpTo(int position)
{
    if (position < 0 || position >= count())
        return;
    setIndex(position);
    setFinished(false);
    onCardChange(true);
}

void RapidReviewSession::levelChanged()
{
    // Done before the preset check, because the deck cards name the level even when a preset
    // supplies the run.
    refreshDeckTitle();
    if (m_preset)
        return;
    setDeckSource(false, std::nullopt, QString());
    // Each reload takes a new number: if loads 4 and 5 overlap, load 4 finds the counter at 5 and
    // leaves the restart to load 5.
    [[maybe_unused]] auto reloading = reloadForLevel(++m_levelLoads);
}

QCoro::Task<void> RapidReviewSession::reloadForLevel(quint64 load)
{
    QPointer<RapidReviewSession> self(this);
    auto loading = m_app.loadDeck();
    co_await loading;
    // Only the newest of overlapping reloads restarts the run.
    if (self && self->m_levelLoads == load)
        self->restart();
}

void RapidReviewSession::setCards(QList<Card> cards)
{
    m_cards = std::move(cards);
    m_cardList.setCards(m_cards);
    Q_EMIT cardsChanged();
    // The index may be unchanged while the card at it is another one, so the current card is
    // refreshed here too.
    refreshCurrent();
}

void RapidReviewSession::setIndex(int index)
{
    // Nothing happens for an equal index, so callers that want the card started over call
    // onCardChange() themselves.
    if (m_index == index)
        return;
    m_index = index;
    m_cardList.setCurrent(index);
    Q_EMIT indexChanged();
    refreshCurrent();
}

void RapidReviewSession::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

void RapidReviewSession::setPlaying(bool value)
{
    if (m_playing == value)
        return;
    m_playing = value;
    Q_EMIT playingChanged();
}

void RapidReviewSession::setRevealed(bool value)
{
    if (m_revealed == value)
        return;
    m_revealed = value;
    Q_EMIT revealedChanged();
}

void RapidReviewSession::setFinished(bool value)
{
    if (m_finished == value)
        return;
    m_finished = value;
    Q_EMIT finishedChanged();
}

void RapidReviewSession::setMuted(bool value)
{
    if (m_muted == value)
        return;
    m_muted = value;
    Q_EMIT mutedChanged();
}

void RapidReviewSession::setElapsedMs(qint64 ms)
{
    if (m_elapsedMs == ms)
        return;
    m_elapsedMs = ms;
    Q_EMIT elapsedChanged();
}

void RapidReviewSession::setDrag(rapid::DragOffset drag)
{
    if (m_drag == drag)
        return;
    // The badge depends on the drag as well as the mark flash, so it is read before and after the
    // change, and signalled only if it differs.
    const rapid::Badge before = badge();
    m_drag = drag;
    Q_EMIT dragChanged();
    emitBadgeFrom(before);
}

void RapidReviewSession::setMarkFlash(std::optional<rapid::Mark> mark)
{
    if (m_markFlash == mark)
        return;
    const rapid::Badge before = badge();
    m_markFlash = mark;
    emitBadgeFrom(before);
}

void RapidReviewSession::emitBadgeFrom(rapid::Badge before)
{
    const rapid::Badge now = badge();
    if (now == before)
        return;
    // When the badge goes, the known flag keeps its last value instead of falling back to a
    // default.
    if (now != rapid::Badge::none)
        m_badgeKnown = rapid::badgeIsKnown(now);
    Q_EMIT badgeChanged();
}

void RapidReviewSession::setKindFilter(rapid::KindFilter filter)
{
    if (m_kindFilter == filter)
        return;
    m_kindFilter = filter;
    Q_EMIT kindFilterChanged();
    // The card's identity includes the filter, so it changes even when the card does not.
    refreshCurrent();
    refreshDeckTitle();
}

// Replaces the three source fields together so they cannot disagree, and signals without
// comparing. The cards stay the old ones until the caller restarts the run.
void RapidReviewSession::setDeckSource(bool savedDeck, std::optional<QList<Card>> picked,
                                       const QString &lessonTitle)
{
    m_usingSavedDeck = savedDeck;
    m_pickedDeck = std::move(picked);
    m_lessonDeckTitle = lessonTitle;
    Q_EMIT deckSourceChanged();
    refreshDeckTitle();
}

void RapidReviewSession::refreshCurrent()
{
    const std::optional<Card> card = currentCard();
    std::optional<QUrl> image = card ? m_app.imageURL(card->imagePath) : std::nullopt;
    if (image && m_images)
        image = CardImageCache::source(*image); // the picture the prefetch keeps
    m_current = card ? rapidCardValue(*card, m_index, image) : QVariantMap();
    m_identity = card ? rapid::cardIdentity(card->itemKey, m_kindFilter) : QString();
    Q_EMIT currentChanged();
}

rapid::DeckChoice RapidReviewSession::deckChoice() const
{
    rapid::DeckChoice choice;
    choice.level = m_app.selectedLevel();
    choice.filter = m_kindFilter;
    choice.usingSavedDeck = m_usingSavedDeck;
    // This is the size of the picked lesson before the kind filter, so the deck card's count does
    // not follow the filter.
    if (m_pickedDeck)
        choice.pickedCount = m_pickedDeck->size();
    choice.lessonDeckTitle = m_lessonDeckTitle;
    return choice;
}

// The deck cards are updated before the early return: with a preset title the title stays equal
// across a level change, while the cards' texts do not.
void RapidReviewSession::refreshDeckTitle()
{
    // Every change of the deck's title (source, filter, level) is one of the deck cards' too.
    m_deckCards.setChoice(deckChoice());
    QString title = deckTitle();
    if (title == m_deckTitle)
        return;
    m_deckTitle = std::move(title);
    Q_EMIT deckTitleChanged();
}

} // namespace tanviro
