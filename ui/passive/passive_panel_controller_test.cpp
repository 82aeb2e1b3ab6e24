/*
 * Drives the passive panel controller without a window, on a manual clock, and checks its
 * properties, the speech engine and the model's count of pending logs. Tests save settings, fill a
 * deck through the fake service, start the controller and move time with pass() or walk(). Waits
 * wake when the clock advances, but cards, speech and logs may arrive later through the event
 * loop, so such results are settled or waited for. Two parameterised groups cover how long an
 * answered quiz stays open and what may happen during a pause.
 */
#include "passive/passive_panel_controller.h"

#include "course/course_test_support.h"
#include "passive/passive_config_store.h"
#include "platform/testing/fake_audio_output.h"
#include "platform/testing/fake_local_voice.h"
#include "platform/testing/silent_neural_voice.h"
#include "speech/japanese_tts.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using namespace tanviro::testing;

// The windowless controller over a signed-out model on the fake service, the
// manual clock (08:00 UTC, inside the default hours) and the real speech
// engine over a local voice that speaks until told to stop.
struct PassivePanelControllerTest : AppModelFixture
{
    SilentNeuralVoice service;
    FakeLocalVoice voice;
    FakeAudioOutput audio;
    // Holds references to the three fakes above, so it is declared after them and destroyed before
    // them.
    JapaneseTTS tts{service, voice, audio, clock};
    std::unique_ptr<PassivePanelController> owned;

    void SetUp() override
    {
        // The base goes first: the controller made next borrows the fixture's settings and clock.
        AppModelFixture::SetUp();
        owned = std::make_unique<PassivePanelController>(settings, clock, QTimeZone::utc(), &tts);
    }
    void TearDown() override
    {
        // The controller must not outlive the settings, clock and speech engine it borrows, so it
        // goes before the base tears down.
        owned.reset();
        AppModelFixture::TearDown();
    }

    PassivePanelController &controller() { return *owned; }

    // A model whose deck holds `words` words.
    AppModel &modelWithDeck(int words)
    {
        // Kanji and grammar answer with status 500 below, so the deck holds vocabulary alone and a
        // test can predict its keys ("vocab:1" comes first).
        fake.answerJson("GET", "/api/v1/vocab/search", wordsJson(words));
        fake.answerJson("GET", "/api/v1/kanji/search", "{}", 500);
        fake.answerJson("GET", "/api/v1/grammar/search", "{}", 500);
        AppModel &m = makeModel();
        run(m.loadDeck());
        return m;
    }

    // Loads, changes and saves the whole config, so that fields the test does not name keep their
    // stored values.
    void save(const std::function<void(PassiveConfig &)> &change)
    {
        PassiveConfig config = PassiveConfigStore::load(settings);
        change(config);
        PassiveConfigStore::save(config, settings);
    }

    // A started controller with a deck and a pace of one minute, paused ten
    // minutes ago.
    AppModel &pausedTenMinutesAtAPaceOfAMinute()
    {
        // Saved before start(), so that the scheduler has the one-minute pace from its first
        // interval.
        save([](PassiveConfig &c) { c.intervalSeconds = 60; });
        AppModel &m = modelWithDeck(3);
        owned->start(m);
        owned->toggleSnooze();
        // Ten of the sixty minutes are gone when this returns, which leaves fifty minutes of
        // pause.
        pass(10min);
        return m;
    }

    // The controller keeps its last card after closing, so a key here does not mean that the panel
    // is open; isShowing() tells that. Empty before the first card.
    QString shownKey() const { return owned->card() ? owned->card()->itemKey : QString(); }

    // Moves the clock and lets queued cards reach the panel.
    void pass(std::chrono::milliseconds by)
    {
        // One single jump: a wait begun on waking counts from the end of the jump. Use walk()
        // where such follow-up waits matter.
        clock.advance(by);
        settle(10);
    }
    // Moves the clock in steps of 50 ms, so that a wait begun on waking
    // counts from its own moment.
    void walk(std::chrono::milliseconds by)
    {
        // The last step is cut to what is left, so the total is exact: 1399 ms is 27 steps of 50
        // ms and one of 49 ms.
        for (auto left = by; left > 0ms; left -= 50ms)
            clock.advance(std::min(left, std::chrono::milliseconds(50)));
    }
};

