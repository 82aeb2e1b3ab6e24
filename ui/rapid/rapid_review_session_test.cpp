/*
 * Runs the review session through its public calls and reads the outcome from its getters, from
 * the texts the local voice was given, from the review logs queued in the model's sync store and
 * from the fake service's requests. Each test prepares the model or the service's answers, gets a
 * session (usually from open()), then moves the manual clock and ticks. Because card time is the
 * difference between readings of that clock, exact milliseconds can be asserted. The model, the
 * queued logs, the image cache and the voice's history outlive a session, so tests that open
 * several sessions compare against totals carried over from earlier ones.
 */
#include "rapid/rapid_review_session.h"

#include "course/course_test_support.h"
#include "images/card_image_cache.h"
#include "platform/testing/fake_audio_output.h"
#include "platform/testing/fake_local_voice.h"
#include "platform/testing/silent_neural_voice.h"
#include "speech/japanese_tts.h"
#include "state/app_model_test_support.h"
#include "stores/saved_items_store.h"
#include "stores/sync_store.h"
#include "study/card_speaker.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using namespace tanviro::testing;

// A card of the kind, "<key>" written and read "<key>よみ", with an image
// when `image` is given.
Card rapidCard(CardKind kind, const QString &key, const std::optional<QString> &image = std::nullopt)
{
    Card card;
    // The expected texts in the tests are built on this form: "vocab:2" in a queued log,
    // "kanji:日-vocab" as a card identity.
    card.itemKey = cardKindRawValue(kind) + QLatin1Char(':') + key;
    card.kind = kind;
    card.expression = key;
    card.reading = key + QStringLiteral("よみ");
    card.meaning = QStringLiteral("nghĩa ") + key;
    card.level = QStringLiteral("N5");
    card.imagePath = image;
    card.memory = MemoryState::fresh(kModelNow);
    return card;
}

// Keys run from "1", so the card at index i is "vocab:<i + 1>" and is spoken as "<i + 1>よみ": index
// 1 sounds as "2よみ".
CardDeck wordDeck(int count)
{
    QList<Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(rapidCard(CardKind::vocab, QString::number(i)));
    return CardDeck(cards);
}

