/*
 * Exercises CardFaceModel against a fake server that hands out canned replies and records
 * requests. A test gives the face a card with setCardValue and reveals it with setRevealed, in
 * either order, then waits for the state and compares the recorded queries. Replies can be held
 * and released one at a time, which lets a test change the card, or destroy the face, while a
 * request is in flight. The conjugation and save tests check their results without waiting, as
 * those paths need no reply.
 */
#include "study/card_face_model.h"

#include "bridge/core_bridge.h"
#include "state/app_model_test_support.h"
#include "stores/saved_items_store.h"

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::reply;
using testing::settle;
using testing::waitUntil;

// The kind is whatever stands before the first colon, so "kanji:日" yields kind "kanji". The level
// is fixed at N5, which is why the expected kanji query ends in "level=N5".
QVariantMap cardValue(const QString &itemKey, const QString &expression, const QString &reading = QString(),
                      const QStringList &pos = {})
{
    return {{"itemKey", itemKey},
            {"kind", itemKey.section(QLatin1Char(':'), 0, 0)},
            {"expression", expression},
            {"reading", reading},
            {"meaning", "nghĩa"},
            {"level", "N5"},
            {"pos", pos}};
}

// Each tuple holds character, stroke count and on readings. Records go through the DTO's own
// toJson, so field names follow the DTO, and kun readings are not set here.
QByteArray kanjiRecords(const QList<std::tuple<QString, int, QStringList>> &records)
{
    nlohmann::json array = nlohmann::json::array();
    for (const auto &[ch, strokes, on] : records) {
        KanjiDTO kanji;
        kanji.ch = ch;
        kanji.level = "N5";
        kanji.strokes = strokes;
        kanji.onReadings = on;
        kanji.radicals = {ch};
        array.push_back(nlohmann::json(kanji.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// Ids count from 1, and so does formulaAt: grammarExamples(6, 5) puts the formula on the fifth
// example. The buttons of each example are は, が and を, in that order.
QByteArray grammarExamples(int count, int formulaAt)
{
    nlohmann::json array = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        GrammarSenseExampleDTO example;
        example.id = i;
        example.sentenceJa = QStringLiteral("文%1").arg(i);
        example.clozeSentence = "＿＿";
        example.clozeAnswer = "は";
        example.clozeDistractors = {"が", "を"};
        if (i == formulaAt)
            example.formula = "N + は";
        array.push_back(nlohmann::json(example.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// Gives each test a revealed-off face attached to a fresh app model.
class CardFace : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        // Clearing after makeModel keeps the request counts in the tests to what the face itself
        // asks for.
        fake.clear();
        face = std::make_unique<CardFaceModel>();
        face->setApp(model.get());
    }
    void TearDown() override
    {
        // The face was given a raw pointer to the model, so it goes before the base fixture is
        // torn down.
        face.reset();
        AppModelFixture::TearDown();
    }

    // The whole raw path must match, without the query, which the tests compare separately through
    // rawQuery. The order of the recorded requests is kept, so index 0 is the earliest.
    QList<testing::RecordedRequest> requestsTo(const QByteArray &path) const
    {
        QList<testing::RecordedRequest> out;
        for (const auto &request : fake.requests()) {
            if (request.rawPath == "/api/v1/" + path)
                out.append(request);
        }
        return out;
    }

    std::unique_ptr<CardFaceModel> face;
};

TEST_F(CardFace, KanjiLoadsOnceWhenRevealedWithTheExactQueryAndTheFirstExactMatch)
{
    // 曰 looks like 日 but is another character, and the last 日 has 9 strokes. Seeing 4 strokes with
    // two readings therefore proves that the near match was skipped and the first exact record
    // won.
    fake.answerJson("GET", "/api/v1/kanji/search",
                    kanjiRecords({{"曰", 4, {"エツ"}}, {"日", 4, {"ニチ", "ジツ"}}, {"日", 9, {}}}));
    face->setCardValue(cardValue("kanji:日", "日"));
    settle();
    EXPECT_TRUE(requestsTo("kanji/search").isEmpty()) << "a hidden back loads nothing";
    // The state already reads "loading" before anything has been sent, so this alone does not show
    // that a request is running.
    EXPECT_EQ(face->kanjiState(), "loading");

    face->setRevealed(true);
    ASSERT_TRUE(waitUntil([&] { return face->kanjiState() == "loaded"; }));
    ASSERT_EQ(requestsTo("kanji/search").size(), 1);
    // %E6%97%A5 is the percent-encoded UTF-8 of 日.
    EXPECT_EQ(requestsTo("kanji/search").first().rawQuery, "q=%E6%97%A5&limit=30&level=N5");
    EXPECT_EQ(face->kanjiStrokes(), 4);
    EXPECT_EQ(face->kanjiOnText(), "On: ニチ・ジツ");
    EXPECT_EQ(face->kanjiKunText(), "");
    EXPECT_TRUE(requestsTo("word-pairs").isEmpty());
    EXPECT_TRUE(requestsTo("grammar/sense-examples").isEmpty());

    // Turning a loaded card over and back must reuse the result, so the count stays at one.
    face->setRevealed(false);
    face->setRevealed(true);
    settle();
    EXPECT_EQ(requestsTo("kanji/search").size(), 1);
}

TEST_F(CardFace, AFailedOrUnmatchedKanjiLoadStopsTheSpinnerAndRunsAgainForTheCardComingBack)
{
    // The reply is valid but holds only the lookalike 曰, so no record matches 日 and the load
    // counts as failed, with strokes left at 0.
    fake.answerJson("GET", "/api/v1/kanji/search", kanjiRecords({{"曰", 4, {}}}));
    face->setRevealed(true);
    face->setCardValue(cardValue("kanji:日", "日"));
    ASSERT_TRUE(waitUntil([&] { return face->kanjiState() == "failed"; }));
    EXPECT_EQ(face->kanjiStrokes(), 0);

    fake.answerJson("GET", "/api/v1/kanji/search", "not json");
    face->setCardValue(cardValue("kanji:月", "月"));
    ASSERT_TRUE(waitUntil([&] { return face->kanjiState() == "failed"; }));

    // 日 failed earlier in this test. Its return must send a new request instead of keeping that
    // failure, which makes three requests: 日, 月, 日.
    fake.answerJson("GET", "/api/v1/kanji/search", kanjiRecords({{"日", 4, {}}}));
    face->setCardValue(cardValue("kanji:日", "日"));
    ASSERT_TRUE(waitUntil([&] { return face->kanjiState() == "loaded"; }));
    EXPECT_EQ(requestsTo("kanji/search").size(), 3);
}

TEST_F(CardFace, AReplyForThePreviousCardIsDropped)
{
    // Both replies contain both characters. If the late reply for 日 were applied to the 月 card, it
    // would find 月 in it and load too early, so the "loading" check below catches the mix-up.
    fake.answer("GET", "/api/v1/kanji/search",
                reply(200, kanjiRecords({{"日", 4, {"ニチ"}}, {"月", 4, {"ゲツ"}}}), true));
    face->setRevealed(true);
    face->setCardValue(cardValue("kanji:日", "日"));
    // Waiting until the request is held fixes the order: the first release answers 日 and the
    // second answers 月.
    ASSERT_TRUE(fake.waitForHeld(1));
    face->setCardValue(cardValue("kanji:月", "月"));
    ASSERT_TRUE(fake.waitForHeld(2));
    fake.releaseNext();
    settle();
    EXPECT_EQ(face->kanjiState(), "loading");
    EXPECT_EQ(face->kanjiOnText(), "");
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return face->kanjiState() == "loaded"; }));
    EXPECT_EQ(face->kanjiOnText(), "On: ゲツ");

    // The same for a face that is gone.
    fake.answer("GET", "/api/v1/word-pairs", reply(200, "[]", true));
    face->setCardValue(cardValue("vocab:1", "水"));
    ASSERT_TRUE(fake.waitForHeld(1));
    // Destroys the face with its request still open. The released reply must then find nothing to
    // update; the test passes by getting through settle without touching the dead object.
    face.reset();
    fake.releaseNext();
    settle();
}

TEST_F(CardFace, GrammarAsksWithTheIdThenFallsBackWithoutIt)
{
    // The first request is held with an empty list so that the answer can be swapped before the
    // release. The fallback request then gets six examples.
    fake.answer("GET", "/api/v1/grammar/sense-examples", reply(200, "[]", true));
    face->setRevealed(true);
    face->setCardValue(cardValue("grammar:12", "は"));
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.answerJson("GET", "/api/v1/grammar/sense-examples", grammarExamples(6, 5));
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return face->grammarExampleCount() == 6; }));
    const auto requests = requestsTo("grammar/sense-examples");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].rawQuery, "limit=6&pattern=%E3%81%AF&grammar_id=12");
    EXPECT_EQ(requests[1].rawQuery, "limit=6&pattern=%E3%81%AF");
    // All six examples are kept but four rows are shown. The formula sits on the fifth, so it must
    // be searched for in the full list.
    EXPECT_EQ(face->grammarExampleRows().size(), 4);
    EXPECT_EQ(face->structureFormula(), "N + は");

    // Cloze picks are told apart by button and by example.
    EXPECT_EQ(face->clozeState(0, 1), "neutral");
    // Button 1 is が, a distractor. The pick marks it wrong, shows は at button 0 as right and
    // leaves the second example untouched.
    face->pickCloze(0, 1);
    EXPECT_EQ(face->clozeState(0, 0), "right");
    EXPECT_EQ(face->clozeState(0, 1), "wrongPick");
    EXPECT_EQ(face->clozeState(0, 2), "other");
    EXPECT_EQ(face->clozeState(1, 1), "neutral");
    // A second pick replaces the first, so button 1 drops from "wrongPick" to "other".
    face->pickCloze(0, 0);
    EXPECT_EQ(face->clozeState(0, 1), "other");

    // Loaded: revealing again asks nothing.
    face->setRevealed(false);
    face->setRevealed(true);
    settle();
    EXPECT_EQ(requestsTo("grammar/sense-examples").size(), 2);
}

