/*
 * Drives the annotated text model against a fake server and a speaker that records, on the
 * application model of the fixture. A test first sets the fake's answer, then makes a page, and
 * either runs annotate() to its end or calls load() with a held answer to look at the state in
 * between. The last two tests go further and use the real word splitting and kana reading,
 * comparing what a chip shows with what the voice would say for the text handed to it.
 */
#include "platform/japanese/morphemes.h"
#include "platform/voice/kana_reading.h"
#include "state/app_model_test_support.h"
#include "stores/saved_items_store.h"
#include "study/card_speaker.h"
#include "text/annotated_text_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

constexpr const char *annotatePath = "/api/v1/annotate";

// The surfaces join to 食べます, the default text of makePage(). The first token fills every field the
// card shows; the second has a null reading and no meaning, level or root form at all, so both
// null and absent fields are covered.
const QByteArray twoTokens = R"([
    {"surface": "食べ", "reading": "たべ", "root_form": "食べる", "han_viet": "THỰC", "level": "N5",
     "meaning_vi": "ăn", "is_kanji": true},
    {"surface": "ます", "reading": null, "is_kanji": false}
])";

// The tokens of `text` as a service that reads as this application does
// gives them: each word MeCab and the reading rules find, with its reading in
// hiragana.
QByteArray tokensOf(const QString &text)
{
    // A text that can't be split gives an empty array, which the test then reports as a missing
    // token.
    nlohmann::json tokens = nlohmann::json::array();
    for (const Morpheme &word : readMorphemes(text).value_or(QList<Morpheme>())) {
        // Cut from the text by position, so the surfaces stand in the text's order.
        nlohmann::json token = {{"surface", text.mid(word.location, word.length).toStdString()},
                                {"is_kanji", true}};
        token["reading"] = word.reading ? nlohmann::json(hiragana(*word.reading).toStdString()) : nullptr;
        tokens.push_back(token);
    }
    return QByteArray::fromStdString(tokens.dump());
}

// The kana the local voice says for `text`, joined.
QString voiceKana(const QString &text)
{
    QString kana;
    for (const KanaToken &token : readKana(text))
        kana += token.kana;
    return kana;
}

// Whether the voice's kana say `reading` (hiragana): letter by letter,
// katakana as hiragana, and ー where the reading writes a vowel.
bool saysReading(const QString &kana, const QString &reading)
{
    // The lengths must agree because ー stands for exactly one vowel letter. For じゅうぶん, a voice
    // saying ジューブン gives じゅーぶん: five letters each, and the ー at index 2 faces う, so it passes.
    // Which of the five vowels it faces is not compared with the letter before.
    const QString said = hiragana(kana);
    if (said.size() != reading.size())
        return false;
    for (qsizetype i = 0; i < said.size(); ++i) {
        if (said[i] != reading[i] && !(said[i] == u'ー' && QStringView(u"あいうえお").contains(reading[i])))
            return false;
    }
    return true;
}

// Records what it is asked to speak.
class TextSpeaker final : public CardSpeaker
{
public:
    // The one call the model makes on a speaker; the other overrides only complete the interface.
    void speak(const QString &text, float rate) override { spoken.append({text, rate}); }
    void speakSequence(const QStringList &, float, bool) override {}
    void stop() override {}
    void installOnSequenceEnd(std::function<void()>) override {}

    QList<QPair<QString, float>> spoken;
};

class AnnotatedTextModelTest : public AppModelFixture
{
protected:
    std::unique_ptr<AnnotatedTextModel> makePage(const QString &text = QStringLiteral("食べます"))
    {
        // A test may have made the application model already to fill its notebook, and the page
        // has to share that one.
        if (!model)
            makeModel();
        // No request starts here, so a test can still look at the first state or choose the
        // answer.
        auto page = std::make_unique<AnnotatedTextModel>(*model, speaker);
        page->setText(text);
        return page;
    }

    TextSpeaker speaker;
};