QByteArray rapidGrammarJson(int count)
{
    // Made an array explicitly, because a default json value dumps as "null"; with a count of 0
    // the service answers "[]", an empty list.
    nlohmann::json array = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        GrammarDTO grammar;
        grammar.id = i;
        grammar.level = QStringLiteral("N5");
        grammar.pattern = QStringLiteral("〜文%1").arg(i);
        grammar.explanationVi = QStringLiteral("ngữ pháp");
        array.push_back(nlohmann::json(grammar.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// A session over a signed-out model on the fake service, the manual clock
// and the real speech engine over a local voice that speaks until told to
// stop; the card pictures go through a cache of their own.
struct RapidReviewTest : AppModelFixture
{
    SilentNeuralVoice service;
    FakeLocalVoice voice;
    FakeAudioOutput audio;
    // The engine keeps to the members above it and the speaker to the engine, so the order of
    // declaration matters: members are built downwards and destroyed upwards, the session first.
    JapaneseTTS tts{service, voice, audio, clock};
    TtsCardSpeaker speaker{tts};
    CardImageCache images;
    std::unique_ptr<RapidReviewSession> owned;

    void TearDown() override
    {
        // The session refers to the model, which must outlive it, so it goes before the base
        // fixture tears down.
        owned.reset();
        AppModelFixture::TearDown();
    }

    // The service's level deck: `words` words, then the kanji, then
    // `grammar` grammar points.
    void serve(int words, const QStringList &kanji = {}, int grammar = 0)
    {
        fake.answerJson("GET", "/api/v1/vocab/search", wordsJson(words));
        fake.answerJson("GET", "/api/v1/kanji/search", testing::kanjiJson(kanji));
        fake.answerJson("GET", "/api/v1/grammar/search", rapidGrammarJson(grammar));
    }

    // A session made and loaded as its page does; with `preset` it runs those cards.
    RapidReviewSession &open(std::optional<CardDeck> preset = std::nullopt, const QString &title = QString())
    {
        // Made here just when the test has not done so; a test that picks a level, saves items or
        // holds replies first calls makeModel() itself.
        if (!model)
            makeModel();
        // The new session is built before the old one is destroyed by the assignment. The old one
        // stops speech as it goes, which happens before loadCards() below can speak. A reference
        // returned by an earlier open() is dead from here on.
        owned = std::make_unique<RapidReviewSession>(*model, speaker, clock, &images);
        // Tests whether a preset was passed, not whether it has cards: an empty CardDeck is handed
        // over too, and no argument at all leaves the session on the level deck.
        if (preset)
            owned->setPresetCards(*preset);
        owned->setPresetTitle(title);
        owned->loadCards();
        // A new session reports loading from its construction, so this wait cannot pass before the
        // load has run.
        EXPECT_TRUE(waitUntil([&] { return !owned->loading(); }));
        // This tick sets the baseline and counts nothing, so the first walk() or step() of a test
        // counts in full.
        owned->tick(); // the clock's first reading
        return *owned;
    }

    // Moves the clock by `by` in ticks of 50 ms.
    void walk(std::chrono::milliseconds by)
    {
        // The last step is cut to what is left: 120 ms would go as 50, 50 and 20. Small steps
        // matter where a card must change on the way, since the time after the change then counts
        // for the next card.
        for (auto left = by; left > 0ms; left -= 50ms) {
            clock.advance(std::min(left, std::chrono::milliseconds(50)));
            owned->tick();
        }
    }
    void step(std::chrono::milliseconds by)
    {
        // The whole jump is counted by a single tick, which lets a test stand one millisecond
        // before a limit and then on it.
        clock.advance(by);
        owned->tick();
    }

    QStringList queued() const
    {
        // The store comes in as a parameter and not as a capture: a coroutine's parameters live in
        // its frame, while captures would live in the lambda object. Waiting for the task below
        // keeps the store alive for as long as it is read.
        auto reading = [](SyncStore &sync) -> QCoro::Task<QStringList> {
            auto pending = sync.pending();
            const std::vector<SyncReviewLog> logs = co_await pending;
            QStringList out;
            // An entry joins item key and rating, as in "vocab:2:again".
            for (const SyncReviewLog &log : logs)
                out.append(log.itemKey + QLatin1Char(':') + log.rating);
            co_return out;
        };
        auto task = reading(model->sync());
        return QCoro::waitFor(task);
    }
    QStringList queuedOnce(qsizetype count)
    {
        QStringList logs;
        // The result of the wait is not used: on a timeout the logs found so far are returned and
        // the caller's comparison fails on them. More than `count` entries are returned as well,
        // so surplus logs are not hidden.
        waitUntil([&] {
            logs = queued();
            return logs.size() >= count;
        });
        return logs;
    }
    // What the local voice is saying, once it says something.
    QString sounding()
    {
        // Speech starts some time after it is asked for, hence the wait. If nothing sounds in time
        // the text is empty and the comparison fails.
        waitUntil([&] { return voice.current().has_value(); });
        return voice.current() ? voice.current()->text : QString();
    }
    // Whether the local voice has been given `count` texts in all.
    bool heard(qsizetype count)
    {
        // The wait accepts `count` or more, and the comparison after it then rejects a surplus.
        // The total covers the whole test, including texts of earlier sessions and those given
        // straight to the engine.
        return waitUntil([&] { return voice.spoken.size() >= count; }, 1000) && voice.spoken.size() == count;
    }
    void endSpeech()
    {
        // The engine hears of the end later than the voice does. Without the wait, the next tick
        // could still find speech sounding and hold the card.
        voice.finishCurrent();
        EXPECT_TRUE(waitUntil([&] { return !tts.isSpeaking(); }));
    }
};

// 55 % of 3500 ms is 1925 ms, so 1924 must still hide the meaning and one more millisecond must
// show it.
TEST_F(RapidReviewTest, TheMeaningShowsAt1925MsOf3500AndNeverByItselfWithoutAutoReveal)
{
    for (bool autoFlip : {true, false}) {
        SCOPED_TRACE(autoFlip);
        RapidReviewSession &s = open(wordDeck(2));
        s.setAutoFlip(autoFlip);
        step(1924ms);
        EXPECT_FALSE(s.revealed());
        step(1ms);
        EXPECT_EQ(s.revealed(), autoFlip);
        EXPECT_EQ(s.elapsedMs(), 1925);
        // Speech still sounding at the interval would hold the card, so it ends before the limit
        // is tried: 1925 + 1574 = 3499 ms stays, and 1 ms more moves on.
        endSpeech();
        step(1574ms);
        EXPECT_EQ(s.index(), 0);
        EXPECT_EQ(s.revealed(), autoFlip);
        step(1ms);
        EXPECT_EQ(s.index(), 1);
        EXPECT_FALSE(s.revealed());
        EXPECT_EQ(s.elapsedMs(), 0);
    }
}

TEST_F(RapidReviewTest, SpeechHoldsTheCardUntilItEndsOrEightSecondsMore)
{
    RapidReviewSession &s = open(wordDeck(3));
    ASSERT_EQ(sounding(), QStringLiteral("1よみ"));
    EXPECT_FLOAT_EQ(voice.current()->rate, 0.85F);
    // 5000 ms is past the interval of 3500 but short of the 11500 at which waiting ends. The plain
    // ratio would be about 1.43, so the check on the time bar also covers its cap at 1.
    walk(5000ms);
    EXPECT_EQ(s.index(), 0) << "the card waits for its speech";
    EXPECT_DOUBLE_EQ(s.timeFraction(), 1.0);
    endSpeech();
    // The end of speech alone moves nothing; the card changes at the next tick that finds silence.
    step(50ms);
    EXPECT_EQ(s.index(), 1) << "the speech ended";
    EXPECT_EQ(sounding(), QStringLiteral("2よみ"));

    // The second card counts from 0 at the tick that brought it: 11450 + 50 = 11500 ms, which is
    // 3500 + 8000. Its speech is left sounding throughout, so the limit is what ends it.
    walk(11450ms);
    EXPECT_EQ(s.index(), 1);
    step(50ms);
    EXPECT_EQ(s.index(), 2) << "interval + 8 s";
}

TEST_F(RapidReviewTest, MutedTheRunMovesOnAtTheIntervalWhateverSounds)
{
    RapidReviewSession &s = open(wordDeck(3));
    s.toggleMute();
    EXPECT_FALSE(tts.isSpeaking()) << "muting silences";
    tts.speak(QStringLiteral("他の声"), 1); // something else sounds
    walk(3500ms);
    EXPECT_EQ(s.index(), 1);
    // The two texts are the first card, spoken on opening, and the foreign one. The second card,
    // reached while muted, must add none.
    EXPECT_TRUE(heard(2)) << "nothing spoken while muted";
    s.toggleMute();
    EXPECT_EQ(sounding(), QStringLiteral("2よみ")) << "unmuting while playing speaks the card";
    EXPECT_EQ(s.elapsedMs(), 0);
}

TEST_F(RapidReviewTest, APauseKeepsTheTimeAndTheFirstStepAfterTheResumeAddsNothing)
{
    RapidReviewSession &s = open(wordDeck(2));
    walk(1000ms);
    s.pressCard();
    EXPECT_FALSE(s.playing());
    EXPECT_FALSE(tts.isSpeaking());
    // Time that passes during the pause must not be counted later, although the clock itself has
    // moved on by 5 s.
    step(5000ms);
    EXPECT_EQ(s.elapsedMs(), 1000);
    ASSERT_TRUE(heard(1));
    const qsizetype spoken = voice.spoken.size();
    s.pressCard();
    // The first tick after the resume takes a new baseline, so these 300 ms are dropped and the
    // next 200 ms give 1000 + 200 = 1200.
    step(300ms);
    EXPECT_EQ(s.elapsedMs(), 1000) << "the first step after the resume counts nothing";
    step(200ms);
    EXPECT_EQ(s.elapsedMs(), 1200);
    EXPECT_TRUE(heard(spoken)) << "a long-press resume says nothing";

    // The first call pauses and the second resumes. Unlike pressCard(), this resume starts the
    // card again and speaks it, adding one text.
    s.togglePlaying();
    s.togglePlaying(); // Space resumes from 0, spoken
    EXPECT_EQ(s.elapsedMs(), 0);
    EXPECT_TRUE(heard(spoken + 1));
}

TEST_F(RapidReviewTest, APaceChosenLaterCutsTheCardsTimeAndIsKept)
{
    RapidReviewSession &s = open(wordDeck(2));
    s.choosePace(5);
    // At 4.0 s of a 5 s card, a pace of 2 s cuts the time to 2.0 s. Going up to 8 s afterwards
    // does not give the cut time back.
    walk(4000ms);
    s.choosePace(2);
    EXPECT_DOUBLE_EQ(s.elapsed(), 2.0);
    EXPECT_EQ(settings.number(QString::fromLatin1(RapidReviewSession::intervalKey)), 2.0);
    s.choosePace(8);
    EXPECT_DOUBLE_EQ(s.elapsed(), 2.0) << "a longer pace leaves the time";
    s.choosePace(0);
    // Comparisons with NaN are false, so a plain "not above 0" test would let it through; both
    // this value and 0 must leave the pace at 8.
    s.choosePace(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(s.interval(), 8.0);
}

TEST_F(RapidReviewTest, AStoredIntervalThatIsNoPositiveNumberRunsAt3_5AndStays)
{
    // The last value is a string: a number in text form is not accepted as an interval either.
    const nlohmann::json stored[] = {0, -2, std::numeric_limits<double>::quiet_NaN(), "5"};
    for (const nlohmann::json &value : stored) {
        SCOPED_TRACE(value.dump());
        settings.setValue(QString::fromLatin1(RapidReviewSession::intervalKey), value);
        RapidReviewSession &s = open(wordDeck(3));
        // Muted, so that speech cannot hold the card and the interval alone decides when it moves.
        s.toggleMute();
        EXPECT_EQ(s.interval(), 3.5);
        walk(3450ms);
        EXPECT_EQ(s.index(), 0) << "no advance at every tick";
        EXPECT_LT(s.timeFraction(), 1.0);
        walk(50ms);
        EXPECT_EQ(s.index(), 1);
        const auto kept = settings.value(QString::fromLatin1(RapidReviewSession::intervalKey));
        ASSERT_TRUE(kept);
        // Compared as text because NaN is unequal to itself, which would fail a comparison of the
        // values; as json text it is written "null" on both sides.
        EXPECT_EQ(kept->dump(), value.dump()) << "the stored value stays";
    }
}

TEST_F(RapidReviewTest, DragsMarkStepOrDoNothing)
{
    struct Case
    {
        double dx;
        double dy;
        int index;       // from the second card
        const char *log; // "" for none
    };
    // The longer axis decides: (-120, 100) goes on to the next card, while (-60, -100) marks.
    // Equal lengths count as horizontal, so (95, 95) goes back. Downwards marks for review and
    // upwards as known, both leaving the card in place. 90 vertically and 70 horizontally are
    // still too short to do anything.
    const Case cases[] = {
        {40, 100, 1, "vocab:2:again"},
        {40, -100, 1, "vocab:2:easy"},
        {-120, 100, 2, ""},
        {-60, -100, 1, "vocab:2:easy"},
        {0, 90, 1, ""},
        {70, 0, 1, ""},
        {-70, 0, 1, ""},
        {95, 95, 0, ""},
    };
    makeModel();
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dx) + ", " + ::testing::PrintToString(c.dy));
        // The queue belongs to the model and grows over the cases, whereas marked() starts at 0
        // with each session; the model is therefore made before the loop.
        const qsizetype before = queued().size();
        RapidReviewSession &s = open(wordDeck(3));
        // From the middle of three cards, both a step back to 0 and a step on to 2 show in the
        // index without wrapping round.
        s.advance();
        s.dragMoved(c.dx, c.dy);
        EXPECT_EQ(s.dragX() != 0 || s.dragY() != 0, c.dx != 0 || c.dy != 0);
        s.dragEnded(c.dx, c.dy);
        EXPECT_EQ(s.dragX(), 0);
        EXPECT_EQ(s.dragY(), 0);
        EXPECT_EQ(s.index(), c.index);
        const QString log = QString::fromUtf8(c.log);
        EXPECT_EQ(s.marked(), log.isEmpty() ? 0 : 1);
        if (!log.isEmpty())
            EXPECT_EQ(queuedOnce(before + 1).constLast(), log);
        else
            EXPECT_EQ(queued().size(), before);
    }
}

TEST_F(RapidReviewTest, AMarkFlashesItsBadgeForSevenTenthsOfASecondAndNeedsACard)
{
    RapidReviewSession &s = open(wordDeck(2));
    s.markKnown();
    EXPECT_EQ(s.badgeText(), QStringLiteral("Marked as known"));
    EXPECT_TRUE(s.badgeKnown());
    // A drag of 60 already shows its hint, ahead of the flash, although it is too short to mark.
    // At 40 there is no hint and the flash shows through again.
    s.dragMoved(0, 60);
    EXPECT_EQ(s.badgeText(), QStringLiteral("Needs review ↓")) << "the drag hides the flash";
    s.dragMoved(0, 40);
    EXPECT_EQ(s.badgeText(), QStringLiteral("Marked as known"));
    s.dragEnded(0, 40);
    // The clock moves without a tick: the flash is timed on the clock itself and not by the card's
    // ticks. 699 + 1 reaches the 700 ms.
    clock.advance(699ms);
    EXPECT_EQ(s.badgeText(), QStringLiteral("Marked as known"));
    clock.advance(1ms);
    EXPECT_EQ(s.badgeText(), QString());
    EXPECT_TRUE(s.badgeKnown()) << "the badge fades out in its own colour";
    EXPECT_EQ(s.index(), 0) << "marking leaves the card";
    s.markNeedsReview();
    EXPECT_FALSE(s.badgeKnown());
    clock.advance(700ms);
    EXPECT_EQ(s.badgeText(), QString());
    EXPECT_FALSE(s.badgeKnown());

    // Replaces the first session, so `s` must not be used below. The queue stays with the model
    // and must hold just the two logs of the first session.
    RapidReviewSession &empty = open(CardDeck());
    empty.markNeedsReview();
    EXPECT_EQ(empty.marked(), 0);
    EXPECT_EQ(empty.badgeText(), QString());
    EXPECT_FALSE(empty.hasCurrent());
    EXPECT_TRUE(empty.current().isEmpty());
    EXPECT_EQ(queuedOnce(2), (QStringList{QStringLiteral("vocab:1:easy"), QStringLiteral("vocab:1:again")}));
}

TEST_F(RapidReviewTest, PresetCardsIgnoreTheFilterAndTheLevel)
{
    serve(2);
    makeModel();
    // One card of each kind: under the default vocabulary filter, a narrowed deck would have fewer
    // than three.
    const CardDeck preset(QList<Card>{rapidCard(CardKind::vocab, QStringLiteral("a")),
                                      rapidCard(CardKind::kanji, QStringLiteral("b")),
                                      rapidCard(CardKind::grammar, QStringLiteral("c"))});
    RapidReviewSession &s = open(preset, QStringLiteral("Saved"));
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(s.deckTitleText(), QStringLiteral("Saved"));
    // Forgets the requests made so far, so that the list read at the end shows what the filter and
    // level changes cause.
    fake.clear();
    s.chooseFilter(QStringLiteral("kanji"));
    EXPECT_EQ(s.count(), 3);
    model->selectLevel(QStringLiteral("N4"));
    // Gives a wrongly started load time to send its request; checked at once, the empty list would
    // prove little.
    settle(100);
    EXPECT_EQ(s.count(), 3);
    EXPECT_TRUE(fake.requests().isEmpty()) << "no deck is loaded for a preset run";
}

TEST_F(RapidReviewTest, TheSavedDeckKeepsGrammarUnderAllTheLevelDeckDropsIt)
{
    serve(2, {QStringLiteral("日")}, 1);
    makeModel();
    SavedItemsStore &saved = model->savedItems();
    // The grammar point is saved before the kanji, so with the newest first the kanji must come at
    // 0 and the grammar at 1.
    saved.toggle(SavedKind::grammar, QStringLiteral("g"), QStringLiteral("〜は"), QString(),
                 QStringLiteral("thì"), QString());
    saved.toggle(SavedKind::kanji, QStringLiteral("月"), QStringLiteral("月"), QString(), QString(),
                 QString());
    RapidReviewSession &s = open();
    EXPECT_EQ(s.deckTitleText(), QStringLiteral("JLPT N5 · Vocabulary"));
    EXPECT_EQ(s.count(), 2);
    // The service holds two words, one kanji and one grammar point; "all" on the level deck gives
    // 2 + 1 = 3.
    s.chooseFilter(QStringLiteral("all"));
    EXPECT_EQ(s.count(), 3) << "words and kanji, no grammar";
    for (const Card &card : s.cards())
        EXPECT_NE(card.kind, CardKind::grammar);

    s.chooseSavedDeck();
    EXPECT_EQ(s.deckTitleText(), QStringLiteral("Saved"));
    EXPECT_EQ(s.kindFilterRaw(), QStringLiteral("all"));
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.cards().at(0).itemKey, QStringLiteral("kanji:月")) << "newest first";
    EXPECT_EQ(s.cards().at(1).kind, CardKind::grammar);
    EXPECT_EQ(s.cards().at(1).level, QStringLiteral("N5"));
    s.chooseLevelDeck(QStringLiteral("kanji"));
    EXPECT_FALSE(s.usingSavedDeck());
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.deckTitleText(), QStringLiteral("JLPT N5 · Kanji"));
}

