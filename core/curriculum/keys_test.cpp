/*
 * Pins the sort-key functions and the builders that use them to exact values worked out by hand.
 * The first tests call the key functions directly with small inputs, covering cell order, chain
 * checks, steps, ranks and form clusters. The later ones build rows for vocabulary, grammar and
 * kanji through the build functions and compare single cells or whole rows, so a change in key
 * meaning, cell type or sign shows up here. Each test makes its own input and they can run in any
 * order.
 */
#include "curriculum/build.h"
#include "curriculum/build_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tanviro::curriculum {
namespace {

using keys::Cell;
using namespace testing;
// Stands in the expected cells for a missing lesson, which puts such entries after those with a
// real lesson number in an ascending sort.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(SortKeys, CellsAndRowsAreTotallyOrdered)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Ascending, each strictly before the next.
    const std::vector<Cell> ascending = {Cell::Int(kMax),   Cell::Float(-nan), Cell::Float(-inf),
                                         Cell::Float(-0.0), Cell::Float(0.0),  Cell::Float(inf),
                                         Cell::Float(nan),  Cell::Text(""),    Cell::Text("a"),
                                         Cell::Text("ab"),  Cell::Text("b")};
    // Checking neighbours is enough to cover the boundaries between Int, Float and Text as well as
    // the special floats.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        EXPECT_LT(ascending[i], ascending[i + 1]) << i;
    }
    // Holds although NaN differs from itself as a double, because equality of cells goes through
    // the total order.
    EXPECT_EQ(Cell::Float(nan), Cell::Float(nan));

    const std::vector<keys::SortKeyRow> rows = {
        {Cell::Int(0), Cell::Text("b")}, {Cell::Int(0), Cell::Text("a")}, {Cell::Int(1), Cell::Text("0")}};
    // The first cell decides before the text: row 2 comes last with "0" because its integer is 1,
    // and rows 1 and 0 are then split by "a" and "b".
    EXPECT_EQ(keys::order_by_keys(rows), (build::Positions{1, 0, 2}));
    // The result names positions in rows, so it reads 0, 2 and not 0, 1.
    EXPECT_EQ(keys::order_subset(build::Positions{2, 0}, rows), (build::Positions{0, 2}));
    EXPECT_EQ(keys::order_subset(build::Positions{}, rows), build::Positions{});
}

TEST(SortKeys, ChainsAreCheckedForUnknownKeysThenTotality)
{
    struct Case
    {
        ItemType kind;
        std::vector<std::string> chain;
        std::string message; // empty: valid
    };
    // The cases cover a chain without a total key, an empty one, a total key that is not last, and
    // keys unknown to the kind. Key names are case-sensitive, so "Common_desc" is unknown, and it
    // is reported ahead of "bogus" because it comes first. freq_asc is refused for grammar but
    // accepted for kanji.
    const Case cases[] = {
        {ItemType::vocab,
         {"common_desc"},
         "chuỗi sắp xếp của từ vựng không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định"},
        {ItemType::vocab,
         {},
         "chuỗi sắp xếp của từ vựng không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định"},
        {ItemType::vocab, {"Common_desc", "bogus"}, "khoá sắp xếp \"Common_desc\" không hợp lệ cho từ vựng"},
        {ItemType::vocab,
         {"expression", "common_desc"},
         "chuỗi sắp xếp của từ vựng không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định"},
        {ItemType::grammar,
         {"source_rank", "romaji"},
         "chuỗi sắp xếp của ngữ pháp không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định"},
        {ItemType::grammar,
         {"source_rank", "freq_asc", "pattern"},
         "khoá sắp xếp \"freq_asc\" không hợp lệ cho ngữ pháp"},
        {ItemType::kanji,
         {},
         "chuỗi sắp xếp của kanji không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định"},
        {ItemType::kanji, {"freq_asc", "char"}, ""},
    };
    for (const Case &c : cases) {
        const auto fault = keys::check_chain(c.kind, c.chain);
        EXPECT_EQ(fault ? fault->message() : "", c.message);
    }
}

