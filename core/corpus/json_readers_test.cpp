// The JSON-valued fields: furigana, grammar examples, kanji components and the content
// tables' JSON columns.
#include "corpus/json_columns.h"
#include "corpus/loader.h"
#include "corpus/types.h"

#include <gtest/gtest.h>

namespace tanviro::corpus::types {
// Sits in the namespace of Ruby so that the vector comparison behind EXPECT_EQ finds it by
// argument-dependent lookup. An absent rt and an empty one compare unequal.
static bool operator==(const Ruby &a, const Ruby &b)
{
    return a.ruby == b.ruby && a.rt == b.rt;
}
} // namespace tanviro::corpus::types

namespace tanviro::corpus {
namespace {

using types::Ruby;

// One bad segment empties the whole list, so the expected value is the same for a refused text, an
// absent text and a real "[]".
TEST(JsonRuby, DecodesAllSegmentsOrNone)
{
    using List = std::vector<Ruby>;
    const std::pair<std::optional<std::string>, List> cases[] = {
        {std::nullopt, {}},
        {"", {}},
        {"   ", {}},
        {"null", {}},
        {R"({"ruby":"a"})", {}},
        {"[]", {}},
        {R"([{"ruby":"学","rt":"がく"},{"ruby":"生"}])", {{"学", "がく"}, {"生", std::nullopt}}},
        {R"( [ { "ruby" : "\u5b66" , "rt" : "がく" } , {"ruby":"生"} ] )",
         {{"学", "がく"}, {"生", std::nullopt}}},
        {R"([["学"],["生",null],{"rt":null,"ruby":"",  "x":1}])", {{"学", {}}, {"生", {}}, {"", {}}}},
        {R"([["学","がく","x"]])", {}},
        {R"([[]])", {}},
        {R"([{"ruby":"a"},5])", {}},
        {R"([{"ruby":"a"},{"rt":"b"}])", {}},
        {R"([{"ruby":"a","ruby":"b"}])", {}},
        {R"([{"ruby":"a","rt":1}])", {}},
        {R"([{"ruby":"a"}] x)", {}},
        {"\xEF\xBB\xBF[{\"ruby\":\"a\"}]", {}},
    };
    for (const auto &[text, list] : cases)
        EXPECT_EQ(loader::json_ruby(text), list) << text.value_or("<none>");
}

// Unlike furigana, each element is judged alone here, and a refused one costs only itself.
TEST(JsonExamples, SkipsBadElementsAndKeepsTheRest)
{
    // Two of the eight elements stay. The others fall to a blank ja, a bare string, no ja, three
    // values where the array form needs four, a repeated ja, and a null vi, which unlike src may
    // not be null.
    const auto examples = loader::json_examples(
        R"([{"ja":"   "}, "plain", {"vi":"no ja"}, ["食べる","ăn","eat",null], ["a","b","c"],
            {"ja":"x","ja":"y"}, {"ja":" 見る ","src":"book","extra":[1]}, {"ja":"z","vi":null}])");
    ASSERT_EQ(examples.size(), 2u);
    EXPECT_EQ(examples[0].ja, "食べる");
    EXPECT_EQ(examples[0].vi, "ăn");
    EXPECT_EQ(examples[0].en, "eat");
    EXPECT_FALSE(examples[0].src);
    // The blank test does not trim: the spaces around the text are kept.
    EXPECT_EQ(examples[1].ja, " 見る ");
    EXPECT_EQ(examples[1].vi, "");
    EXPECT_EQ(examples[1].src, "book");
    // A fault outside the elements, such as a root that is no array or text after the array,
    // leaves nothing to keep.
    for (const char *none : {"[]", "null", R"({"ja":"x"})", R"([{"ja":"x"}] tail)", "not json"})
        EXPECT_TRUE(loader::json_examples(std::string(none)).empty()) << none;
}

// Assigning a new text to the same kanji is enough, as components() answers for the text held at
// the time of the call.
TEST(KanjiComponents, DecodesTheBreakdownWhole)
{
    types::Kanji kanji;
    EXPECT_TRUE(kanji.components().empty());

    // A count of 0 stands for an empty breakdown or a refused one. In the second case the good
    // first component is lost with the one lacking "char"; the array form needs all seven values,
    // so six are refused.
    const std::pair<const char *, std::size_t> counts[] = {
        {"[]", 0},
        {R"([{"char":"子"},{"radical_id":1}])", 0},
        {R"([{"char":"子","strokes":3}])", 1},
        {R"([["子",39,"TỬ","こ","bottom",true,"con"]])", 1},
        {R"([["子",39,"TỬ","こ","bottom",true]])", 0},
        {R"({"char":"子"})", 0},
        {R"([{"char":"子"}] x)", 0},
        {R"([{"char":"子","is_standard_radical":null}])", 0},
        {R"([{"char":"子","radical_id":1.5}])", 0},
        {R"([{"char":"子","char":"口"}])", 0},
    };
    for (const auto &[text, count] : counts) {
        kanji.radical_breakdown_json = text;
        EXPECT_EQ(kanji.components().size(), count) << text;
    }

    kanji.radical_breakdown_json = R"([{"char":"子"}])";
    const auto bare = kanji.components().at(0);
    EXPECT_EQ(bare.character, "子");
    EXPECT_FALSE(bare.radical_id || bare.han_viet || bare.ja_name || bare.position || bare.meaning_vi);
    EXPECT_FALSE(bare.is_standard_radical);

    // The same component in both forms. The array needs null to hold the place of ja_name, while
    // the object leaves the key out and shuffles the others.
    kanji.radical_breakdown_json = R"([["子",39,"TỬ",null,"bottom",true,"con"],
        {"meaning_vi":"con","is_standard_radical":true,"position":"bottom","radical_id":39,"han_viet":"TỬ","char":"子"}])";
    const auto both = kanji.components();
    // Must stop the test on a wrong size, or the loop below would pass on an empty list.
    ASSERT_EQ(both.size(), 2u);
    for (const auto &c : both) {
        EXPECT_EQ(c.character, "子");
        EXPECT_EQ(c.radical_id, 39);
        EXPECT_EQ(c.han_viet, "TỬ");
        EXPECT_FALSE(c.ja_name);
        EXPECT_EQ(c.position, "bottom");
        EXPECT_TRUE(c.is_standard_radical);
        EXPECT_EQ(c.meaning_vi, "con");
    }
}