TEST_F(RapidReviewTest, ALevelChangeDropsALessonDeckAndOnlyTheNewestReloadRestarts)
{
    serve(3);
    makeModel();
    model->selectLevel(QStringLiteral("N4"));
    RapidReviewSession &s = open();
    s.lessonPicked(12, wordDeck(2));
    EXPECT_EQ(s.deckTitleText(), QStringLiteral("Lesson 12 · N4"));
    EXPECT_TRUE(s.hasPickedDeck());
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.cards().at(0).itemKey, QStringLiteral("vocab:1"));
    // Leaves the first card, so that an early restart would show as index 0.
    s.advance();

    // The last argument holds the replies until they are released, which lets the test choose the
    // order of arrival. Four words tell the new deck from the lesson's two cards.
    fake.answer("GET", "/api/v1/vocab/search", reply(200, wordsJson(4, 10), true));
    model->selectLevel(QStringLiteral("N3"));
    model->selectLevel(QStringLiteral("N2"));
    EXPECT_FALSE(s.hasPickedDeck());
    EXPECT_EQ(s.deckTitleText(), QStringLiteral("JLPT N2 · Vocabulary"));
    ASSERT_TRUE(fake.waitForHeld(2));
    EXPECT_EQ(s.index(), 1) << "the run goes on until the new deck arrives";
    EXPECT_EQ(s.count(), 2);

    // The N2 reply arrives first and restarts the run. The run is then moved to index 1 before the
    // older N3 reply is let through, so a second restart would be seen as a return to 0.
    ASSERT_TRUE(fake.releaseLast());
    ASSERT_TRUE(waitUntil([&] { return s.count() == 4; }));
    EXPECT_EQ(s.index(), 0);
    EXPECT_TRUE(s.playing());
    s.advance();
    ASSERT_TRUE(fake.releaseNext());
    settle(200);
    EXPECT_EQ(s.index(), 1) << "the older reload restarts nothing";
}

