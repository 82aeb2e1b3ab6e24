/*
 * Checks the deck and quiz rules on plain card lists, then drives a whole preview through its
 * timed behaviour. The fixture joins a model on a fake service, a speech engine over fake voices
 * and a manual clock, so time passes only when a test walks it. The timing tests stop just short
 * of a deadline and then step over it, which catches an advance that comes early as well as one
 * that is missing. Tests change `config` directly, since the preview holds a reference to it.
 */
#include "passive/passive_preview.h"

#include "course/course_test_support.h"
#include "passive/passive_panel_rules.h"
#include "passive/passive_settings_rules.h"
#include "platform/testing/fake_audio_output.h"
#include "platform/testing/fake_local_voice.h"
#include "platform/testing/silent_neural_voice.h"
#include "speech/japanese_tts.h"
#include "state/app_model_test_support.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using namespace tanviro::testing;

// The key goes into the meaning, so cards with different keys have different meanings and the quiz
// checks can count distinct texts.
Card previewCard(const QString &key, CardKind kind, bool pictured)
{
    Card card;
    card.itemKey = key;
    card.kind = kind;
    card.expression = key;
    card.meaning = QStringLiteral("meaning of ") + key;
    if (pictured)
        card.imagePath = QStringLiteral("/img/") + key + QStringLiteral(".png");
    return card;
}

QStringList keysOf(const QList<Card> &cards)
{
    QStringList keys;
    for (const Card &card : cards)
        keys.append(card.itemKey);
    return keys;
}

TEST(PassivePreviewRules, PicturedCardsFirstAndNoGrammar)
{
    // The pictured grammar card shows that the kind is filtered whatever the picture; within the
    // pictured and the plain group the study order stays, 2 before 5 and 1 before 3 before 4.
    const QList<Card> study{
        previewCard("1", CardKind::vocab, false), previewCard("2", CardKind::vocab, true),
        previewCard("3", CardKind::vocab, false), previewCard("g", CardKind::grammar, true),
        previewCard("4", CardKind::kanji, false), previewCard("5", CardKind::vocab, true)};
    EXPECT_EQ(keysOf(previewDeckOrder(study)), (QStringList{"2", "5", "1", "3", "4"}));
    EXPECT_TRUE(previewDeckOrder({previewCard("g", CardKind::grammar, true)}).isEmpty());
}

TEST(PassivePreviewRules, QuizChoicesDrawOnEveryKindAndFourFallbackWords)
{
    QRandomGenerator random(7);
    const QList<Card> samples = previewSampleDeck(QDateTime::currentDateTimeUtc());
    const QStringList meanings{"ăn, dùng bữa", "hoa anh đào", "đọc sách"};
    // Three sample cards give three meanings, one short of four choices, so a fallback word has to
    // fill the last place; with three choices none is needed. Both sides are sorted because the
    // order of the choices is random.
    QStringList four = quizOptions(samples.first(), 4, samples, random, QuizPool::preview);
    four.sort();
    QStringList expected = meanings + QStringList{"drink"};
    expected.sort();
    EXPECT_EQ(four, expected);
    QStringList three = quizOptions(samples.first(), 3, samples, random, QuizPool::preview);
    three.sort();
    QStringList sortedMeanings = meanings;
    sortedMeanings.sort();
    EXPECT_EQ(three, sortedMeanings);

    // A deck of mixed kinds: n distinct texts, one of them the meaning.
    QList<Card> deck;
    // The kinds alternate so that the 20 rounds below ask for choices for vocabulary and kanji
    // cards in turn.
    for (int i = 0; i < 30; ++i)
        deck.append(previewCard(QString::number(i), i % 2 ? CardKind::kanji : CardKind::vocab, false));
    for (const qsizetype count : {3, 4}) {
        for (int round = 0; round < 20; ++round) {
            const Card &card = deck.at(round);
            const QStringList choices = quizOptions(card, count, deck, random, QuizPool::preview);
            EXPECT_EQ(choices.size(), count);
            EXPECT_EQ(QSet<QString>(choices.cbegin(), choices.cend()).size(), count);
            EXPECT_EQ(choices.count(card.meaning), 1);
        }
    }
    // With only four fallback words, "listen" never comes.
    const Card lone = previewCard("lone", CardKind::vocab, false);
    // The deck holds nothing but the card itself, so the other choices can come from the fallback
    // words alone.
    EXPECT_FALSE(quizOptions(lone, 4, {lone}, random, QuizPool::preview).contains("listen"));
}