TEST_F(CardFace, AGrammarKeyWithoutANumberAsksTwiceWithoutAnId)
{
    fake.answerJson("GET", "/api/v1/grammar/sense-examples", "[]");
    face->setRevealed(true);
    // "abc" gives no id and the empty expression gives no pattern, so both the first request and
    // the fallback carry just the limit.
    face->setCardValue(cardValue("grammar:abc", ""));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("grammar/sense-examples").size() == 2; }));
    // Leaves time for a third request to appear, which the exact count below would reveal.
    settle();
    const auto requests = requestsTo("grammar/sense-examples");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].rawQuery, "limit=6");
    EXPECT_EQ(requests[1].rawQuery, "limit=6");
    EXPECT_EQ(face->grammarExampleCount(), 0);
}

TEST_F(CardFace, WordPairsAskForTheWordAndAnEmptyWordAsksNothing)
{
    WordPairDTO pair;
    pair.id = 3;
    pair.targetWord = "開く";
    pair.partnerWord = "開ける";
    pair.particleTarget = "が";
    pair.particlePartner = "を";
    fake.answerJson("GET", "/api/v1/word-pairs",
                    QByteArray::fromStdString(nlohmann::ordered_json::array({pair.toJson()}).dump()));
    face->setRevealed(true);
    face->setCardValue(cardValue("vocab:1", "開く"));
    ASSERT_TRUE(waitUntil([&] { return face->wordPairRows().size() == 1; }));
    EXPECT_EQ(requestsTo("word-pairs").first().rawQuery, "word=%E9%96%8B%E3%81%8F&limit=4");
    const QVariantMap row = face->wordPairRows().first().toMap();
    EXPECT_EQ(row["words"].toString(), QStringLiteral("開く \u2194 開ける"));
    EXPECT_EQ(row["particles"].toString(), QStringLiteral("(が \u2194 を)"));

    // The empty word must clear the previous card's rows without sending a request.
    face->setCardValue(cardValue("vocab:2", ""));
    settle();
    EXPECT_EQ(requestsTo("word-pairs").size(), 1);
    EXPECT_TRUE(face->wordPairRows().isEmpty());
}