TEST_F(AnnotatedTextModelTest, PostsTheTextAloneAndShowsTheTokensInOrder)
{
    fake.answerJson("POST", annotatePath, twoTokens);
    auto page = makePage(QStringLiteral("食べます"));
    EXPECT_TRUE(page->loading()) << "it starts loading";
    run(page->annotate());

    // Compares the whole body, so an extra field would fail the test as well.
    EXPECT_EQ(nlohmann::json::parse(fake.lastRequest().body.toStdString()),
              nlohmann::json({{"text", "食べます"}}));
    EXPECT_FALSE(page->loading());
    EXPECT_FALSE(page->failed());
    ASSERT_EQ(page->tokens()->count(), 2);
    EXPECT_EQ(page->tokens()->tokens()[0].surface, QStringLiteral("食べ"));
    EXPECT_EQ(page->tokens()->tokens()[1].surface, QStringLiteral("ます"));
    EXPECT_EQ(page->selected(), -1);
}

TEST_F(AnnotatedTextModelTest, EveryFailureIsTheFailureStateAndKeepsTheTokens)
{
    // Two of the cases arrive with status 200: an answer that can't be read as tokens counts as a
    // failure just like a server error.
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
    } cases[] = {
        {"server error", 500, R"({"detail":"boom"})"},
        {"bad JSON", 200, "[{"},
        {"a token without is_kanji", 200, R"([{"surface": "猫"}])"},
    };
    for (const auto &c : cases) {
        // Each case begins with a good load and a selection, so that the failure has something to
        // keep.
        fake.answerJson("POST", annotatePath, twoTokens);
        auto page = makePage();
        run(page->annotate());
        page->select(1);
        fake.answerJson("POST", annotatePath, c.body, c.status);
        run(page->annotate());
        EXPECT_TRUE(page->failed()) << c.name;
        EXPECT_FALSE(page->loading()) << c.name;
        EXPECT_EQ(page->tokens()->count(), 2) << c.name << ": the earlier tokens stay";
        EXPECT_EQ(page->selected(), 1) << c.name << ": loading leaves the selection";
    }
}

TEST_F(AnnotatedTextModelTest, TryAgainLoadsAgainThenShowsTheTokens)
{
    fake.answerJson("POST", annotatePath, "oops", 500);
    auto page = makePage();
    run(page->annotate());
    ASSERT_TRUE(page->failed());

    // The answer is held back, which leaves time to see that load() shows loading and clears the
    // old failure before any reply comes.
    fake.answer("POST", annotatePath, reply(200, twoTokens, true));
    page->load();
    EXPECT_TRUE(page->loading());
    EXPECT_FALSE(page->failed());
    ASSERT_TRUE(fake.waitForHeld());
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_FALSE(page->failed());
    EXPECT_EQ(page->tokens()->count(), 2);
}

TEST_F(AnnotatedTextModelTest, AReplyAfterThePageIsGoneChangesNothing)
{
    fake.answer("POST", annotatePath, reply(200, twoTokens, true));
    auto page = makePage();
    page->load();
    ASSERT_TRUE(fake.waitForHeld());
    // The page goes while its request is out, so the coroutine resumes with a null guard and must
    // return before touching the model.
    page.reset();
    fake.releaseNext();
    settle(100); // the reply lands on nothing, without a crash
}

TEST_F(AnnotatedTextModelTest, ALaterLoadWins)
{
    fake.answer("POST", annotatePath, reply(500, "first", true));
    auto page = makePage();
    page->load();
    ASSERT_TRUE(fake.waitForHeld());
    // The first request is already held with its 500, so this answer goes to the second, which
    // finishes as generation 2. The released failure then carries generation 1 and is dropped.
    fake.answerJson("POST", annotatePath, twoTokens);
    run(page->annotate());
    fake.releaseNext();
    // Nothing is expected to change, so there is no condition to wait for, only time for a wrong
    // write to show.
    settle(100);
    EXPECT_FALSE(page->failed()) << "the earlier failure lands after the later success";
    EXPECT_EQ(page->tokens()->count(), 2);
}