// The index is 0 before and after the wrap, so it cannot show that the card began again; the
// cleared time and the second spoken text do.
TEST_F(RapidReviewTest, OneCardWithLoopWrapsAndSpeaksAgain)
{
    RapidReviewSession &s = open(wordDeck(1));
    endSpeech();
    walk(3500ms);
    EXPECT_EQ(s.index(), 0);
    EXPECT_EQ(s.elapsedMs(), 0);
    EXPECT_TRUE(heard(2)) << "spoken again";
    EXPECT_EQ(s.layersBehind(), 0);
}

TEST_F(RapidReviewTest, TheLastCardWithoutLoopFinishesAndSwipeAgainOrStartKeepsTheMarks)
{
    // "Swipe again" and the deck column's start button (play/pause) alike.
    const std::vector<std::pair<const char *, void (RapidReviewSession::*)()>> starts = {
        {"swipe again", &RapidReviewSession::swipeAgain},
        {"start", &RapidReviewSession::togglePlaying},
    };
    for (const auto &[name, start] : starts) {
        SCOPED_TRACE(name);
        RapidReviewSession &s = open(wordDeck(2));
        s.setLoop(false);
        EXPECT_EQ(s.layersBehind(), 1);
        s.markNeedsReview();
        s.advance();
        EXPECT_EQ(s.layersBehind(), 0);
        // Speech must be sounding here, or the silence expected after finishing would prove
        // nothing.
        ASSERT_TRUE(tts.isSpeaking());
        s.advance();
        EXPECT_TRUE(s.finished());
        EXPECT_FALSE(s.playing());
        EXPECT_FALSE(tts.isSpeaking());
        // Finishing leaves the run on its last card, and either way of starting must take it back
        // to the first.
        EXPECT_EQ(s.index(), 1);

        (s.*start)();
        EXPECT_FALSE(s.finished());
        EXPECT_TRUE(s.playing());
        EXPECT_EQ(s.index(), 0);
        EXPECT_EQ(s.marked(), 1);
        EXPECT_EQ(sounding(), QStringLiteral("1よみ"));
    }
}

