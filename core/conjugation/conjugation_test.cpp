/*
 * Runs whole words through conjugate_verb and compares the class, form names, written forms and
 * readings with fixed Japanese text, then checks strip_last and verb_class_name directly. Small
 * helpers flatten a result into parallel lists or pick one form by name. One parameterised suite
 * compares complete form lists; the later tables probe just the forms in which a kana row, a tag
 * or the order of the rules makes a difference. A result is dereferenced only after ASSERT_TRUE
 * has shown that it holds a value, because reading an empty optional is undefined.
 */
#include "conjugation/conjugation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tanviro {
namespace {

using Tags = std::vector<std::string>;
using Texts = std::vector<std::string>;

// The vectors are compared element by element, so this fixes the order as well as the set of
// names: moving a row in the ichidan, suru, kuru or godan table fails the tests. The aru class has
// its own shorter list in its own test.
const Texts FifteenNames = {"masu",       "masen",   "mashita",   "masendeshita", "te",
                            "ta",         "tara",    "nai",       "nakatta",      "potential",
                            "volitional", "passive", "causative", "ba",           "imperative"};

// Taking a vector lets the tests write the tags as a braced list. The temporary vector dies at the
// end of the calling statement, which is harmless because the returned forms own their strings.
std::optional<ConjugationResult> conjugate(std::string_view expression, std::string_view reading,
                                           const Tags &tags)
{
    return conjugate::conjugate_verb(expression, reading, tags);
}

// Keeps the order of the forms, so comparing the list with an expected one checks count, order and
// spelling at once.
Texts names(const ConjugationResult &r)
{
    Texts out;
    for (const auto &f : r.forms)
        out.push_back(f.name);
    return out;
}

// Index n here is the same form as index n in names() and readings().
Texts expressions(const ConjugationResult &r)
{
    Texts out;
    for (const auto &f : r.forms)
        out.push_back(f.expression);
    return out;
}

Texts readings(const ConjugationResult &r)
{
    Texts out;
    for (const auto &f : r.forms)
        out.push_back(f.reading);
    return out;
}

// Returns a reference into r, so the result must outlive its use; callers keep it in a local
// variable. The first form with the name wins.
const ConjugatedForm &form(const ConjugationResult &r, std::string_view name)
{
    for (const auto &f : r.forms)
        if (f.name == name)
            return f;
    // A missing form ends the test with an exception, which GoogleTest reports as a failure, so
    // callers need no null check. The exception takes a std::string, hence the conversion from the
    // view.
    throw std::out_of_range(std::string(name));
}

// One verb with its complete expected output. Both lists follow the order of FifteenNames.
struct ClassCase
{
    const char *expression;
    const char *reading;
    Tags tags;
    VerbClass group;
    Texts expressions;
    Texts readings; // empty when the readings equal the expressions
};

// The fixture holds no state; it exists to give TEST_P its parameter type, and each ClassCase
// becomes a separate test.
class ConjugationByClass : public testing::TestWithParam<ClassCase>
{
};

// The checks after the first are EXPECTs, so one run reports a wrong class, wrong names and wrong
// forms together.
TEST_P(ConjugationByClass, BuildsEveryFormInOrder)
{
    const ClassCase &c = GetParam();
    const auto result = conjugate(c.expression, c.reading, c.tags);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->group, c.group);
    EXPECT_EQ(names(*result), FifteenNames);
    EXPECT_EQ(expressions(*result), c.expressions);
    // A case whose word is already in kana leaves its readings out, and the expressions are then
    // expected in both places. する is such a case: both stems are empty, so the two lists are the
    // bare suffixes.
    EXPECT_EQ(readings(*result), c.readings.empty() ? c.expressions : c.readings);
}

