/*
 * Checks how dictionary records become study cards: the tests decode JSON with fromJson, call
 * card() and compare fields of the resulting Card. A word takes a gloss language, an optional
 * preferred level and the caller's MemoryState, while kanji and grammar points take a language and
 * a time from which a fresh memory is made. `now` and `word` are shared constants, and variants
 * come from with(), so no test depends on another having run.
 */
#include "records/dictionary.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

const QDateTime now(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);

const Json word = Json::parse(R"({
  "id": 42, "expression": "学生", "reading": "がくせい", "han_viet": "HỌC SINH",
  "gloss_vi": ["học sinh"], "gloss_en": ["student"], "gloss_i18n": {"ko": "학생"},
  "levels": ["N3", "N2"], "image_urls": ["/img/a.png", "/img/b.png"], "pos": ["noun"],
  "mnemonic_vi": "", "ex_ja": "", "ex_vi": "Tôi là học sinh."
})");

TEST(DictionaryCards, WordCardCarriesMeaningForTheGlossLanguageAndTheGivenMemory)
{
    MemoryState memory = MemoryState::fresh(now);
    // Setting reps by hand lets the card.memory check below show that the given state is carried
    // over rather than rebuilt from a time.
    memory.reps = 3;
    const Card card = VocabDTO::fromJson(word).card("ko", std::nullopt, memory);
    EXPECT_EQ(card.itemKey, "vocab:42");
    EXPECT_EQ(card.kind, CardKind::vocab);
    EXPECT_EQ(card.meaning, "학생");
    // gloss_i18n itself holds only ko; the vi and en entries are filled in from gloss_vi and
    // gloss_en.
    EXPECT_EQ(card.glossI18n, (GlossMap{{"ko", "학생"}, {"vi", "học sinh"}, {"en", "student"}}));
    EXPECT_EQ(card.hanViet, QStringLiteral("HỌC SINH"));
    EXPECT_FALSE(card.exampleJa.has_value()); // empty text is no example
    EXPECT_EQ(card.exampleVi, QStringLiteral("Tôi là học sinh."));
    EXPECT_FALSE(card.mnemonic.has_value());
    EXPECT_EQ(card.imagePath, QStringLiteral("/img/a.png"));
    EXPECT_EQ(card.pos, QStringList{"noun"});
    EXPECT_EQ(card.memory, memory);
    // There is no th gloss, so the meaning falls back to the Vietnamese one.
    EXPECT_EQ(VocabDTO::fromJson(word).card("th", std::nullopt, memory).meaning, "học sinh");
}

TEST(DictionaryCards, WordLevelChoice)
{
    struct Case
    {
        Json levels;
        std::optional<QString> preferred;
        const char *expected;
    };
    // A preferred level counts only if the word lists it: N5 is not in N3, N2, so the first listed
    // level, N3, is taken. With an empty list the preference is used as it stands, and without one
    // the level is N5.
    const Case cases[] = {
        {{"N3", "N2"}, QStringLiteral("N2"), "N2"}, {{"N3", "N2"}, QStringLiteral("N5"), "N3"},
        {{"N3", "N2"}, std::nullopt, "N3"},         {Json::array(), QStringLiteral("N4"), "N4"},
        {Json::array(), std::nullopt, "N5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.levels.dump() + " " + c.preferred.value_or("-").toStdString());
        const Card card = VocabDTO::fromJson(with(word, "levels", c.levels)).card("vi", c.preferred, {});
        EXPECT_EQ(card.level, c.expected);
    }
}

TEST(DictionaryCards, EmptyPictureAndPartOfSpeechListsGiveNone)
{
    const Card card = VocabDTO::fromJson(with(with(word, "image_urls", Json::array()), "pos", Json::array()))
                          .card("vi", std::nullopt, {});
    EXPECT_FALSE(card.imagePath.has_value());
    EXPECT_FALSE(card.pos.has_value());
}

TEST(DictionaryCards, KanjiCardReadingsExampleAndFreshMemory)
{
    const Json kanjiJson = Json::parse(R"({
      "ch": "生", "level": "N5", "on_readings": ["セイ", "ショウ", "ジョウ"],
      "kun_readings": ["い.きる", "う.まれる", "なま"], "han_viet": ["SINH", "SANH"],
      "meanings_vi": ["sống"], "mnemonic_vi": "",
      "related_words": [{"expression": "学生", "reading": "がくせい", "meaning": "học sinh"}]
    })");
    const Card card = KanjiDTO::fromJson(kanjiJson).card("vi", now);
    EXPECT_EQ(card.itemKey, "kanji:生");
    // The first two on readings come before the first two kun readings; the third of each, ジョウ and
    // なま, is left out.
    EXPECT_EQ(card.reading, "セイ・ショウ・い.きる・う.まれる");
    EXPECT_EQ(card.hanViet, QStringLiteral("SINH・SANH"));
    EXPECT_EQ(card.meaning, "sống");
    EXPECT_EQ(card.exampleJa, QStringLiteral("学生（がくせい）"));
    EXPECT_EQ(card.exampleVi, QStringLiteral("học sinh"));
    // Unlike a word card, where an empty mnemonic_vi gives no mnemonic.
    EXPECT_EQ(card.mnemonic, QStringLiteral("")); // kept as given
    EXPECT_EQ(card.level, "N5");
    EXPECT_EQ(card.memory, MemoryState::fresh(now));
    EXPECT_TRUE(card.glossI18n.isEmpty());

    // Only the required keys are present, so there is no reading to join and the character itself
    // takes that place.
    const Card bare = KanjiDTO::fromJson(Json::parse(R"({"ch": "〆", "level": "N1"})")).card("vi", now);
    EXPECT_EQ(bare.reading, "〆");
    EXPECT_FALSE(bare.hanViet.has_value());
    EXPECT_FALSE(bare.exampleJa.has_value());
}

TEST(DictionaryCards, GrammarCardUsesPatternAsReadingAndEnglishMeaningAsExample)
{
    const Json grammarJson = Json::parse(R"({
      "id": 7, "level": "N4", "pattern": "〜ながら", "explanation_vi": "vừa ... vừa", "meaning_en": "while",
      "image_url": "/g.png"
    })");
    const Card card = GrammarDTO::fromJson(grammarJson).card("en", now);
    EXPECT_EQ(card.itemKey, "grammar:7");
    EXPECT_EQ(card.reading, "〜ながら");
    EXPECT_EQ(card.meaning, "while");
    EXPECT_EQ(card.exampleVi, QStringLiteral("while"));
    EXPECT_FALSE(card.exampleJa.has_value());
    EXPECT_EQ(card.imagePath, QStringLiteral("/g.png"));
    // exampleVi is filled from meaning_en, so an empty text there has to give no example instead
    // of a blank one.
    EXPECT_FALSE(
        GrammarDTO::fromJson(with(grammarJson, "meaning_en", "")).card("vi", now).exampleVi.has_value());
}

} // namespace
} // namespace tanviro