TEST_F(RapidReviewTest, LoadingCardsAgainOnAFinishedRunShowsTheStage)
{
    RapidReviewSession &s = open(wordDeck(2));
    s.setLoop(false);
    // Goes to the last of the two cards, from which one advance finishes the run, as looping is
    // off.
    s.jumpTo(1);
    s.advance();
    ASSERT_TRUE(s.finished());
    s.loadCards();
    ASSERT_TRUE(waitUntil([&] { return !s.finished(); }));
    EXPECT_EQ(s.index(), 0);
    EXPECT_TRUE(s.playing());
    EXPECT_EQ(sounding(), QStringLiteral("1よみ"));
}

// A small picture as PNG bytes.
QByteArray pngBytes()
{
    // The tests wait for a picture that is not null in the cache, so the service has to send a
    // real image that can be decoded.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(RapidReviewTest, ImagesOfTheComingCardsAreFetchedOnceThroughTheCache)
{
    const QByteArray png = pngBytes();
    for (const char *path : {"/a.png", "/c.png", "/e.png"})
        fake.answer("GET", path, reply(200, png));
    makeModel();
    // Card "c" carries the full address and the others a bare file name; both forms must lead to
    // the same kind of request.
    const QUrl c = *model->imageURL(QStringLiteral("c.png"));
    const QUrl e = *model->imageURL(QStringLiteral("e.png"));
    // Five cards, three with a picture; the fifth is beyond the first four.
    const CardDeck deck(
        QList<Card>{rapidCard(CardKind::vocab, QStringLiteral("a"), QStringLiteral("a.png")),
                    rapidCard(CardKind::vocab, QStringLiteral("b")),
                    rapidCard(CardKind::vocab, QStringLiteral("c"), c.toString()),
                    rapidCard(CardKind::vocab, QStringLiteral("d")),
                    rapidCard(CardKind::vocab, QStringLiteral("e"), QStringLiteral("e.png"))});
    const auto fetched = [&](const char *path) {
        return std::count_if(fake.requests().begin(), fake.requests().end(),
                             [&](const RecordedRequest &request) { return request.rawPath == path; });
    };
    // With "a" shown, the four cards in reach are a, b, c and d, the shown one included. After one
    // advance they are b, c, d and e, which brings in the last picture.
    RapidReviewSession &s = open(deck);
    ASSERT_TRUE(waitUntil([&] { return !images.cached(c).isNull(); }));
    EXPECT_EQ(fetched("/a.png"), 1);
    EXPECT_EQ(fetched("/e.png"), 0) << "the fifth card is not among the coming four";
    // The stage loads the shown card's picture from the cache.
    EXPECT_EQ(s.current().value(QStringLiteral("imageUrl")).toUrl(),
              CardImageCache::source(*model->imageURL(QStringLiteral("a.png"))));
    s.advance();
    ASSERT_TRUE(waitUntil([&] { return !images.cached(e).isNull(); }));
    EXPECT_EQ(s.current().value(QStringLiteral("imageUrl")).toString(), QString());
    // Round the deck twice, back and forth: every picture came once.
    for (int i = 0; i < 10; ++i)
        s.advance();
    // Ten advances from the second of five cards go round twice and end on it again; the steps
    // back then pass over pictures already held.
    s.back();
    s.back();
    settle(50);
    for (const char *path : {"/a.png", "/c.png", "/e.png"})
        EXPECT_EQ(fetched(path), 1) << path;
}

TEST_F(RapidReviewTest, TheStageTextsOfACard)
{
    Card kanji = rapidCard(CardKind::kanji, QStringLiteral("日"));
    kanji.reading = kanji.expression;
    kanji.hanViet = QStringLiteral("NHẬT");
    Card grammar = rapidCard(CardKind::grammar, QStringLiteral("g"));
    grammar.hanViet = QString();
    RapidReviewSession &s = open(CardDeck(QList<Card>{kanji, grammar}));
    EXPECT_EQ(s.current().value(QStringLiteral("header")).toString(), QStringLiteral("KANJI · #1"));
    EXPECT_EQ(s.current().value(QStringLiteral("readingLine")).toString(), QStringLiteral(" "));
    EXPECT_EQ(s.current().value(QStringLiteral("hanVietLine")).toString(),
              QStringLiteral("Sino-Vietnamese: NHẬT"));
    // The identity joins the item key and the filter, which is still "vocab" although a kanji is
    // shown, because preset cards are not narrowed by it.
    EXPECT_EQ(s.cardIdentity(), QStringLiteral("kanji:日-vocab"));
    s.advance();
    // A grammar card also gets the VOCAB header, and the number is the index plus one.
    EXPECT_EQ(s.current().value(QStringLiteral("header")).toString(), QStringLiteral("VOCAB · #2"));
    EXPECT_EQ(s.current().value(QStringLiteral("hanVietLine")).toString(), QString());
    s.jumpTo(5);
    EXPECT_EQ(s.index(), 1) << "a position outside the deck does nothing";
}

TEST_F(RapidReviewTest, AReloadFindingTheSessionGoneTouchesNothingAndGoingStopsSpeech)
{
    fake.answer("GET", "/api/v1/vocab/search", reply(200, wordsJson(2), true));
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    makeModel();
    // Built directly, because open() waits for the load to end and the held reply prevents that.
    // No cache is given, so no images are fetched ahead.
    owned = std::make_unique<RapidReviewSession>(*model, speaker, clock);
    owned->loadCards();
    // Once the request is held, the session's task is waiting on it, and the session can be
    // destroyed in the middle of its load.
    ASSERT_TRUE(fake.waitForHeld(1));
    tts.speak(QStringLiteral("声"), 1);
    owned.reset();
    EXPECT_FALSE(tts.isSpeaking()) << "going stops speech";
    ASSERT_TRUE(fake.releaseNext());
    // The model finishes its own load without the session. The settling after it gives the
    // session's abandoned task time to run; touching the dead object would show there as a crash,
    // not as a failed check.
    ASSERT_TRUE(waitUntil([&] { return model->deckCount() == 2; }));
    settle(50);
}

TEST_F(RapidReviewTest, TheDeckCardsAreCountedWhenTheDeckOrTheNotebookChangesNotPerMove)
{
    serve(3, {QStringLiteral("日")});
    makeModel();
    RapidReviewSession &s = open();
    RapidDeckCards &decks = *s.deckCards();
    const auto text = [&](rapid::Deck deck) { return decks.card(deck).progressText; };
    EXPECT_EQ(text(rapid::Deck::coreVocabulary), QStringLiteral("0 / 3 words"));
    EXPECT_EQ(text(rapid::Deck::kanji), QStringLiteral("0 / 1 character"));
    EXPECT_EQ(text(rapid::Deck::saved), QStringLiteral("0 saved cards"));
    EXPECT_TRUE(decks.card(rapid::Deck::coreVocabulary).selected);
    // Taken after opening, so the counting done for the load itself is left out of the
    // comparisons.
    const int countings = decks.countings();
    walk(5000ms);
    s.advance();
    s.chooseFilter(QStringLiteral("kanji"));
    EXPECT_EQ(decks.countings(), countings) << "moves, ticks and chips count nothing";
    EXPECT_TRUE(decks.card(rapid::Deck::kanji).selected);

    // An empty notebook: the saved card does nothing.
    s.chooseDeck(3);
    EXPECT_FALSE(s.usingSavedDeck());
    EXPECT_EQ(s.kindFilterRaw(), QStringLiteral("kanji"));

    model->savedItems().toggle(SavedKind::vocab, QStringLiteral("本"), QStringLiteral("本"),
                               QStringLiteral("ほん"), QStringLiteral("sách"), QString());
    // One change of the notebook must cost exactly one counting.
    EXPECT_EQ(decks.countings(), countings + 1);
    EXPECT_EQ(text(rapid::Deck::saved), QStringLiteral("1 saved card"));
    s.chooseDeck(3);
    EXPECT_TRUE(s.usingSavedDeck());
    EXPECT_EQ(s.kindFilterRaw(), QStringLiteral("all"));
    // While the saved deck runs, the lesson card shows its title too, yet the saved card alone is
    // selected.
    EXPECT_EQ(decks.card(rapid::Deck::courseLesson).title, QStringLiteral("Saved"));
    EXPECT_EQ(text(rapid::Deck::courseLesson), QString::fromUtf8("Choose lesson…"));
    for (rapid::Deck deck : rapid::decks)
        EXPECT_EQ(decks.card(deck).selected, deck == rapid::Deck::saved);

    s.chooseDeck(2);
    EXPECT_TRUE(s.lessonPicker());
    s.lessonPicked(4, wordDeck(5));
    EXPECT_EQ(text(rapid::Deck::courseLesson), QStringLiteral("5 cards"));
    EXPECT_EQ(decks.card(rapid::Deck::courseLesson).title, QStringLiteral("Lesson 4 · N5"));

    // The search narrows the list, never the run.
    s.setSearchQuery(QStringLiteral(" 3よみ "));
    // The blanks around the search are ignored and the reading is matched. The list holds
    // positions in the deck, so the third card is 2 although it is the list's first row.
    EXPECT_EQ(s.cardList()->positions(), QList<int>{2});
    EXPECT_EQ(s.count(), 5);
    s.jumpTo(2);
    // Row 0 of the narrowed list stands for deck position 2, which jumpTo() has just made the
    // shown card.
    EXPECT_TRUE(s.cardList()->data(s.cardList()->index(0), RapidCardList::CurrentRole).toBool());
}

} // namespace
} // namespace tanviro