TEST(SortKeys, DifficultyStepsAndStratifiedRanks)
{
    const build::Positions ten = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // The order runs backwards, so position 9 is the easiest. The first four ordered positions get
    // step 0, the next three step 1 and the last three step 2, which reads reversed by position.
    EXPECT_EQ(keys::difficulty_steps(ten, 3, 10), (build::Positions{2, 2, 2, 1, 1, 1, 0, 0, 0, 0}));
    // Position 1 is first and gets 0, position 0 gets floor(1 / 2 × 3) = 1, and position 2 is not
    // in the order and stays 0.
    EXPECT_EQ(keys::difficulty_steps(build::Positions{1, 0}, 3, 3), (build::Positions{1, 0, 0}));
    for (const std::int64_t steps : {0, 1}) {
        EXPECT_EQ(keys::difficulty_steps(ten, steps, 10), build::Positions(10, 0));
    }
    EXPECT_EQ(keys::difficulty_steps({}, 3, 2), build::Positions(2, 0));

    // Four two-character words, one lone word, and a 5- and 9-character word sharing stratum 4.
    const std::vector<keys::StratifiedInput> inputs = {{2, 5, "ab"},       {2, 9, "cd"}, {2, 5, "aa"},
                                                       {2, 1, "ee"},       {1, 0, "x"},  {5, 3, "aaaaa"},
                                                       {9, 4, "bbbbbbbbb"}};
    // Among the two-character words "cd" leads with frequency 9, "aa" and "ab" tie at 5 and are
    // split by text, and "ee" is last, giving 0, 0.25, 0.5 and 0.75. In stratum 4 the longer word
    // has the higher frequency and gets 0.
    EXPECT_EQ(keys::stratified_ranks(inputs), (std::vector<double>{0.5, 0.0, 0.25, 0.75, 0.0, 0.5, 0.0}));
}

TEST(SortKeys, FormClustersShareEndingsAndFallBackToRomaji)
{
    EXPECT_EQ(keys::pattern_tail("Vてから"), "から");
    EXPECT_EQ(keys::pattern_tail("〜てから"), "から");
    EXPECT_EQ(keys::pattern_tail("〜ないで"), "で");
    // The ideographic space counts as white space and every other character is a dropped one, so
    // nothing remains.
    EXPECT_EQ(keys::pattern_tail("N　な (A)"), "");
    const std::vector<keys::PatternRomaji> patterns = {
        {"Vてから", "te kara"}, {"〜ないで", "naide"}, {"〜てから", "te kara"}, {"V", "x"}};
    // Clusters: t:から (2), r:nai (1), r:x (1); equal counts order by key bytes.
    EXPECT_EQ(keys::form_clusters(patterns), (std::vector<std::int64_t>{0, 1, 0, 2}));
}

