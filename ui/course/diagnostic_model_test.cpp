/*
 * Plays the diagnosis quiz against a fake service, from the fetch through picks and steps to the
 * score and the list of missed roots. Questions are built as records, sent as JSON and loaded by
 * the model under test, which the fixture creates once per test. A later load in the same test
 * therefore meets the index, pick and misses left by the earlier one. Fetch failures and
 * overlapping fetches are staged by changing or holding the canned reply.
 */
#include "course/diagnostic_model.h"
#include "course_test_support.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

const QByteArray bottlenecksPath = "/api/v1/roadmap/diagnostic/bottlenecks";

// A root question "<id>?" whose options are `options` and answer `answer`.
RootBottleneckDTO rootQuestion(const QString &id, const QStringList &options, const QString &answer)
{
    RootBottleneckDTO item;
    item.id = id;
    item.category = QStringLiteral("Particles");
    item.testedRoot = QStringLiteral("root %1").arg(id);
    item.question = id + QStringLiteral("?");
    item.options = options;
    item.answer = answer;
    item.impactLexiconSize = 120;
    item.explanation = QStringLiteral("why %1").arg(id);
    // Question "b" is built with an empty prescription, the others with a "drill" text.
    item.prescription = id == QStringLiteral("b") ? QString() : QStringLiteral("drill %1").arg(id);
    return item;
}

QByteArray questionsJson(const std::vector<RootBottleneckDTO> &items)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RootBottleneckDTO &item : items)
        list.push_back(item.toJson());
    return QByteArray::fromStdString(list.dump());
}

// Three questions whose right option is the second.
std::vector<RootBottleneckDTO> threeQuestions()
{
    const QStringList options = {"は", "が", "を"};
    return {rootQuestion("a", options, "が"), rootQuestion("b", options, "が"),
            rootQuestion("c", options, "が")};
}

class DiagnosticModelTest : public AppModelFixture
{
protected:
    // Creates the model on first use without loading anything, so a test can set up the reply
    // before it starts a fetch.
    DiagnosticModel &diagnosis()
    {
        if (!m_diagnosis) {
            m_diagnosis = std::make_unique<DiagnosticModel>();
            m_diagnosis->setModel(model ? model.get() : &makeModel());
        }
        return *m_diagnosis;
    }

    // Loads `items` from the fake service.
    DiagnosticModel &loaded(const std::vector<RootBottleneckDTO> &items)
    {
        // The reply must be in place before load() sends its request. Loading does not rewind the
        // quiz, so a test that loads again calls restart() itself.
        fake.answerJson("GET", bottlenecksPath, questionsJson(items));
        run(diagnosis().load());
        return diagnosis();
    }

    // Answers the questions from the one shown on with the given picks.
    void answer(std::initializer_list<int> picks)
    {
        for (int pick : picks) {
            // next() moves only after an accepted pick, so each position given must exist among
            // the options of the question shown.
            diagnosis().pick(pick);
            diagnosis().next();
        }
    }

    int fetches() const { return requestsTo(fake, bottlenecksPath); }

