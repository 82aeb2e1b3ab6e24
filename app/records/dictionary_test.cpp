/*
 * Tests the JSON side of words, kanji and grammar points: which keys must be present, where a
 * decoding error is reported, what toJson writes and which meaning is picked for a gloss language.
 * The constants below are small valid objects, and with() and without() derive the extended or
 * broken variants from them. Decoding cases are rows of a table given to runDecodeCases: a row
 * without a path is expected to decode, a row with one to fail at that place.
 */
#include "records/dictionary.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

// "extra" is no field of the record: decoding has to accept it, and the round trip test checks
// that it is not written back.
const Json vocab = Json::parse(R"({
  "id": 42, "expression": "学生", "reading": "がくせい", "han_viet": "HỌC SINH",
  "gloss_vi": ["học sinh"], "gloss_en": ["student"], "levels": ["N5"],
  "extra": {"ignored": true}
})");

// Holds just the required keys, so a test can add one optional key at a time.
const Json kanji = Json::parse(R"({"ch": "学", "level": "N5"})");

const Json grammar = Json::parse(R"({
  "id": 7, "level": "N4", "pattern": "〜ながら", "explanation_vi": "vừa ... vừa", "meaning_en": "while"
})");

const Json relatedWord =
    Json::parse(R"({"expression": "大学", "reading": "だいがく", "meaning": "đại học"})");

TEST(DictionaryRecords, DecodeFollowsTheRequiredAndOptionalRules)
{
    // The path names the innermost wrong value, such as gloss_en[1]. A missing key, or null for a
    // required one, is reported on the object that should hold it: <top> for the record itself,
    // related_words[1] for the second related word. Optional keys accept null but not another
    // type, so pos given as the text "noun" fails. A number counts as an integer by its value:
    // 42.0 passes for id, 42.5 does not.
    runDecodeCases({
        {"word", decoderOf<VocabDTO>(), vocab},
        {"word with optional keys null", decoderOf<VocabDTO>(),
         with(with(with(vocab, "han_viet", nullptr), "image_urls", nullptr), "gloss_i18n", nullptr)},
        {"word without gloss_vi", decoderOf<VocabDTO>(), without(vocab, "gloss_vi"), "<top>"},
        {"word with null levels", decoderOf<VocabDTO>(), with(vocab, "levels", nullptr), "<top>"},
        {"word with a fractional id", decoderOf<VocabDTO>(), with(vocab, "id", 42.5), "id"},
        {"word with a whole-valued float id", decoderOf<VocabDTO>(), with(vocab, "id", 42.0)},
        {"word with a numeric gloss", decoderOf<VocabDTO>(), with(vocab, "gloss_en", Json::array({"a", 1})),
         "gloss_en[1]"},
        {"word with mistyped optional pos", decoderOf<VocabDTO>(), with(vocab, "pos", "noun"), "pos"},
        {"word with a numeric gloss_i18n value", decoderOf<VocabDTO>(),
         with(vocab, "gloss_i18n", {{"ko", 1}}), "gloss_i18n.ko"},
        {"kanji with only ch and level", decoderOf<KanjiDTO>(), kanji},
        {"kanji with null lists", decoderOf<KanjiDTO>(), with(kanji, "on_readings", nullptr)},
        {"kanji with a mistyped list", decoderOf<KanjiDTO>(), with(kanji, "radicals", "木"), "radicals"},
        {"kanji without level", decoderOf<KanjiDTO>(), without(kanji, "level"), "<top>"},
        {"kanji with a broken related word", decoderOf<KanjiDTO>(),
         with(kanji, "related_words", Json::array({relatedWord, without(relatedWord, "meaning")})),
         "related_words[1]"},
        {"grammar", decoderOf<GrammarDTO>(), grammar},
        {"grammar without meaning_en", decoderOf<GrammarDTO>(), without(grammar, "meaning_en"), "<top>"},
        {"list with one bad element", decoderOf<std::vector<GrammarDTO>>(),
         Json::array({grammar, without(grammar, "pattern")}), "[1]"},
        {"not an object", decoderOf<GrammarDTO>(), Json::array(), "<top>"},
    });
}

TEST(DictionaryRecords, KanjiEncodesEmptyListsAndLeavesOutAbsentOptionals)
{
    const auto encoded = KanjiDTO::fromJson(kanji).toJson();
    // The six list keys are written although the input has none of them, while absent optionals
    // such as related_words do not appear. Comparing whole vectors pins the key order too.
    EXPECT_EQ(keysOf(encoded),
              (std::vector<std::string>{"ch", "level", "on_readings", "kun_readings", "han_viet",
                                        "meanings_vi", "meanings_en", "radicals"}));
    EXPECT_EQ(encoded["radicals"], nlohmann::ordered_json::array());
}