TEST(SortKeys, VocabularyKeysGiveTheirCells)
{
    const std::vector<VocabRow> rows = {word(1, "食べる", "たべる", "N5", false, "v1"),
                                        word(2, "水", "みず", "N5", true, "n"),
                                        word(3, "本", "ほん", "N5", true, "")};
    FreqTable freq;
    freq.counts = {{"食べる", 5}, {"水", 9}, {"本", 1}};
    const build::Positions pool = {0, 1, 2};
    const std::vector<std::optional<std::int64_t>> seeds = {3, {}, 1};
    const std::vector<std::int64_t> grammar = {2, kMax, kMax};
    const std::vector<std::string> chain = {"seed_lesson_map",           "seed_grammar_lesson", "common_desc",
                                            "sent_freq_desc_stratified", "expr_len_asc",        "pos_class",
                                            "difficulty_step",           "expression"};
    const auto rows_out = build::vocab_keys(rows, pool, freq, seeds, grammar, chain);
    ASSERT_TRUE(rows_out);
    // 食べる is the only three-character word, so its stratified rank is 0 even though 水 is more
    // frequent. Cells follow the order of the chain, and a word that is not common gets 1 so that
    // common words sort first.
    EXPECT_EQ((*rows_out)[0],
              (keys::SortKeyRow{Cell::Int(3), Cell::Int(2), Cell::Int(1), Cell::Float(0.0), Cell::Int(3),
                                Cell::Int(1), Cell::Int(1), Cell::Text("食べる")}));
    // 水 has neither a seed lesson nor a grammar lesson, so both cells hold kMax.
    EXPECT_EQ((*rows_out)[1],
              (keys::SortKeyRow{Cell::Int(kMax), Cell::Int(kMax), Cell::Int(0), Cell::Float(0.0),
                                Cell::Int(1), Cell::Int(0), Cell::Int(0), Cell::Text("水")}));
    // 本 shares the one-character stratum with 水 and is less frequent, hence 1 / 2 = 0.5. Its empty
    // tag falls into class 6.
    EXPECT_EQ((*rows_out)[2], (keys::SortKeyRow{Cell::Int(1), Cell::Int(kMax), Cell::Int(0), Cell::Float(0.5),
                                                Cell::Int(1), Cell::Int(6), Cell::Int(2), Cell::Text("本")}));

    const std::vector<std::string> bad = {"expression", "common_desc"};
    EXPECT_EQ(build::vocab_keys(rows, pool, freq, seeds, grammar, bad).error().kind,
              BuildError::Kind::ChainNotTotal);

    // Tags starting with v5 share a class, as "v5k-s" shows, but "v1-s", "vs-i" and "n-adv" do not
    // inherit the class of their beginning and land in 6 with the empty tag.
    const std::pair<const char *, std::int64_t> classes[] = {
        {"n", 0},      {"v1", 1},  {"v5", 1}, {"v5k-s", 1}, {"vs", 2},   {"adj-i", 3},
        {"adj-na", 4}, {"adv", 5}, {"", 6},   {"v1-s", 6},  {"vs-i", 6}, {"n-adv", 6}};
    for (const auto &[tag, cls] : classes) {
        EXPECT_EQ(build::pos_class(tag), cls) << tag;
    }
}

TEST(SortKeys, VocabItemCarriesIdentityHashAndDisplayTier)
{
    VocabRow row = word(7, "猫", "ねこ", "N5", true, "n", false);
    const LessonItem item = build::vocab_item(row, 4, Role::bridge);
    EXPECT_EQ(item.corpus_id, 7);
    EXPECT_EQ(item.item, (ItemRef{ItemType::vocab, "猫", "ねこ"}));
    EXPECT_EQ(item.display_tier, DisplayTier::hv_en);
    EXPECT_EQ(item.slot, 4u);
    EXPECT_EQ(item.role, Role::bridge);
    row.content = vocab_content({"mèo"}, {"cat"}, std::string("miêu"));
    const LessonItem changed = build::vocab_item(row, 4, Role::bridge);
    // New glosses change the hash but not the reference, which is built from type, expression and
    // reading, so an edited word can still be recognised as the same item.
    EXPECT_NE(changed.content_hash, item.content_hash);
    EXPECT_EQ(changed.item, item.item);
}