TEST(JsonColumns, TurnsAndQuestionsInBothForms)
{
    json::Failure failure;
    // The third value of the array form is the reading, so null has to keep its place when there
    // is none.
    const auto turns =
        json::decode_turns(R"([{"speaker":"A","text_ja":"はい","text_vi":"Vâng"},["A","はい",null,"Vâng"],
                              ["B","いいえ","いいえ","Không"]])",
                           failure);
    ASSERT_TRUE(turns) << failure.message;
    ASSERT_EQ(turns->size(), 3u);
    EXPECT_EQ((*turns)[0].text_ja, (*turns)[1].text_ja);
    EXPECT_FALSE((*turns)[0].reading);
    EXPECT_FALSE((*turns)[1].reading);
    EXPECT_EQ((*turns)[2].reading, "いいえ");
    // Three values are too few even when the one left out is the reading. Null and blank texts are
    // failures here, whereas json_ruby turns them into an empty list.
    for (const char *bad :
         {R"([["A","はい","Vâng"]])", R"([{"speaker":"A","text_ja":"x"}])", "null", "", " "})
        EXPECT_FALSE(json::decode_turns(bad, failure)) << bad;

    // In the array form the fifth value is the answer index; 3 is taken beside an empty options
    // list, so decoding does not tie the index to the options.
    const auto questions = json::decode_questions(
        R"([{"q_no":1,"question_ja":"?","options":["a"],"answer_index":0,"question_vi":null}, [2,"?",null,[],3,null]])",
        failure);
    ASSERT_TRUE(questions) << failure.message;
    EXPECT_EQ((*questions)[1].answer_index, 3u);
    for (const char *bad : {R"([{"q_no":1,"question_ja":"?","options":[],"answer_index":-1}])",
                            R"([{"q_no":1,"question_ja":"?","options":[],"answer_index":0.5}])",
                            R"([{"q_no":1,"question_ja":"?","options":[1],"answer_index":0}])"})
        EXPECT_FALSE(json::decode_questions(bad, failure)) << bad;
}

TEST(JsonColumns, IntegerListsAreAllOrNothing)
{
    json::Failure failure;
    EXPECT_EQ(json::decode_integers("[3, 1, 2]", failure), (std::vector<std::int64_t>{3, 1, 2}));
    // The form of the token decides, not its value: 2e0 equals 2 but is refused, and the valid 1
    // before it is not returned either.
    for (const char *bad : {"", "[1.5]", "[1, 2e0]", "[18446744073709551615]", "{}"})
        EXPECT_FALSE(json::decode_integers(bad, failure)) << bad;
}

} // namespace
} // namespace tanviro::corpus