TEST_F(AnnotatedTextModelTest, SelectionDrivesTheCard)
{
    fake.answerJson("POST", annotatePath, twoTokens);
    auto page = makePage();
    run(page->annotate());
    EXPECT_TRUE(page->detail().isEmpty());

    page->select(0);
    QVariantMap card = page->detail();
    EXPECT_EQ(card.value("surface"), QStringLiteral("食べ"));
    EXPECT_EQ(card.value("reading"), QStringLiteral("たべ"));
    EXPECT_EQ(card.value("rootForm"), QStringLiteral("食べる"));
    EXPECT_EQ(card.value("hanViet"), QStringLiteral("THỰC"));
    EXPECT_EQ(card.value("level"), QStringLiteral("N5"));
    EXPECT_EQ(card.value("meaning"), QStringLiteral("ăn"));

    page->select(1);
    card = page->detail();
    EXPECT_EQ(card.value("surface"), QStringLiteral("ます")) << "another chip switches the card";
    // A null reading and an absent meaning both reach the card as empty texts.
    EXPECT_EQ(card.value("reading"), QString());
    EXPECT_EQ(card.value("meaning"), QString());

    page->select(1);
    EXPECT_EQ(page->selected(), -1) << "the selected chip clears the selection";
    EXPECT_TRUE(page->detail().isEmpty());

    // select() takes a position past the two tokens as it is; the card is empty because no token
    // is found there.
    page->select(7);
    EXPECT_TRUE(page->detail().isEmpty()) << "a selection outside the tokens shows no card";
}

TEST_F(AnnotatedTextModelTest, ListenSpeaksTheSurfaceAndSaveTogglesTheWord)
{
    fake.answerJson("POST", annotatePath, twoTokens);
    auto page = makePage();
    run(page->annotate());
    page->select(0);

    page->speak(0);
    ASSERT_EQ(speaker.spoken.size(), 1);
    EXPECT_EQ(speaker.spoken[0].first, QStringLiteral("食べ"));
    EXPECT_FLOAT_EQ(speaker.spoken[0].second, 0.85f);

    // Made after select(0), whose own signal would otherwise satisfy the check below.
    QSignalSpy cardChanges(page.get(), &AnnotatedTextModel::detailChanged);
    page->toggleSave(0);
    SavedItemsStore &notebook = model->savedItems();
    ASSERT_EQ(notebook.items().size(), 1);
    // The surface is the key, so the same word met in another text would be the same notebook
    // item.
    EXPECT_EQ(notebook.items()[0].id(), QStringLiteral("vocab:食べ"));
    EXPECT_EQ(notebook.items()[0].subtitle, QStringLiteral("たべ"));
    EXPECT_TRUE(page->detailSaved());
    EXPECT_FALSE(cardChanges.isEmpty()) << "the mark follows the notebook";

    page->toggleSave(0);
    EXPECT_TRUE(notebook.items().isEmpty());
    EXPECT_FALSE(page->detailSaved());
}

TEST_F(AnnotatedTextModelTest, ANumberTokenLeavesTheWordOfThatNumberAlone)
{
    // The notebook already holds a word under the key 3, the very key the token's surface would
    // give. Without the rule for digits, the token would look saved and toggling it would remove
    // that word.
    SavedItemsStore &notebook = makeModel().savedItems();
    notebook.toggle(SavedKind::vocab, QStringLiteral("3"), QStringLiteral("語3"), QString(), QString(),
                    QString());
    fake.answerJson("POST", annotatePath, R"([{"surface": "3", "is_kanji": false}])");
    auto page = makePage(QStringLiteral("3"));
    run(page->annotate());
    page->select(0);

    EXPECT_FALSE(page->detail().value("savable").toBool());
    EXPECT_FALSE(page->detailSaved()) << "word 3 is not this token";
    page->toggleSave(0);
    ASSERT_EQ(notebook.items().size(), 1);
    EXPECT_EQ(notebook.items()[0].title, QStringLiteral("語3")) << "word 3 stays saved";
}