TEST_F(CardFace, ConjugationRunsOncePerRevealedVerbCard)
{
    int calls = 0;
    QStringList seenPos;
    // Counts the calls and passes them on to the real conjugator, so the forms checked below are
    // genuine.
    face->setConjugator([&](const QString &expression, const QString &reading, const QStringList &pos) {
        ++calls;
        seenPos = pos;
        return CoreBridge::conjugate(expression, reading, pos);
    });
    face->setCardValue(cardValue("vocab:1", "食べる", "たべる", {"n", "v1"}));
    EXPECT_EQ(calls, 0);
    face->setRevealed(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenPos, (QStringList{"n", "v1"}));
    ASSERT_TRUE(face->hasConjugation());
    const QVariantList forms = face->conjugationForms();
    ASSERT_FALSE(forms.isEmpty());
    bool masu = false;
    for (const QVariant &form : forms)
        masu = masu || (form.toMap()["label"] == "ます" && form.toMap()["expression"] == "食べます");
    EXPECT_TRUE(masu);
    face->setRevealed(false);
    face->setRevealed(true);
    EXPECT_EQ(calls, 1);

    // The face is still revealed, so these cards would conjugate at once if they qualified. "V1"
    // fails on its upper-case letter, and the kanji card fails on its kind despite the v1 tag.
    face->setCardValue(cardValue("vocab:2", "学校", "がっこう", {"n", "V1"}));
    face->setCardValue(cardValue("kanji:食", "食", "", {"v1"}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(face->hasConjugation());
}

TEST_F(CardFace, SaveFollowsTheNotebook)
{
    fake.answerJson("GET", "/api/v1/grammar/sense-examples", "[]");
    face->setCardValue(cardValue("grammar:12", "は"));
    EXPECT_FALSE(face->saved());
    face->toggleSave();
    EXPECT_TRUE(face->saved());
    // The key "grammar:12" is split, so the notebook holds it as kind grammar with id "12".
    EXPECT_TRUE(model->savedItems().isSaved(SavedKind::grammar, "12"));
    face->toggleSave();
    EXPECT_FALSE(face->saved());
}

} // namespace
} // namespace tanviro