// The expected text can be traced by hand: 食べる loses る and takes ます, giving 食べます, while 書く loses く
// and takes き plus ます, giving 書きます. 来る and くる carry no tags and are recognised by spelling alone,
// whereas the compounds 持って来る and やってくる need their "vk" tag.
INSTANTIATE_TEST_SUITE_P(
    Classes, ConjugationByClass,
    testing::Values(
        ClassCase{"食べる",
                  "たべる",
                  {"v1", "vt"},
                  VerbClass::ichidan,
                  {"食べます", "食べません", "食べました", "食べませんでした", "食べて", "食べた", "食べたら",
                   "食べない", "食べなかった", "食べられる", "食べよう", "食べられる", "食べさせる",
                   "食べれば", "食べろ"},
                  {"たべます", "たべません", "たべました", "たべませんでした", "たべて", "たべた", "たべたら",
                   "たべない", "たべなかった", "たべられる", "たべよう", "たべられる", "たべさせる",
                   "たべれば", "たべろ"}},
        ClassCase{"書く",
                  "かく",
                  {"v5k", "vt"},
                  VerbClass::godan,
                  {"書きます", "書きません", "書きました", "書きませんでした", "書いて", "書いた", "書いたら",
                   "書かない", "書かなかった", "書ける", "書こう", "書かれる", "書かせる", "書けば", "書け"},
                  {"かきます", "かきません", "かきました", "かきませんでした", "かいて", "かいた", "かいたら",
                   "かかない", "かかなかった", "かける", "かこう", "かかれる", "かかせる", "かけば", "かけ"}},
        ClassCase{"勉強",
                  "べんきょう",
                  {"n", "vs"},
                  VerbClass::suru,
                  {"勉強します", "勉強しません", "勉強しました", "勉強しませんでした", "勉強して", "勉強した",
                   "勉強したら", "勉強しない", "勉強しなかった", "勉強できる", "勉強しよう", "勉強される",
                   "勉強させる", "勉強すれば", "勉強しろ"},
                  {"べんきょうします", "べんきょうしません", "べんきょうしました", "べんきょうしませんでした",
                   "べんきょうして", "べんきょうした", "べんきょうしたら", "べんきょうしない",
                   "べんきょうしなかった", "べんきょうできる", "べんきょうしよう", "べんきょうされる",
                   "べんきょうさせる", "べんきょうすれば", "べんきょうしろ"}},
        ClassCase{"する",
                  "する",
                  {"vs-i"},
                  VerbClass::suru,
                  {"します", "しません", "しました", "しませんでした", "して", "した", "したら", "しない",
                   "しなかった", "できる", "しよう", "される", "させる", "すれば", "しろ"},
                  {}},
        ClassCase{"来る",
                  "くる",
                  {},
                  VerbClass::kuru,
                  {"来ます", "来ません", "来ました", "来ませんでした", "来て", "来た", "来たら", "来ない",
                   "来なかった", "来られる", "来よう", "来られる", "来させる", "来れば", "来い"},
                  {"きます", "きません", "きました", "きませんでした", "きて", "きた", "きたら", "こない",
                   "こなかった", "こられる", "こよう", "こられる", "こさせる", "くれば", "こい"}},
        ClassCase{"くる",
                  "くる",
                  {},
                  VerbClass::kuru,
                  {"きます", "きません", "きました", "きませんでした", "きて", "きた", "きたら", "こない",
                   "こなかった", "こられる", "こよう", "こられる", "こさせる", "くれば", "こい"},
                  {}},
        // A compound keeps its prefix in every written form and every reading.
        ClassCase{"持って来る",
                  "もってくる",
                  {"vk"},
                  VerbClass::kuru,
                  {"持って来ます", "持って来ません", "持って来ました", "持って来ませんでした", "持って来て",
                   "持って来た", "持って来たら", "持って来ない", "持って来なかった", "持って来られる",
                   "持って来よう", "持って来られる", "持って来させる", "持って来れば", "持って来い"},
                  {"もってきます", "もってきません", "もってきました", "もってきませんでした", "もってきて",
                   "もってきた", "もってきたら", "もってこない", "もってこなかった", "もってこられる",
                   "もってこよう", "もってこられる", "もってこさせる", "もってくれば", "もってこい"}},
        ClassCase{"やってくる",
                  "やってくる",
                  {"vk"},
                  VerbClass::kuru,
                  {"やってきます", "やってきません", "やってきました", "やってきませんでした", "やってきて",
                   "やってきた", "やってきたら", "やってこない", "やってこなかった", "やってこられる",
                   "やってこよう", "やってこられる", "やってこさせる", "やってくれば", "やってこい"},
                  {}},
        // A verb read with a final する but tagged godan stays godan.
        ClassCase{"擦る",
                  "こする",
                  {"v5r", "vt"},
                  VerbClass::godan,
                  {"擦ります", "擦りません", "擦りました", "擦りませんでした", "擦って", "擦った", "擦ったら",
                   "擦らない", "擦らなかった", "擦れる", "擦ろう", "擦られる", "擦らせる", "擦れば", "擦れ"},
                  {"こすります", "こすりません", "こすりました", "こすりませんでした", "こすって", "こすった",
                   "こすったら", "こすらない", "こすらなかった", "こすれる", "こすろう", "こすられる",
                   "こすらせる", "こすれば", "こすれ"}}));