TEST(SortKeys, GrammarKeysMapLessonsIntoTheCourse)
{
    CourseInput input;
    input.grammar = {grammar(1, "A", "a", "N4", 30), grammar(2, "B", "b", "N4", 12),
                     grammar(3, "C", "c", "N4")};
    LevelCurriculum plan;
    plan.lesson_count = 25;
    plan.grammar.seed_range = SeedRange{26, 50};
    plan.grammar.seed_offset = -25;
    plan.grammar.order = {"seed_corpus_lesson", "pattern"};
    const auto rows = build::grammar_keys(build::Positions{0, 1, 2}, input, plan);
    ASSERT_TRUE(rows);
    // Lesson 30 lies in the range 26 to 50 and moves by -25 to 5. Lesson 12 is outside the range
    // and the third entry has no lesson, so both get kMax.
    EXPECT_EQ((*rows)[0][0], Cell::Int(5));
    EXPECT_EQ((*rows)[1][0], Cell::Int(kMax));
    EXPECT_EQ((*rows)[2][0], Cell::Int(kMax));
    plan.grammar.seed_range.reset();
    // Without a range the offset still applies: 12 - 25 = -13 is no lesson of the course, so the
    // cell stays kMax.
    EXPECT_EQ((*build::grammar_keys(build::Positions{1}, input, plan))[0][0], Cell::Int(kMax));

    // The offset is added without overflow.
    EXPECT_EQ(build::map_lesson(kMax, std::nullopt, 5, 25), std::nullopt);
    EXPECT_EQ(build::map_lesson(std::numeric_limits<std::int64_t>::min(), std::nullopt, -1, 25),
              std::nullopt);
    EXPECT_EQ(build::map_lesson(39, SeedRange{26, 50}, -25, 25), 14);
}

TEST(SortKeys, KanjiKeysCountSupportReadingsAndSteps)
{
    CourseInput input;
    input.vocab = {word(1, "日本", "にほん"), word(2, "毎日", "まいにち"), word(3, "日日", "ひび")};
    for (int i = 0; i < 10; ++i) {
        input.kanji.push_back(kanji(std::string(1, static_cast<char>('a' + i)), "N5",
                                    i < 8 ? std::optional<std::int64_t>(10 - i) : std::nullopt, 1, 20 - i));
    }
    input.kanji.push_back(kanji("日"));
    input.kanji[0].has_on = false;  // kun only
    input.kanji[1].has_kun = false; // on only
    input.kanji[2].has_on = input.kanji[2].has_kun = false;
    LevelCurriculum plan;
    plan.kanji.order = {"vocab_support_desc", "reading_type", "difficulty_step", "char"};
    build::Positions pool(11);
    for (std::uint64_t i = 0; i < 11; ++i) {
        pool[i] = i;
    }
    const auto rows = build::kanji_keys(pool, build::Positions{0, 1, 2}, input, plan);
    ASSERT_TRUE(rows);
    // The count is negated so that more support sorts first. 日 occurs in all three words, and 日日
    // counts once, otherwise the cell would be -4.
    EXPECT_EQ((*rows)[10][0], Cell::Int(-3));
    EXPECT_EQ((*rows)[0][0], Cell::Int(0));
    // The reading types are 0 for kun only, 1 for on only, 2 for both and 3 for neither.
    EXPECT_EQ((*rows)[0][1], Cell::Int(0));
    EXPECT_EQ((*rows)[1][1], Cell::Int(1));
    EXPECT_EQ((*rows)[2][1], Cell::Int(3));
    EXPECT_EQ((*rows)[3][1], Cell::Int(2));
    // Ranked by freq (h=3 … a=10), then the unranked by strokes: j (11), i (12), 日 (none).
    std::vector<std::int64_t> steps;
    for (const auto &row : *rows) {
        steps.push_back(std::get<std::int64_t>(row[2].value));
    }
    // Eleven kanji over three steps: the first four in rank (h, g, f, e) get 0, the next four (d,
    // c, b, a) get 1, and j, i and 日 get 2. The list is by pool position, so a to d come first
    // with 1.
    EXPECT_EQ(steps, (std::vector<std::int64_t>{1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2}));
    plan.kanji.difficulty_steps = 1;
    const auto one_step = build::kanji_keys(pool, {}, input, plan);
    for (const auto &row : *one_step) {
        EXPECT_EQ(row[2], Cell::Int(0));
    }
    plan.kanji.order = {};
    EXPECT_EQ(build::kanji_keys(pool, {}, input, plan).error().kind, BuildError::Kind::ChainNotTotal);
}

} // namespace
} // namespace tanviro::curriculum
