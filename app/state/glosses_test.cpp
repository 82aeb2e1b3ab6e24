/*
 * Runs AppModel's machine back-fill of missing glosses against a fake translation engine that
 * records each batch. The fixture answers the deck searches with generated words, so every test
 * first calls answerWords, then builds the model and loads the deck. Changing the gloss language
 * then triggers the back-fill, whose results are read from the engine's batches, the cards, the
 * machine gloss keys and the review cache.
 */
#include "state/app_model_test_support.h"

#include "glosses/testing/fake_translation_engine.h"
#include "records/dictionary.h"
#include "stores/review_cache.h"

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::FakeEngine;
using testing::run;
using testing::waitUntil;

class GlossFixture : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        engine = std::make_shared<FakeEngine>();
        translator = std::make_unique<MachineGlossTranslator>(file("mt.json"), engine);
    }

    // The service's deck: `count` words with Vietnamese glosses, every third
    // with an English one too.
    void answerWords(int count)
    {
        // With `count` 6, words 0 and 3 get an English gloss and 1, 2, 4 and 5 have Vietnamese
        // alone.
        nlohmann::json words = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            VocabDTO word;
            word.id = i;
            word.expression = QStringLiteral("語%1").arg(i);
            word.reading = QStringLiteral("ご");
            word.glossVi = {QStringLiteral("nghĩa %1").arg(i)};
            if (i % 3 == 0)
                word.glossEn = {QStringLiteral("meaning %1").arg(i)};
            word.levels = {QStringLiteral("N5")};
            words.push_back(nlohmann::json(word.toJson()));
        }
        fake.answerJson("GET", "/api/v1/vocab/search", QByteArray::fromStdString(words.dump()));
        // Empty kanji and grammar answers leave the words as the whole deck, so its size equals
        // `count`.
        fake.answerJson("GET", "/api/v1/kanji/search", "[]");
        fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    }

    std::shared_ptr<FakeEngine> engine;
};

TEST_F(GlossFixture, BackfillSendsEachCardInItsTrueSourceLanguageUpToTheCap)
{
    answerWords(200);
    AppModel &m = makeModel();
    run(m.loadDeck());
    ASSERT_EQ(m.dueQueue().count(), 200);
    EXPECT_TRUE(engine->batches.empty()); // "vi" needs no back-fill

    m.setGlossLang(QStringLiteral("ko"));
    ASSERT_TRUE(waitUntil([&] { return m.machineGlossKeys().size() == 150; }));
    // Two batches, each in its true source language: 50 English, 100 Vietnamese.
    ASSERT_EQ(engine->batches.size(), 2u);
    // Of the first 150 cards, those at 0, 3, ... 147 have English, which makes 50; the other 100
    // go out from Vietnamese.
    EXPECT_EQ(engine->batches[0].size(), 50u);
    EXPECT_EQ(engine->batches[0][0].sourceText, "meaning 0");
    EXPECT_EQ(engine->batches[1].size(), 100u);
    EXPECT_EQ(engine->batches[1][0].sourceText, "nghĩa 1");

    const QList<Card> &deck = m.dueQueue().cards();
    EXPECT_EQ(deck[0].meaning, "T(meaning 0)");
    EXPECT_EQ(deck[1].glossI18n.value("ko"), "T(nghĩa 1)");
    // Card 150 does have an English gloss, but it is the first one past the cap.
    EXPECT_FALSE(deck[150].glossI18n.contains("ko"));
    EXPECT_TRUE(m.machineGlossKeys().contains("vocab:1|ko"));
    ASSERT_TRUE(waitUntil([&] { return run(m.reviewCache().count()) == 150; }));
}

TEST_F(GlossFixture, SwitchingToTheSameLanguageOrToOneEveryCardHasTranslatesNothing)
{
    answerWords(6);
    AppModel &m = makeModel();
    run(m.loadDeck());
    m.setGlossLang(QStringLiteral("vi"));
    m.setGlossLang(QStringLiteral("en"));
    // A fixed wait, because a condition met by the first batch would end too early to notice an
    // unwanted second one.
    testing::settle(100);
    // Cards without English go out from Vietnamese; those with it need nothing.
    ASSERT_EQ(engine->batches.size(), 1u);
    EXPECT_EQ(engine->batches[0].size(), 4u);
    EXPECT_EQ(m.dueQueue().cards()[0].meaning, "meaning 0");
}

} // namespace
} // namespace tanviro