TEST_F(PassivePanelControllerTest, PauseEndsByItselfAfterAnHour)
{
    int changes = 0;
    QObject::connect(&controller(), &PassivePanelController::isPausedChanged, [&changes] { ++changes; });
    controller().toggleSnooze();
    EXPECT_TRUE(controller().isPaused());
    // One second short of snoozeMinutes; the next second reaches the hour exactly.
    clock.advance(59min + 59s);
    EXPECT_TRUE(controller().isPaused());
    clock.advance(1s);
    EXPECT_FALSE(controller().isPaused());
    // One signal for the pause and one for its end.
    EXPECT_EQ(changes, 2);
}

// Timeline in minutes: paused at 0, resumed and paused again at 30. The first wait wakes at 60 and
// must find that its pause number is outdated; the second ends its own pause at 90.
TEST_F(PassivePanelControllerTest, ResumingEndsThePauseAndItsHourLeavesALaterPauseAlone)
{
    controller().toggleSnooze();
    clock.advance(30min);
    controller().toggleSnooze();
    EXPECT_FALSE(controller().isPaused());
    controller().toggleSnooze(); // a new hour from here
    clock.advance(30min);        // the first hour is over
    EXPECT_TRUE(controller().isPaused());
    clock.advance(30min);
    EXPECT_FALSE(controller().isPaused());
}

// The hour's wait is still pending on the clock when the controller is destroyed. Waking past the
// hour must not touch the dead object; the test passes by getting through the advance.
TEST_F(PassivePanelControllerTest, HourEndingAfterTheControllerIsGoneDoesNothing)
{
    controller().toggleSnooze();
    owned.reset();
    clock.advance(61min);
    SUCCEED();
}

TEST_F(PassivePanelControllerTest, TheFirstCardComesOneIntervalAfterStartAndDeckChangesFeedTheQueue)
{
    AppModel &m = makeModel();
    controller().start(m);
    // The interval here is 900 s, so this stops one second early. The model was started with an
    // empty deck, so the cards loaded below can reach the scheduler only through the deck change.
    pass(899s);
    EXPECT_FALSE(controller().isShowing()) << "nothing before the interval, and an empty deck shows nothing";
    fake.answerJson("GET", "/api/v1/vocab/search", wordsJson(2));
    fake.answerJson("GET", "/api/v1/kanji/search", "{}", 500);
    fake.answerJson("GET", "/api/v1/grammar/search", "{}", 500);
    run(m.loadDeck());
    pass(1s);
    // The scheduler's card reaches the panel through the event loop, hence the wait after the
    // clock has moved.
    ASSERT_TRUE(waitUntil([&] { return controller().isShowing(); }));
    EXPECT_EQ(shownKey(), QStringLiteral("vocab:1"));
    EXPECT_EQ(controller().cardValue().value(QStringLiteral("expression")).toString(), QStringLiteral("語1"));
    EXPECT_EQ(m.pendingSyncCount(), 0) << "showing records nothing";
}

TEST_F(PassivePanelControllerTest, DisplayDurationClosesTheCardUnrecordedAndANewCardRestartsIt)
{
    AppModel &m = modelWithDeck(2);
    controller().start(m);
    controller().showNow();
    pass(2h);
    EXPECT_TRUE(controller().isShowing()) << "a duration of 0 keeps the card";

    // Saved after start(): the new duration must hold from the next card on.
    save([](PassiveConfig &c) { c.dwellSeconds = 15; });
    controller().showNow();
    // With 15 s per card, the first close is due at 15 s. The second card comes at 10 s, is still
    // there at 24 s and closes at 25 s, so a surviving first wait would show up in between.
    pass(10s);
    controller().showNow(); // the first card's close is cancelled
    pass(14s);
    EXPECT_TRUE(controller().isShowing());
    pass(1s);
    EXPECT_FALSE(controller().isShowing());
    // Gives a wrongly queued log time to appear before the count is read.
    settle(50);
    EXPECT_EQ(m.pendingSyncCount(), 0);
}