// The order differs from the other classes: nakatta follows tara, then come ba and volitional, and
// nai is last.
TEST(Conjugation, AruHasElevenFormsWithWholeWordNegatives)
{
    // "v5r-i" also begins with "v5" and so counts as a godan tag. The result is aru because the
    // check for ある stands before the godan branch.
    const auto result = conjugate("ある", "ある", {"v5r-i"});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->group, VerbClass::aru);
    EXPECT_EQ(names(*result), (Texts{"masu", "masen", "mashita", "masendeshita", "te", "ta", "tara",
                                     "nakatta", "ba", "volitional", "nai"}));
    EXPECT_EQ(expressions(*result),
              (Texts{"あります", "ありません", "ありました", "ありませんでした", "あって", "あった",
                     "あったら", "なかった", "あれば", "あろう", "ない"}));

    // The written stem 有 and the reading stem あ get the same suffixes, but the negatives replace
    // the whole word, so ない shows no trace of 有.
    const auto written = conjugate("有る", "ある", {"v5r-i"});
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(form(*written, "masu").expression, "有ります");
    EXPECT_EQ(form(*written, "masu").reading, "あります");
    EXPECT_EQ(form(*written, "nai").expression, "ない");

    // Read ある but written without a final る: the class is known, the forms are not.
    const auto bare = conjugate("在", "ある", {});
    // The reading ある is enough to choose the class, but strip_last needs る at the end of both
    // texts. conjugate_aru then returns an empty vector inside a filled optional, so has_value()
    // alone does not promise any forms.
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->group, VerbClass::aru);
    EXPECT_TRUE(bare->forms.empty());
}

// The fields sample the i, a and o kana of a row and its two contracted endings. There is no class
// field because godan is expected of every case.
struct GodanCase
{
    const char *expression;
    const char *tag;
    const char *masu;
    const char *te;
    const char *ta;
    const char *nai;
    const char *volitional;
};

// Covers eight of the nine final kana; く is covered by 書く above and by the tests of 行く. An
// exception tag changes only part of its row: 問う under "v5u-s" gives 問うて but keeps the regular
// 問わない.
TEST(Conjugation, GodanRowsAndTagExceptions)
{
    const std::vector<GodanCase> cases = {
        {"会う", "v5u", "会います", "会って", "会った", "会わない", "会おう"},
        {"泳ぐ", "v5g", "泳ぎます", "泳いで", "泳いだ", "泳がない", "泳ごう"},
        {"話す", "v5s", "話します", "話して", "話した", "話さない", "話そう"},
        {"待つ", "v5t", "待ちます", "待って", "待った", "待たない", "待とう"},
        {"死ぬ", "v5n", "死にます", "死んで", "死んだ", "死なない", "死のう"},
        {"遊ぶ", "v5b", "遊びます", "遊んで", "遊んだ", "遊ばない", "遊ぼう"},
        {"読む", "v5m", "読みます", "読んで", "読んだ", "読まない", "読もう"},
        {"帰る", "v5r", "帰ります", "帰って", "帰った", "帰らない", "帰ろう"},
        {"問う", "v5u-s", "問います", "問うて", "問うた", "問わない", "問おう"},
        {"いらっしゃる", "v5aru", "いらっしゃいます", "いらっしゃって", "いらっしゃった", "いらっしゃらない",
         "いらっしゃろう"},
    };
    for (const GodanCase &c : cases) {
        // Names the word in a failure message. An ASSERT that fails inside the loop leaves the
        // whole test, so the words after it are not tried.
        SCOPED_TRACE(c.expression);
        // The empty reading is replaced by the expression, so both stems are equal and checking
        // the written form is enough.
        const auto result = conjugate(c.expression, "", {c.tag});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->group, VerbClass::godan);
        EXPECT_EQ(form(*result, "masu").expression, c.masu);
        EXPECT_EQ(form(*result, "te").expression, c.te);
        EXPECT_EQ(form(*result, "ta").expression, c.ta);
        // The tara form is built from ta after the tag exceptions are applied, so it has no column
        // of its own: 読んだ gives 読んだら and 問うた gives 問うたら.
        EXPECT_EQ(form(*result, "tara").expression, std::string(c.ta) + "ら");
        EXPECT_EQ(form(*result, "nai").expression, c.nai);
        EXPECT_EQ(form(*result, "volitional").expression, c.volitional);
    }
}