// The preview over the sample deck on the manual clock, with a model on the
// fake service and the speech engine over a voice that speaks until told.
struct PassivePreviewTest : AppModelFixture
{
    SilentNeuralVoice service;
    FakeLocalVoice voice;
    FakeAudioOutput audio;
    JapaneseTTS tts{service, voice, audio, clock};
    PassiveConfig config;
    std::unique_ptr<PassivePreview> owned;

    // Made on first use, which is also when makeModel runs, so a test can set `config` or the fake
    // service beforehand.
    PassivePreview &preview()
    {
        if (!owned)
            owned = std::make_unique<PassivePreview>(makeModel(), clock, &tts, nullptr, config);
        return *owned;
    }
    void TearDown() override
    {
        // The preview refers to the model and the clock, so it goes before the base fixture is
        // torn down.
        owned.reset();
        AppModelFixture::TearDown();
    }
    // Moves the clock in steps of 50 ms.
    void walk(std::chrono::milliseconds by)
    {
        // A wait that resumes may begin another sleep, as the speech steps do. Small steps let
        // each sleep begin close to the time the one before it ended, which a single long jump
        // would not.
        for (auto left = by; left > 0ms; left -= 50ms)
            clock.advance(std::min(left, std::chrono::milliseconds(50)));
    }
    QString shown() { return preview().currentCard()->itemKey; }
};

TEST_F(PassivePreviewTest, AutoAdvanceShowsANewCardEveryEightSecondsAndNextCardStartsThemAgain)
{
    preview().toggleAutoAdvance();
    EXPECT_EQ(shown(), "demo:taberu");
    walk(7950ms);
    EXPECT_EQ(shown(), "demo:taberu");
    walk(50ms);
    EXPECT_EQ(shown(), "demo:sakura");
    walk(8s);
    EXPECT_EQ(shown(), "demo:yomu");
    // Stops 3 s into the third card's run. Had that run survived nextCard, it would advance 5 s
    // later, within the 7950 ms walked below.
    walk(3s);
    preview().nextCard();
    EXPECT_EQ(shown(), "demo:taberu") << "the deck starts over";
    walk(7950ms);
    EXPECT_EQ(shown(), "demo:taberu") << "Next card starts the 8 s again";
    walk(50ms);
    EXPECT_EQ(shown(), "demo:sakura");

    preview().toggleAutoAdvance();
    walk(20s);
    EXPECT_EQ(shown(), "demo:sakura") << "switched off: no advance";
}

// The times count from the moment auto-advance is switched on: at `stillShown` the first card must
// still be there, and at `nextBy` the second must have come.
struct SpeechAdvanceCase
{
    const char *name;
    std::chrono::milliseconds speechEnds; // -1: never
    std::chrono::milliseconds stillShown;
    std::chrono::milliseconds nextBy;
};

class PreviewSpeechAdvance : public PassivePreviewTest,
                             public ::testing::WithParamInterface<SpeechAdvanceCase>
{
};

TEST_P(PreviewSpeechAdvance, WaitsForTheCardsSpeechTenSecondsAtMost)
{
    const SpeechAdvanceCase c = GetParam();
    config.soundEnabled = true;
    // Without the example the sequence is a single text, so one finishCurrent is enough to end the
    // speech.
    config.includeExample = false;
    preview().speakCurrent();
    ASSERT_TRUE(waitUntil([&] { return tts.isSpeaking(); }));
    preview().toggleAutoAdvance();
    std::chrono::milliseconds at = 0ms;
    // The endless case skips this block, so its voice is never told to finish and `at` stays 0.
    if (c.speechEnds > 0ms) {
        walk(c.speechEnds);
        at = c.speechEnds;
        voice.finishCurrent();
        ASSERT_TRUE(waitUntil([&] { return !tts.isSpeaking(); }));
    }
    walk(c.stillShown - at);
    EXPECT_EQ(shown(), "demo:taberu");
    walk(c.nextBy - c.stillShown);
    EXPECT_EQ(shown(), "demo:sakura");
}