// The Listen button says what the chip reads, the reading the words around
// the token chose; it hands over the surface itself wherever the voice reads
// the surface alone the same way.
TEST_F(AnnotatedTextModelTest, ListenSaysWhatTheChipReads)
{
    // The same surface can fall on both sides: 十分 is handed over as written where the chip reads
    // じゅっぷん, but not where it reads じゅうぶん, since the voice has only one reading for it alone.
    const struct
    {
        const char *text;
        const char *surface;
        const char *reading; // what the chip reads
        bool asWritten;      // the surface alone is read so
    } cases[] = {
        {"あれは何ですか", "何", "なん", false},
        {"時間はまだ十分あります", "十分", "じゅうぶん", false},
        {"今月の1日に", "1日", "ついたち", false},
        {"今は授業中です", "中", "ちゅう", false},
        {"誕生日はいつですか", "日", "び", false},
        {"ケーキの4分の1を食べた", "4分の", "よんぶんの", false},
        {"部屋中を探した", "中", "じゅう", false},
        {"一晩中起きていた", "中", "じゅう", false},
        {"あの方は山田先生です", "方", "かた", false},
        {"先生方がいらっしゃいました", "方", "がた", false},
        {"何時までも待つ", "何時", "いつ", false},
        {"駅まで十分ちょっとです", "十分", "じゅっぷん", true},
        {"今何時ですか", "何時", "なんじ", true},
        {"夜中に目が覚めた", "夜中", "よなか", true},
        {"学校へ行きます", "学校", "がっこう", true},
        {"先生と話す", "先生", "せんせい", true},
        {"私は学生です", "は", "は", true}, // the particle, which the voice says ワ
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        fake.answerJson("POST", annotatePath, tokensOf(text));
        auto page = makePage(text);
        run(page->annotate());
        const auto &tokens = page->tokens()->tokens();
        // Takes the first token with that surface, so a text in this table must not hold an
        // earlier one with another reading.
        const auto token = std::find_if(tokens.begin(), tokens.end(), [&](const AnnotatedTokenDTO &t) {
            return t.surface == QString::fromUtf8(c.surface);
        });
        ASSERT_NE(token, tokens.end()) << c.text << ": " << c.surface;
        // Confirms that the words around the token gave the expected reading; without that, the
        // speech checks below would test some other case.
        EXPECT_EQ(token->reading, QString::fromUtf8(c.reading)) << c.text << ": the chip";

        speaker.spoken.clear();
        page->speak(int(token - tokens.begin()));
        ASSERT_EQ(speaker.spoken.size(), 1) << c.text;
        const QString spoken = speaker.spoken[0].first;
        EXPECT_FLOAT_EQ(speaker.spoken[0].second, 0.85f);
        // Checks both directions: a surface the voice misreads must be replaced, and one it reads
        // rightly must not be.
        EXPECT_EQ(spoken == token->surface, c.asWritten) << c.text << ": " << spoken.toStdString();
        // The particle is left out because its chip reads は while the voice says ワ, which would
        // never match letter by letter.
        if (token->surface != u"は") {
            EXPECT_TRUE(saysReading(voiceKana(spoken), token->reading.value()))
                << c.text << ": the voice says " << voiceKana(spoken).toStdString();
        }
    }
}

// A token the service sent without a reading is said as the words around it
// read its surface; one that no word of the text spans is said as written.
TEST_F(AnnotatedTextModelTest, ListenReadsATokenWithoutAReadingInItsText)
{
    // Both lists put the token under test at position 3 of the same sentence. If nothing was
    // spoken, the result is an empty text and the checks fail.
    const auto spoken = [&](const QByteArray &tokens) {
        fake.answerJson("POST", annotatePath, tokens);
        auto page = makePage(QStringLiteral("今は授業中です"));
        run(page->annotate());
        speaker.spoken.clear();
        page->speak(3);
        return speaker.spoken.value(0).first;
    };
    const QString middle = spoken(R"([
        {"surface": "今", "is_kanji": true}, {"surface": "は", "is_kanji": false},
        {"surface": "授業", "is_kanji": true}, {"surface": "中", "is_kanji": true},
        {"surface": "です", "is_kanji": false}])");
    // Compared by sound, as the text handed over may be katakana.
    EXPECT_TRUE(saysReading(voiceKana(middle), QStringLiteral("ちゅう"))) << middle.toStdString();

    // The surfaces still join to the sentence, so 業中 is found at index 3, but the word there is
    // 授業, which starts at 2. With no reading to take, the surface itself is spoken.
    const QString astride = spoken(R"([
        {"surface": "今", "is_kanji": true}, {"surface": "は", "is_kanji": false},
        {"surface": "授", "is_kanji": true}, {"surface": "業中", "is_kanji": true},
        {"surface": "です", "is_kanji": false}])");
    EXPECT_EQ(astride, QStringLiteral("業中")) << "no word of the text starts at 業";
}

} // namespace