TEST(Conjugation, IkuTakesItteAndIttaWhateverItsTag)
{
    // Words written with 行く match on the expression. The kana words match because the empty
    // reading becomes a copy of the expression, and the reading is tested for a final いく.
    const std::vector<std::pair<const char *, Tags>> words = {
        {"行く", {"v5k-s"}},     {"行く", {"v5k"}},     {"行く", {"v5k", "vi"}},       {"いく", {"v5k"}},
        {"出て行く", {"v5k-s"}}, {"出て行く", {"v5k"}}, {"連れて行く", {"v5k", "vt"}}, {"でていく", {"v5k"}}};
    for (const auto &[expression, tags] : words) {
        SCOPED_TRACE(testing::Message() << expression << " " << tags.front());
        const auto result = conjugate(expression, "", tags);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->group, VerbClass::iku);
        // Drops the final く, which takes three bytes in UTF-8: 出て行く has 12 bytes and leaves the 9
        // bytes of 出て行. The size counts bytes, not characters.
        const std::string stem = std::string(expression).substr(0, std::string(expression).size() - 3);
        EXPECT_EQ(form(*result, "masu").expression, stem + "きます");
        EXPECT_EQ(form(*result, "te").expression, stem + "って");
        EXPECT_EQ(form(*result, "ta").expression, stem + "った");
        EXPECT_EQ(form(*result, "tara").expression, stem + "ったら");
        EXPECT_EQ(form(*result, "nai").expression, stem + "かない");
    }
    // With a separate reading the exception must reach both texts: 行って is read いって, not いいて.
    const auto read = conjugate("行く", "いく", {"v5k"});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(form(*read, "te").reading, "いって");
}

// One form per case is enough when the competing rules would spell it differently.
struct RuleOrderCase
{
    const char *expression;
    const char *reading;
    Tags tags;
    VerbClass group;
    const char *form_name;
    const char *form_expression;
};

// Each case holds tags that two rules could claim; the earlier rule must win.
TEST(Conjugation, ClassRulesAreTriedInOrder)
{
    // Some expected words are not natural Japanese but show which rule won. 切る with an ichidan tag
    // loses just る and becomes 切ます, where the godan rule would give 切ります.
    const std::vector<RuleOrderCase> cases = {
        // "vk" comes before any "vs" tag.
        {"やってくる", "やってくる", {"vs", "vk"}, VerbClass::kuru, "nai", "やってこない"},
        // The written form 来る is kuru whatever its tags.
        {"来る", "くる", {"v1"}, VerbClass::kuru, "masu", "来ます"},
        // A "vs" tag comes before a godan tag listed earlier.
        {"愛する", "あいする", {"v5s", "vs-s"}, VerbClass::suru, "masu", "愛します"},
        // ある is aru even with an ichidan tag.
        {"ある", "ある", {"v1"}, VerbClass::aru, "masu", "あります"},
        // Any ichidan tag comes before the godan tags, wherever it stands in the list.
        {"切る", "きる", {"v5r", "v1"}, VerbClass::ichidan, "masu", "切ます"},
        {"くれる", "くれる", {"v1-s"}, VerbClass::ichidan, "te", "くれて"},
        // An explicit ichidan tag keeps a word read with a final する out of the suru class.
        {"擦る", "こする", {"v1"}, VerbClass::ichidan, "masu", "擦ます"},
        // The first godan tag is the one whose exceptions apply.
        {"問う", "とう", {"v5u", "v5u-s"}, VerbClass::godan, "te", "問って"},
        {"問う", "とう", {"v5u-s", "v5u"}, VerbClass::godan, "te", "問うて"},
        {"いらっしゃる", "", {"v5r", "v5aru"}, VerbClass::godan, "masu", "いらっしゃります"},
        // The tag "v5k-s" makes the class iku on any word.
        {"出て行く", "でていく", {"v5k-s"}, VerbClass::iku, "ta", "出て行った"},
    };
    for (const RuleOrderCase &c : cases) {
        // front() on an empty vector is undefined, so each case in this table must carry at least
        // one tag.
        SCOPED_TRACE(testing::Message() << c.expression << " " << c.tags.front());
        const auto result = conjugate(c.expression, c.reading, c.tags);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->group, c.group);
        // The class alone cannot tell which of two godan tags was used. 問う is godan either way,
        // but gives 問って under "v5u" and 問うて under "v5u-s".
        EXPECT_EQ(form(*result, c.form_name).expression, c.form_expression);
    }
}