// In the first case the 8 s pause is followed by 200 ms steps, and the one at 12 s still finds
// speech; silence is seen at 12.2 s. In the second, 8 s and the full 10 s limit make 18 s, with
// 200 ms left on either side.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewSpeechAdvance,
                         ::testing::Values(SpeechAdvanceCase{"SpeechEnds", 12s, 12s, 12200ms},
                                           SpeechAdvanceCase{"EndlessSpeech", -1ms, 17800ms, 18200ms}),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

TEST_F(PassivePreviewTest, AnAnswersWaitLeavesACardShownSinceAlone)
{
    config.quizMode = true;
    // Built by hand because a new preview has no choices yet, and answerQuiz ignores an index
    // outside them.
    preview().rebuildQuiz(*preview().currentCard());
    ASSERT_EQ(preview().quizOptions().size(), 4);
    preview().answerQuiz(0);
    preview().answerQuiz(1);
    EXPECT_EQ(preview().quizPicked(), 0) << "only the first pick counts";
    walk(400ms);
    preview().nextCard();
    EXPECT_EQ(shown(), "demo:sakura");
    // The answer's 0.9 s had 500 ms left when the card changed, so 5 s is ample for a stale wait
    // to show itself.
    walk(5s);
    EXPECT_EQ(shown(), "demo:sakura") << "the answered card's wait must not skip a card";

    // Accepted because nextCard rebuilt the quiz and cleared the earlier pick.
    preview().answerQuiz(2);
    walk(850ms);
    EXPECT_EQ(shown(), "demo:sakura");
    // Brings the total to 950 ms, past the 900 ms pause. Running speech would hold the card
    // longer.
    walk(100ms);
    EXPECT_EQ(shown(), "demo:yomu") << "unhindered, the answer advances after 0.9 s";
}

TEST_F(PassivePreviewTest, SampleCardsAreNeverRecordedAndARealCardOnce)
{
    PassivePreview &p = preview();
    AppModel &app = *model;
    config.quizMode = true;
    p.rateCurrent(3);
    p.rebuildQuiz(*p.currentCard());
    p.answerQuiz(0);
    walk(1s);
    // A record that must not appear cannot be waited for, so the test gives one time to turn up
    // before it counts.
    settle(50);
    EXPECT_EQ(app.pendingSyncCount(), 0);

    // The two failing searches leave vocabulary as the sole source of the deck, hence exactly
    // three cards.
    fake.answerJson("GET", "/api/v1/vocab/search", wordsJson(3));
    fake.answerJson("GET", "/api/v1/kanji/search", "{}", 500);
    fake.answerJson("GET", "/api/v1/grammar/search", "{}", 500);
    run(p.loadPassiveDeck());
    ASSERT_EQ(p.deck().size(), 3);
    // The grade and the answer above had moved the sample deck to index 2, so this shows that a
    // load goes back to the first card.
    EXPECT_EQ(p.cardIndex(), 0);
    EXPECT_EQ(p.quizOptions().size(), 4) << "a load builds the quiz";
    const QString answered = shown();
    p.answerQuiz(0);
    ASSERT_TRUE(waitUntil([&] { return app.pendingSyncCount() == 1; }));
    p.nextCard(); // "Next card" records nothing
    config.quizMode = false;
    p.rateCurrent(1);
    ASSERT_TRUE(waitUntil([&] { return app.pendingSyncCount() == 2; }));
    settle(50);
    EXPECT_EQ(app.pendingSyncCount(), 2);
    // The answered card was at index 0; nextCard and the grade each moved one on, to index 2 of 3,
    // so the deck has not wrapped.
    EXPECT_NE(shown(), answered);
}

TEST_F(PassivePreviewTest, AnEmptyStudyDeckKeepsTheSampleDeck)
{
    fake.answerJson("GET", "/api/v1/vocab/search", "[]");
    fake.answerJson("GET", "/api/v1/kanji/search", "{}", 500);
    fake.answerJson("GET", "/api/v1/grammar/search", "{}", 500);
    // The empty vocabulary answer leaves showStudyDeck with no cards, and it then keeps the deck
    // it had.
    run(preview().loadPassiveDeck());
    EXPECT_EQ(keysOf(preview().deck()), (QStringList{"demo:taberu", "demo:sakura", "demo:yomu"}));
}

} // namespace
} // namespace tanviro