    void TearDown() override
    {
        // The diagnosis points at the fixture's app model, so it is destroyed before the base
        // teardown.
        m_diagnosis.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<DiagnosticModel> m_diagnosis;
};

TEST_F(DiagnosticModelTest, OnlyTheFirstPickCountsAndRevealsTheRightOption)
{
    DiagnosticModel &d = loaded(threeQuestions());
    EXPECT_FALSE(d.loading());
    EXPECT_EQ(d.positionText(), "Line 1/3");
    EXPECT_EQ(d.question(), "a?");
    EXPECT_EQ(d.optionStates(), (QStringList{"neutral", "neutral", "neutral"}));
    EXPECT_EQ(d.picked(), -1);

    d.pick(0); // wrong
    d.pick(1); // the right one, too late
    EXPECT_EQ(d.picked(), 0);
    // The right option is revealed as "correct", and "missed" marks an option that was neither
    // picked nor right. Here は was picked, が is the answer and を is left over.
    EXPECT_EQ(d.optionStates(), (QStringList{"pickedWrong", "correct", "missed"}));
    EXPECT_EQ(d.explanation(), "why a");
    EXPECT_EQ(d.nextText(), "Next question");

    d.next();
    EXPECT_EQ(d.positionText(), "Line 2/3");
    EXPECT_EQ(d.picked(), -1);
    d.next(); // no pick yet: stays
    EXPECT_EQ(d.index(), 1);
    answer({1});
    EXPECT_EQ(d.nextText(), "View results");
    d.pick(1);
    EXPECT_EQ(d.optionStates(), (QStringList{"missed", "pickedRight", "missed"}));
    d.next();

    ASSERT_TRUE(d.finished());
    // Three questions with only "a" answered wrongly: 3 - 1 = 2 right.
    EXPECT_EQ(d.scoreText(), "2/3");
    EXPECT_FALSE(d.solid());
    EXPECT_EQ(d.headline(), "1 root to fix");
    EXPECT_EQ(d.advice(), "Review the list below before learning new words.");
    ASSERT_EQ(d.roots().size(), 1);
    const QVariantMap root = d.roots()[0].toMap();
    EXPECT_EQ(root["id"].toString(), "a");
    EXPECT_EQ(root["testedRoot"].toString(), "root a");
    EXPECT_EQ(root["impactText"].toString(), "~120 words");
    EXPECT_EQ(root["prescription"].toString(), "drill a");
    // The index is now 3 of 3, so no question is current and the pick must not add a second root.
    d.pick(0); // nothing shown to pick
    EXPECT_EQ(d.roots().size(), 1);
}

TEST_F(DiagnosticModelTest, AllRightIsSolidAndRootsAreListedInTheOrderAnswered)
{
    DiagnosticModel &d = loaded(threeQuestions());
    answer({1, 1, 1});
    ASSERT_TRUE(d.finished());
    EXPECT_EQ(d.scoreText(), "3/3");
    EXPECT_TRUE(d.solid());
    EXPECT_EQ(d.headline(), "Solid roots");
    EXPECT_EQ(d.advice(), "No root weaknesses detected.");
    EXPECT_TRUE(d.roots().isEmpty());

    // "Diagnose again": the same questions from the first, nothing fetched.
    const int before = fetches();
    d.restart();
    EXPECT_EQ(d.positionText(), "Line 1/3");
    EXPECT_FALSE(d.finished());
    // Option 1 is right each time, so "a" and "c" are missed and "b" is not: 3 - 2 = 1 right. The
    // clean first round must leave nothing behind in this score.
    answer({0, 1, 2});
    EXPECT_EQ(fetches(), before);
    EXPECT_EQ(d.scoreText(), "1/3");
    ASSERT_EQ(d.roots().size(), 2);
    EXPECT_EQ(d.roots()[0].toMap()["id"].toString(), "a");
    EXPECT_EQ(d.roots()[1].toMap()["id"].toString(), "c");
    EXPECT_EQ(d.roots()[1].toMap()["prescription"].toString(), "drill c");
}

TEST_F(DiagnosticModelTest, OptionsAreComparedWithTheAnswerAsComposedTextOnly)
{
    const QString composed = QStringLiteral("が");
    // か followed by the combining voiced mark U+3099 looks like が but is two code points; it
    // equals the single one only after composition.
    const QString decomposed = QStringLiteral("か\u3099");
    // One question with its pick, the row states expected after the pick, and whether the pick
    // counts as right.
    struct Case
    {
        const char *name;
        QStringList options;
        int pick;
        QStringList states;
        bool right;
    };
    // In the first case both が options equal the answer: the picked one is "pickedRight" and the
    // other is still shown as "correct". In the last two cases no option equals the answer, so no
    // row is "correct" and the pick is a miss.
    const std::vector<Case> cases = {
        {"two options equal the answer", {"が", "は", "が"}, 2, {"correct", "missed", "pickedRight"}, true},
        {"decomposed equals composed", {"は", decomposed}, 1, {"missed", "pickedRight"}, true},
        {"no trimming", {"が ", "は"}, 0, {"pickedWrong", "missed"}, false},
        {"no option equals the answer", {"は", "を"}, 1, {"missed", "pickedWrong"}, false},
    };
    for (const Case &c : cases) {
        DiagnosticModel &d = loaded({rootQuestion("q", c.options, composed)});
        // The cases share one model. After the first case the index stands at 1 of 1, which is
        // past the end, so without a restart the next pick would be ignored.
        d.restart();
        d.pick(c.pick);
        EXPECT_EQ(d.optionStates(), c.states) << c.name;
        d.next();
        EXPECT_EQ(d.solid(), c.right) << c.name;
    }
}

TEST_F(DiagnosticModelTest, AFailedFetchKeepsWhatWasThereUntilTryAgain)
{
    DiagnosticModel &d = loaded(threeQuestions());
    // A wrong pick made before the failures shows later that the position and the miss outlive
    // them.
    d.pick(0);
    // Three ways to fail: an error status, a dropped connection, and a good status with a body
    // that isn't valid JSON. Each must set the failed flag and keep the three questions.
    for (const CannedReply &failure : {reply(500, "down"), dropped(), reply(200, "{not json")}) {
        fake.answer("GET", bottlenecksPath, failure);
        run(d.load());
        EXPECT_TRUE(d.failed()) << failure.body.toStdString();
        EXPECT_FALSE(d.loading());
        EXPECT_EQ(d.count(), 3);
    }
    // "Try again" fetches anew; the position, the pick and the roots stay.
    fake.answerJson("GET", bottlenecksPath, questionsJson(threeQuestions()));
    d.reload();
    // reload() runs as far as its first wait before it returns, so the flags have changed already,
    // with no event loop turn.
    EXPECT_TRUE(d.loading());
    EXPECT_FALSE(d.failed());
    ASSERT_TRUE(waitUntil([&] { return !d.loading(); }));
    EXPECT_FALSE(d.failed());
    EXPECT_EQ(d.picked(), 0);
    // The pick kept from before the failures is enough to move on. Its miss still counts too, so
    // two right answers give 2/3.
    d.next();
    answer({1, 1});
    EXPECT_EQ(d.scoreText(), "2/3");
}

TEST_F(DiagnosticModelTest, AnEmptyListIsNoErrorAndNeverFinished)
{
    DiagnosticModel &d = loaded({});
    EXPECT_FALSE(d.failed());
    EXPECT_FALSE(d.loading());
    EXPECT_EQ(d.count(), 0);
    // Index 0 of 0 would pass for the end of the quiz, so finished() also asks for at least one
    // question.
    EXPECT_FALSE(d.finished());
    d.pick(0);
    d.next();
    // With no question the pick is refused, and without a pick next() does not move.
    EXPECT_EQ(d.index(), 0);
    EXPECT_TRUE(d.optionStates().isEmpty());
}

TEST_F(DiagnosticModelTest, OnlyTheLatestFetchLands)
{
    DiagnosticModel &d = diagnosis();
    // The older fetch is to bring three questions and the newer one a single question, so the
    // count tells which of them landed.
    fake.answer("GET", bottlenecksPath, reply(200, questionsJson(threeQuestions()), /*hold=*/true));
    d.reload();
    // Makes sure the first request is waiting at the service before the canned reply is changed
    // for the second.
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.answerJson("GET", bottlenecksPath, questionsJson({threeQuestions()[0]}));
    run(d.load());
    EXPECT_EQ(d.count(), 1);
    ASSERT_TRUE(fake.releaseNext());
    // The older reply should change nothing, so the test can only give it time to arrive and then
    // look again.
    settle(100);
    EXPECT_EQ(d.count(), 1);
    EXPECT_FALSE(d.loading());
}

} // namespace