// Holds both texts because an exception has to appear in the written form and in the reading
// alike.
struct SpecialForm
{
    const char *name;
    const char *expression;
    const char *reading;
};

// Lists just the forms worth checking for a word; the names of the complete result are compared
// separately.
struct SpecialClassCase
{
    const char *expression;
    const char *reading;
    Tags tags;
    VerbClass group;
    std::vector<SpecialForm> forms;
};

// JMdict's special classes: the one-kanji suru verbs, the older す verbs, the honorific godan verbs and
// くれる each differ from their regular class in a few forms.
TEST(Conjugation, SpecialClassesConjugateAsJapaneseDoes)
{
    // The pair 愛する and 愛す shows the split. 愛する loses する and takes しない, giving 愛しない; 愛す skips the
    // suru rule because of "vs-c", loses す and takes さない, giving 愛さない. Both arrive at 愛せる for the
    // potential, the first through a replaced suffix and the second through the regular す row.
    const std::vector<SpecialClassCase> cases = {
        {"愛する",
         "あいする",
         {"vs-s"},
         VerbClass::suru,
         {{"potential", "愛せる", "あいせる"},
          {"masu", "愛します", "あいします"},
          {"nai", "愛しない", "あいしない"},
          {"imperative", "愛しろ", "あいしろ"}}},
        {"訳する", "やくする", {"vs-s", "vt"}, VerbClass::suru, {{"potential", "訳せる", "やくせる"}}},
        {"察する", "さっする", {"vs-s"}, VerbClass::suru, {{"potential", "察せる", "さっせる"}}},
        {"勉強",
         "べんきょう",
         {"n", "vs"},
         VerbClass::suru,
         {{"potential", "勉強できる", "べんきょうできる"}}},
        {"愛す",
         "あいす",
         {"v5s", "vs-c"},
         VerbClass::godan,
         {{"masu", "愛します", "あいします"},
          {"te", "愛して", "あいして"},
          {"nai", "愛さない", "あいさない"},
          {"potential", "愛せる", "あいせる"},
          {"volitional", "愛そう", "あいそう"},
          {"imperative", "愛せ", "あいせ"}}},
        {"訳す", "やくす", {"vs-c", "v5s"}, VerbClass::godan, {{"nai", "訳さない", "やくさない"}}},
        {"いらっしゃる",
         "いらっしゃる",
         {"v5aru"},
         VerbClass::godan,
         {{"masu", "いらっしゃいます", "いらっしゃいます"}, {"imperative", "いらっしゃい", "いらっしゃい"}}},
        {"下さる", "くださる", {"v5aru", "vt"}, VerbClass::godan, {{"imperative", "下さい", "ください"}}},
        {"くださる", "くださる", {"v5aru"}, VerbClass::godan, {{"imperative", "ください", "ください"}}},
        {"なさる", "なさる", {"v5aru"}, VerbClass::godan, {{"imperative", "なさい", "なさい"}}},
        // Only the tag that chose godan brings the exception.
        {"いらっしゃる",
         "",
         {"v5r", "v5aru"},
         VerbClass::godan,
         {{"imperative", "いらっしゃれ", "いらっしゃれ"}}},
        {"くれる",
         "くれる",
         {"v1-s"},
         VerbClass::ichidan,
         {{"imperative", "くれ", "くれ"},
          {"te", "くれて", "くれて"},
          {"potential", "くれられる", "くれられる"}}},
        {"呉れる", "くれる", {"v1-s", "vt"}, VerbClass::ichidan, {{"imperative", "呉れ", "くれ"}}},
    };
    for (const SpecialClassCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.expression << " " << c.tags.front());
        const auto result = conjugate(c.expression, c.reading, c.tags);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->group, c.group);
        // An exception replaces a suffix and never adds, drops or moves a row, so the full list of
        // names must still match.
        EXPECT_EQ(names(*result), FifteenNames);
        for (const SpecialForm &expected : c.forms) {
            // Adds the form's name to the trace of the word, so a failure shows both.
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(form(*result, expected.name).expression, expected.expression);
            EXPECT_EQ(form(*result, expected.name).reading, expected.reading);
        }
    }

    // An older す verb without a godan tag is not a verb here.
    EXPECT_FALSE(conjugate("愛す", "あいす", {"vs-c"}).has_value());
}