TEST_F(PassivePanelControllerTest, GradesAndAnswersQueueOneLogEachButNoneForTheSampleCard)
{
    AppModel &m = modelWithDeck(2);
    controller().start(m);
    controller().showNow();
    // The panel closes within the call, while the log is queued later; so the first is checked at
    // once and the second waited for.
    controller().rate(3);
    EXPECT_FALSE(controller().isShowing());
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 1; }));
    controller().showNow();
    controller().answerQuiz(false);
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 2; }));

    // Presented directly, because showNow() would pick a due card from the deck.
    controller().present(passiveSampleCard(clock.now()));
    controller().rate(4);
    EXPECT_FALSE(controller().isShowing());
    controller().present(passiveSampleCard(clock.now()));
    controller().answerQuiz(true);
    pass(1400ms);
    EXPECT_FALSE(controller().isShowing());
    // The count must still be 2 once queued work has run: neither the sample's grade nor its quiz
    // answer adds a log.
    settle(100);
    EXPECT_EQ(m.pendingSyncCount(), 2);
}

// One course of an answered quiz, with times counted from the answer. The test walks from
// speechEnds on to stillShown and then to hiddenBy, so they must not decrease.
struct QuizCloseCase
{
    // Becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char *name;
    std::chrono::milliseconds speechEnds; // 0: no speech; -1: never
    std::chrono::milliseconds stillShown;
    std::chrono::milliseconds hiddenBy;
};

class QuizClose : public PassivePanelControllerTest, public ::testing::WithParamInterface<QuizCloseCase>
{
};

TEST_P(QuizClose, WaitsForTheFeedbackPauseAndTheCardsSpeech)
{
    const QuizCloseCase c = GetParam();
    if (c.speechEnds != 0ms)
        save([](PassiveConfig &config) { config.soundEnabled = true; });
    Card word = passiveSampleCard(clock.now());
    // Without an example the card speaks one text, so a single finishCurrent() ends its speech.
    word.exampleJa.reset();
    controller().present(word);
    // Speech starts through the event loop. Answering earlier could find the engine silent and
    // close the panel after the plain pause.
    if (c.speechEnds != 0ms)
        ASSERT_TRUE(waitUntil([&] { return tts.isSpeaking(); }));
    controller().answerQuiz(true);
    std::chrono::milliseconds at = 0ms;
    // Endless speech (-1) skips this block, so its walk starts from 0 and the voice is never told
    // to finish.
    if (c.speechEnds > 0ms) {
        walk(c.speechEnds);
        at = c.speechEnds;
        // The fake voice does not end with the clock; it has to be told.
        voice.finishCurrent();
        ASSERT_TRUE(waitUntil([&] { return !tts.isSpeaking(); }));
    }
    walk(c.stillShown - at);
    EXPECT_TRUE(controller().isShowing());
    walk(c.hiddenBy - c.stillShown);
    EXPECT_FALSE(controller().isShowing());
}