TEST(DictionaryRecords, RoundTripKeepsEveryField)
{
    const Json full = with(with(with(vocab, "gloss_i18n", {{"ko", "학생"}}), "pos", {"noun"}), "ex_ja", "例");
    const VocabDTO word = VocabDTO::fromJson(full);
    // Going through text turns the ordered_json of toJson into the plain json that fromJson takes.
    // Records are compared, not texts, so the dropped "extra" key does not matter.
    EXPECT_EQ(VocabDTO::fromJson(Json::parse(word.toJson().dump())), word);
    EXPECT_FALSE(word.toJson().contains("extra"));
}

TEST(DictionaryRecords, WordMeaningPerGlossLanguage)
{
    struct Case
    {
        const char *name;
        Json word;
        const char *lang;
        const char *expected;
    };
    // The map is asked first, and an empty entry in it still counts as an answer. Without an
    // entry, en uses gloss_en and other languages use gloss_vi. zh-Hans accepts a zh-CN entry, but
    // zh-CN does not accept zh and ends at "học sinh". With no gloss anywhere the result is empty
    // text, not an error.
    const Case cases[] = {
        {"an empty vi gloss in the map wins over gloss_vi", with(vocab, "gloss_i18n", {{"vi", ""}}), "vi",
         ""},
        {"no map: other languages fall back to Vietnamese", vocab, "ko", "học sinh"},
        {"no map: English", vocab, "en", "student"},
        {"zh-Hans finds zh-CN", with(vocab, "gloss_i18n", {{"zh-CN", "学生"}}), "zh-Hans", "学生"},
        {"zh-CN does not find zh", with(vocab, "gloss_i18n", {{"zh", "学生"}}), "zh-CN", "học sinh"},
        {"nothing at all", with(with(vocab, "gloss_vi", Json::array()), "gloss_en", Json::array()), "ko", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VocabDTO::fromJson(c.word).displayMeaning(QString::fromUtf8(c.lang)),
                  QString::fromUtf8(c.expected));
    }
    // The empty vi entry is not replaced by gloss_vi; only the missing en is filled in.
    EXPECT_EQ(VocabDTO::fromJson(with(vocab, "gloss_i18n", {{"vi", ""}})).fullGlossMap(),
              (GlossMap{{"vi", ""}, {"en", "student"}}));
}

TEST(DictionaryRecords, KanjiAndGrammarMeaningPerGlossLanguage)
{
    // Only the first English meaning is looked at: "study" is not used in place of the empty text
    // before it.
    const KanjiDTO firstEnglishEmpty = KanjiDTO::fromJson(with(kanji, "meanings_en", {"", "study"}));
    EXPECT_EQ(firstEnglishEmpty.displayMeaning("en"), "");

    const KanjiDTO both =
        KanjiDTO::fromJson(with(with(kanji, "meanings_en", {"study"}), "meanings_vi", {"học"}));
    EXPECT_EQ(both.displayMeaning("en"), "study");
    // Without a ko entry a kanji falls back to Vietnamese, even though an English meaning exists.
    EXPECT_EQ(both.displayMeaning("ko"), "học");
    EXPECT_EQ(KanjiDTO::fromJson(with(with(kanji, "meanings_vi", {"học"}), "gloss_i18n", {{"ko", "배울 학"}}))
                  .displayMeaning("ko"),
              "배울 학");

    const GrammarDTO point = GrammarDTO::fromJson(grammar);
    EXPECT_EQ(point.displayMeaning("vi"), "vừa ... vừa");
    // A grammar point falls back to English for ko, where words and kanji fall back to Vietnamese.
    EXPECT_EQ(point.displayMeaning("ko"), "while");
    EXPECT_EQ(GrammarDTO::fromJson(with(grammar, "meaning_en", "")).displayMeaning("en"), "vừa ... vừa");
}

TEST(DictionaryRecords, RadicalBreakdownIsReadFromItsJsonText)
{
    // The breakdown is JSON text inside a string field, so it is parsed separately when
    // radicalBreakdown() is called.
    const auto pieces =
        KanjiDTO::fromJson(with(kanji, "radical_breakdown_json",
                                R"([{"char": "子", "radical_id": 39, "is_standard_radical": true}])"))
            .radicalBreakdown();
    // ASSERT ends the test here on a wrong size, so pieces[0] is not read from an empty vector.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].ch, QStringLiteral("子"));
    EXPECT_EQ(pieces[0].radicalId, 39);
    EXPECT_EQ(pieces[0].isStandard, true);
    EXPECT_FALSE(pieces[0].hanViet.has_value());

    // Text that is not JSON, an object instead of a list and an element with a numeric char all
    // give an empty breakdown. None of them makes fromJson fail, so the rest of the kanji stays
    // usable.
    for (const char *text : {"not json", R"({"char": "子"})", R"([{"char": 5}])"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(
            KanjiDTO::fromJson(with(kanji, "radical_breakdown_json", text)).radicalBreakdown().empty());
    }
}

} // namespace
} // namespace tanviro