// The same tags are given with and without する: 勉強 has nothing to remove and is used whole, while
// 勉強する is cut back to 勉強.
TEST(Conjugation, SuruStemDropsAFinalSuruOnly)
{
    const auto noun = conjugate("勉強", "べんきょう", {"n", "vs"});
    const auto verb = conjugate("勉強する", "べんきょうする", {"n", "vs"});
    ASSERT_TRUE(noun.has_value());
    ASSERT_TRUE(verb.has_value());
    // The defaulted operator== of ConjugatedForm compares name, expression and reading, so this
    // covers all the text of both results.
    EXPECT_EQ(noun->forms, verb->forms);

    // Without tags a final する still marks a suru verb.
    const auto untagged = conjugate("運動する", "うんどうする", {});
    ASSERT_TRUE(untagged.has_value());
    EXPECT_EQ(untagged->group, VerbClass::suru);
    EXPECT_EQ(form(*untagged, "ba").reading, "うんどうすれば");

    // A godan tag on a kana word that ends in する keeps the godan class.
    const auto kana = conjugate("こする", "こする", {"v5r"});
    // The tag decides between two possible stems: as godan, こする loses る and gives こすります; as a suru
    // verb it would lose する and give こします.
    ASSERT_TRUE(kana.has_value());
    EXPECT_EQ(kana->group, VerbClass::godan);
    EXPECT_EQ(form(*kana, "masu").expression, "こすります");
}

TEST(Conjugation, BlankReadingIsReplacedByTheTrimmedExpression)
{
    // An empty string, plain spaces and the ideographic space must all count as no reading.
    for (const char *reading : {"", "  ", "\u3000"}) {
        // The expression has a plain space in front and an ideographic space behind. Without
        // trimming it would not end in る, and the ichidan rule would return nothing.
        const auto result = conjugate(" 見る\u3000", reading, {"v1"});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(readings(*result), expressions(*result));
        EXPECT_EQ(form(*result, "masu").expression, "見ます");
    }
}

TEST(Conjugation, WordsThatAreNotConjugatedGiveNothing)
{
    // The tag "n" selects no class, and neither text ends in する.
    EXPECT_FALSE(conjugate("本", "ほん", {"n"}).has_value());
    // The tag selects godan, but え is not the final kana of any godan row.
    EXPECT_FALSE(conjugate("考え", "かんがえ", {"v5k"}).has_value());
    // Both texts must end in る, and the reading does not.
    EXPECT_FALSE(conjugate("食べる", "たべ", {"v1"}).has_value());
    // Removing る would leave an empty stem.
    EXPECT_FALSE(conjugate("る", "る", {"v1"}).has_value());
    // No godan row can match the end of an empty word.
    EXPECT_FALSE(conjugate("", "", {"v5r"}).has_value());
    // Bytes that are not UTF-8 are compared, never decoded.
    EXPECT_FALSE(conjugate("\xff\xfe", "\xe3\x82", {"v5k", "v1"}).has_value());
}

TEST(StripLast, RemovesTheCharacterFromBothOrNothing)
{
    // The two results are views into the arguments. Here those are string literals, so the views
    // remain valid through the checks below.
    const auto both = segment::strip_last("食べる", "たべる", U'る');
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->word, "食べ");
    EXPECT_EQ(both->reading, "たべ");
    // A stem that would be empty on either side, or a different ending on one side, rejects the
    // pair as a whole.
    EXPECT_FALSE(segment::strip_last("る", "たべる", U'る').has_value());
    EXPECT_FALSE(segment::strip_last("食べる", "る", U'る').has_value());
    EXPECT_FALSE(segment::strip_last("食べた", "たべる", U'る').has_value());
    // The character need not be kana: an ASCII letter is a tail of one byte.
    EXPECT_TRUE(segment::strip_last("ab", "cb", U'b').has_value());
}

// verb_class_name answers "godan" for a value its switch does not handle, so a new class without
// its own case would get a wrong name quietly. Give each new enumerator a line here.
TEST(VerbClassName, NamesEveryClass)
{
    EXPECT_EQ(verb_class_name(VerbClass::ichidan), "ichidan");
    EXPECT_EQ(verb_class_name(VerbClass::godan), "godan");
    EXPECT_EQ(verb_class_name(VerbClass::suru), "suru");
    EXPECT_EQ(verb_class_name(VerbClass::kuru), "kuru");
    EXPECT_EQ(verb_class_name(VerbClass::aru), "aru");
    EXPECT_EQ(verb_class_name(VerbClass::iku), "iku");
}

} // namespace
} // namespace tanviro