// Silent closes after quizPause, at 1400 ms. After that, speech is tested every 200 ms: speech
// ending at 3050 is still heard at 3000 and found over at 3200, so the panel is open at 3100.
// Endless speech is given up after speechWaitLimit, at 1400 + 8000 = 9400 ms, between the two
// times checked.
INSTANTIATE_TEST_SUITE_P(Cases, QuizClose,
                         ::testing::Values(QuizCloseCase{"Silent", 0ms, 1399ms, 1400ms},
                                           QuizCloseCase{"SpeechEnds", 3050ms, 3100ms, 3200ms},
                                           QuizCloseCase{"EndlessSpeech", -1ms, 9300ms, 9600ms}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PassivePanelControllerTest, CloseDuringTheFeedbackPauseHidesAtOnceAndTheWaitThenDoesNothing)
{
    controller().showNow();
    controller().answerQuiz(true);
    clock.advance(500ms);
    controller().dismiss();
    EXPECT_FALSE(controller().isShowing());
    controller().showNow();
    // Far beyond the 1400 ms of the cancelled wait, which would have ended 900 ms into this
    // advance.
    clock.advance(5s);
    EXPECT_TRUE(controller().isShowing()) << "the old wait must not close the new card";
}

TEST_F(PassivePanelControllerTest, ClosingSilencesOnlyTheCardsOwnSpeech)
{
    save([](PassiveConfig &c) { c.soundEnabled = true; });
    controller().showNow();
    ASSERT_TRUE(waitUntil([&] { return tts.isSpeaking(); }));
    // The reading is spoken, not the written form 食べる.
    EXPECT_EQ(voice.current()->text, QStringLiteral("たべる"));
    controller().dismiss();
    EXPECT_FALSE(tts.isSpeaking());

    controller().showNow();
    // The engine is now on a text the card did not speak, so dismiss() has to compare texts and
    // not just stop whatever is heard.
    tts.speak(QStringLiteral("ほかの画面"), 1); // another screen speaks now
    ASSERT_TRUE(waitUntil([&] { return tts.isSpeaking(); }));
    controller().dismiss();
    EXPECT_TRUE(tts.isSpeaking());
}

// The pause, whatever happens while it lasts: with a pace of one minute, no
// card comes until the hour is over.
struct PauseCase
{
    const char *name;
    // Runs at minute ten of the pause. It must leave no card showing, since the test then expects
    // a closed panel minute after minute.
    std::function<void(PassivePanelControllerTest &, AppModel &)> during;
};

class PauseHolds : public PassivePanelControllerTest, public ::testing::WithParamInterface<PauseCase>
{
};

TEST_P(PauseHolds, NoCardComesWhilePaused)
{
    AppModel &m = pausedTenMinutesAtAPaceOfAMinute();
    GetParam().during(*this, m);
    // 49 steps, from minute 10 to minute 59, the last full minute before the pause ends.
    for (int minute = 10; minute < 59; ++minute) {
        pass(1min);
        ASSERT_FALSE(controller().isShowing()) << "minute " << minute;
    }
    // Reaches minute 62: the pause ends at 60, a fresh interval at 61, and one minute is to spare.
    for (int minute = 59; minute < 62; ++minute)
        pass(1min); // the hour, then one interval
    EXPECT_FALSE(controller().isPaused());
    EXPECT_TRUE(waitUntil([&] { return controller().isShowing(); })) << "cards come again after the hour";
}

INSTANTIATE_TEST_SUITE_P(
    Events, PauseHolds,
    ::testing::Values(PauseCase{"Nothing", [](PassivePanelControllerTest &, AppModel &) {}},
                      PauseCase{"SettingsSaved",
                                [](PassivePanelControllerTest &t, AppModel &) {
                                    // A saved change makes the controller hand the scheduler its
                                    // config again, which must not set the pace going.
                                    t.save([](PassiveConfig &c) { c.includeImage = false; });
                                }},
                      PauseCase{"SecondStart",
                                [](PassivePanelControllerTest &t, AppModel &m) { t.controller().start(m); }},
                      PauseCase{"SnoozeOnTheCard",
                                [](PassivePanelControllerTest &t, AppModel &) {
                                    t.controller().showNow();
                                    // Unlike toggleSnooze(), this must not resume when a pause is
                                    // already on.
                                    t.controller().snoozeFromCard();
                                    EXPECT_TRUE(t.controller().isPaused())
                                        << "pressed while paused it only closes";
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PassivePanelControllerTest, ShowNowShowsACardWhilePausedAndTheSampleBeforeStart)
{
    controller().showNow();
    EXPECT_TRUE(controller().isShowing());
    EXPECT_EQ(shownKey(), QStringLiteral("demo"));
    EXPECT_EQ(controller().quizOptions(), QStringList()) << "the quiz is off by default";

    AppModel &m = modelWithDeck(2);
    controller().start(m);
    controller().toggleSnooze();
    save([](PassiveConfig &c) { c.quizMode = true; });
    controller().showNow();
    EXPECT_TRUE(controller().isShowing());
    EXPECT_EQ(shownKey(), QStringLiteral("vocab:1"));
    // The deck has one other meaning, "nghĩa 2"; with the card's own that makes two, and two
    // fallback words fill up to four.
    EXPECT_EQ(controller().quizOptions().size(), 4);
    EXPECT_TRUE(controller().quizOptions().contains(QStringLiteral("nghĩa 2")));
}

TEST_F(PassivePanelControllerTest, ResumingRestartsThePaceAtOnce)
{
    pausedTenMinutesAtAPaceOfAMinute();
    // The minute counts from here, not from the start ten minutes ago: nothing at 59 s, a card at
    // 60 s.
    controller().toggleSnooze();
    pass(59s);
    EXPECT_FALSE(controller().isShowing());
    pass(1s);
    EXPECT_TRUE(waitUntil([&] { return controller().isShowing(); }));
}

} // namespace
} // namespace tanviro
