/*
 * Pins down the problems reported for level plans: their paths, wording, hints and order. The
 * first test hands run_check_cases a table of small changes to a configuration, the next two run
 * Config::validate on whole configurations, and the last two call validate_order and validate_seed
 * directly with hand-made arguments. An empty expected list means that the values must pass.
 * Messages are written out in full, numbers included, so a new wording or limit in the checks has
 * to be matched here.
 */
#include "config/checks_test_support.h"

#include <cmath>
#include <limits>

namespace tanviro {
namespace {

using namespace testing;

// The largest signed 64-bit value: doubling it, or adding two of them, no longer fits that type,
// which the overflow cases below rely on.
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();

const std::string lesson_count_hint =
    "400 bài đã là hai năm học mỗi ngày; quá con số đó gần như chắc chắn là gõ nhầm.";
// Belongs to the sum check only; the case with a negative tier lists its problem without this
// hint.
const std::string tier_hint =
    "Tầng A và B được cắt ra từ chính danh sách kanji của bài, nên tổng của chúng không thể "
    "lớn hơn số kanji mỗi bài.";
const std::string missing_hint = "Chạy --print-config để lấy khối mặc định rồi dán vào.";
// For grammar chains that end in the wrong key. Vocabulary gets the same advice with "expression"
// in place of "pattern", written out in the case that needs it.
const std::string end_hint_pattern =
    "Thêm \"pattern\" vào cuối: thiếu khoá toàn phần thì hai dòng hoà nhau sẽ được xếp "
    "theo thứ tự dòng của SQLite, và dựng lại corpus có thể đổi bài của chúng.";

// The path is that of the level's table, not of a key in it, and the hint is the same for each
// level: missing("N4") expects curriculum.N4.
Expected missing(const std::string &level)
{
    return {"curriculum." + level, W,
            "Không có khối [curriculum." + level + "] nên cấp này chưa tạo được khoá học.", missing_hint};
}

// at() throws when N1 is absent, where [] would insert a default level and let a case test the
// wrong values. The result is a reference, so assigning through it changes c.
LevelCurriculum &n1(Config &c)
{
    return c.curriculum.levels.at("N1");
}

// Cases come in pairs around a limit: 400 lessons pass and 401 fail; a bridge of 12 in 25 passes
// because 24 is not above 25, and 13 fails because 26 is. One bad value does not stop the later
// checks: with lesson_count = 0, the untouched review_every = 5 and kanji_start_lesson = 1 fail
// too, as both are measured against it. Cases that leave lesson_count alone count on N1 having 80
// lessons.
TEST(ConfigLevelChecks, LevelNumbersAtEveryBoundary)
{
    // Some problems replace others. A tier_a of -1 ends the tier check before the sum, and an
    // unused difficulty_steps of 0 is reported for its range but not for being unused. Others add
    // up: second_pass_from_lesson = 1 without an order gives both a range problem and a missing
    // order. NaN must fail as a ratio although it is neither below 0 nor above 1, so a check built
    // from those two comparisons alone would let it pass.
    run_check_cases({
        {"400 lessons, review every 400",
         [](Config &c) { n1(c).lesson_count = 400, n1(c).review_every = 400; },
         {}},
        {"401 lessons",
         [](Config &c) { n1(c).lesson_count = 401; },
         {{"curriculum.N1.lesson_count", E, "lesson_count = 401. Phải trong 1..=400.", lesson_count_hint}}},
        {"no lessons: every step still runs",
         [](Config &c) { n1(c).lesson_count = 0; },
         {{"curriculum.N1.lesson_count", E, "lesson_count = 0. Phải trong 1..=400.", lesson_count_hint},
          {"curriculum.N1.review_every", E, "review_every = 5. Phải >= 1 và <= lesson_count (0).",
           "Đặt 5 để theo nhịp ôn mỗi 5 bài."},
          {"curriculum.N1.kanji_start_lesson", E, "kanji_start_lesson = 1. Phải trong 1..=0."}}},
        {"ratios",
         [](Config &c) { n1(c).spiral_ratio = std::nan(""), n1(c).bridge_ratio = 1.5; },
         {{"curriculum.N1.spiral_ratio", E, "spiral_ratio = NaN. Phải trong 0.0..=1.0."},
          {"curriculum.N1.bridge_ratio", E, "bridge_ratio = 1.5. Phải trong 0.0..=1.0."}}},
        {"ratios at 0 and 1 pass", [](Config &c) { n1(c).spiral_ratio = 0.0, n1(c).bridge_ratio = 1.0; }, {}},
        {"bridge half of 40 passes",
         [](Config &c) { n1(c).lesson_count = 40, n1(c).bridge_lessons = 20; },
         {}},
        {"bridge 12 of 25 passes", [](Config &c) { n1(c).lesson_count = 25, n1(c).bridge_lessons = 12; }, {}},
        {"bridge 13 of 25",
         [](Config &c) { n1(c).lesson_count = 25, n1(c).bridge_lessons = 13; },
         {{"curriculum.N1.bridge_lessons", E,
           "bridge_lessons = 13 so với lesson_count = 25: buổi ôn nền không được chiếm quá nửa khoá."}}},
        // Doubling past the 64-bit limit does not wrap into a passing value.
        {"bridge near the limit",
         [](Config &c) { n1(c).bridge_lessons = i64_max; },
         {{"curriculum.N1.bridge_lessons", E,
           "bridge_lessons = 9223372036854775807 so với lesson_count = 80: buổi ôn nền không được chiếm quá "
           "nửa "
           "khoá."}}},
        {"bridge negative",
         [](Config &c) { n1(c).bridge_lessons = -1; },
         {{"curriculum.N1.bridge_lessons", E,
           "bridge_lessons = -1 so với lesson_count = 80: buổi ôn nền không được chiếm quá nửa khoá."}}},
        {"N5 bridge ratio",
         [](Config &c) { c.curriculum.levels.at("N5").bridge_ratio = 0.2; },
         {{"curriculum.N5.bridge_ratio", E, "N5 là cấp thấp nhất nên không có cấp dưới để bắc cầu.",
           "Đặt bridge_ratio = 0.0 và bridge_lessons = 0."}}},
        {"kanji start at the last lesson passes", [](Config &c) { n1(c).kanji_start_lesson = 80; }, {}},
        {"kanji start 0",
         [](Config &c) { n1(c).kanji_start_lesson = 0; },
         {{"curriculum.N1.kanji_start_lesson", E, "kanji_start_lesson = 0. Phải trong 1..=80."}}},
        {"negative tier skips the sum",
         [](Config &c) { n1(c).tier_a = -1, n1(c).tier_b = 100; },
         {{"curriculum.N1.tier_a", E, "tier_a và tier_b không được âm."}}},
        {"tiers 4 + 3 of 7",
         [](Config &c) { n1(c).tier_a = 4, n1(c).tier_b = 3, n1(c).expect_kanji_per_lesson = 7; },
         {}},
        {"tiers 4 + 3 of 6",
         [](Config &c) { n1(c).tier_a = 4, n1(c).tier_b = 3, n1(c).expect_kanji_per_lesson = 6; },
         {{"curriculum.N1.tier_a", E, "tier_a + tier_b = 7 vượt expect_kanji_per_lesson = 6.", tier_hint}}},
        {"tiers summing past the limit",
         [](Config &c) {
             // The exact sum is 2^64 - 2, or 18446744073709551614. The message must show it in
             // full, so the check cannot add the tiers as signed 64-bit values.
             n1(c).tier_a = i64_max, n1(c).tier_b = i64_max, n1(c).expect_kanji_per_lesson = i64_max;
         },
         {{"curriculum.N1.tier_a", E,
           "tier_a + tier_b = 18446744073709551614 vượt expect_kanji_per_lesson = 9223372036854775807.",
           tier_hint}}},
        {"negative budgets",
         [](Config &c) {
             // Two different negative values, so that each message can be matched to its own key.
             n1(c).expect_vocab_per_lesson = -1, n1(c).expect_grammar_per_lesson = -2;
             // A kanji budget of 0 is allowed. The tiers go to 0 with it, since any positive sum
             // would exceed the budget and add a tier problem to the list.
             n1(c).expect_kanji_per_lesson = 0, n1(c).tier_a = n1(c).tier_b = 0;
         },
         {{"curriculum.N1.expect_vocab_per_lesson", E, "expect_vocab_per_lesson = -1. Không được âm."},
          {"curriculum.N1.expect_grammar_per_lesson", E, "expect_grammar_per_lesson = -2. Không được âm."}}},
        {"second pass from 1 without its order",
         [](Config &c) { n1(c).vocab.second_pass_from_lesson = 1; },
         {{"curriculum.N1.vocab.second_pass_from_lesson", E,
           "second_pass_from_lesson = 1. Phải trong 2..=80."},
          {"curriculum.N1.vocab.second_pass_order", E,
           "Có second_pass_from_lesson nhưng thiếu second_pass_order."}}},
        {"second pass order alone is checked and never runs",
         [](Config &c) { n1(c).vocab.second_pass_order = std::vector<std::string>{"pos_class"}; },
         {{"curriculum.N1.vocab.second_pass_order", E,
           "Chuỗi sắp xếp kết thúc bằng \"pos_class\", không phải khoá toàn phần.",
           "Thêm \"expression\" vào cuối: thiếu khoá toàn phần thì hai dòng hoà nhau sẽ được xếp theo thứ tự "
           "dòng "
           "của SQLite, và dựng lại corpus có thể đổi bài của chúng."},
          {"curriculum.N1.vocab.second_pass_order", W,
           "Có second_pass_order nhưng thiếu second_pass_from_lesson nên nó không bao giờ chạy."}}},
        {"one difficulty step",
         [](Config &c) { c.curriculum.levels.at("N2").kanji.difficulty_steps = 1; },
         {{"curriculum.N2.kanji.difficulty_steps", E, "difficulty_steps = 1. Phải >= 2."}}},
        {"difficulty steps missing",
         [](Config &c) { c.curriculum.levels.at("N2").kanji.difficulty_steps.reset(); },
         {{"curriculum.N2.kanji.difficulty_steps", E,
           "order dùng \"difficulty_step\" nhưng thiếu khoá difficulty_steps."}}},
        {"difficulty steps unused",
         [](Config &c) { n1(c).kanji.difficulty_steps = 3; },
         {{"curriculum.N1.kanji.difficulty_steps", W,
           "Có difficulty_steps nhưng order không dùng khoá \"difficulty_step\"."}}},
        {"one difficulty step, unused",
         [](Config &c) { n1(c).kanji.difficulty_steps = 0; },
         {{"curriculum.N1.kanji.difficulty_steps", E, "difficulty_steps = 0. Phải >= 2."}}},
    });
}

// Two orders meet in one report: levels that are present come by name, so N1 stands before N5,
// while the missing ones follow from N5 down, so N4 stands before N2.
TEST(ConfigLevelChecks, LevelsInByteOrderThenMissingLevelsFromN5)
{
    Config c = Config::built_in();
    c.curriculum.levels.erase("N4");
    c.curriculum.levels.erase("N2");
    // N5 is changed before N1, the reverse of the expected order, so the report cannot simply
    // follow the order of the changes.
    c.curriculum.levels.at("N5").lesson_count = 401;
    n1(c).lesson_count = 401;
    expect_problems(
        c.validate(),
        {{"curriculum.N1.lesson_count", E, "lesson_count = 401. Phải trong 1..=400.", lesson_count_hint},
         {"curriculum.N5.lesson_count", E, "lesson_count = 401. Phải trong 1..=400.", lesson_count_hint},
         missing("N4"),
         missing("N2")});

    // Unlike built_in(), a default Config holds no levels, so all five are reported as missing.
    Config empty;
    // With the version set, the expected list holds the missing levels and nothing else.
    empty.schema_version = 1;
    expect_problems(empty.validate(),
                    {missing("N5"), missing("N4"), missing("N3"), missing("N2"), missing("N1")});
}

// A wrong name is reported first, and then the entry's values are checked under that name. Such an
// entry does not stand in for a real level, so the five missing levels are still listed. The hint
// depends on how close the name is: N6 is near enough to N5 for a suggestion, while "level 5" gets
// the list of valid names.
TEST(ConfigLevelChecks, AnEntryThatIsNotALevelIsStillCheckedUnderItsName)
{
    Config c;
    c.schema_version = 1;
    // [] inserts a default level, whose lesson_count of 25 is the number shown in the review_every
    // message.
    c.curriculum.levels["N6"].review_every = 0;
    // Inserting is the whole purpose of this line: the default values pass the checks, so only the
    // name is reported.
    c.curriculum.levels["level 5"];
    // N6 comes before "level 5" because upper-case letters have lower byte values than lower-case
    // ones.
    expect_problems(
        c.validate(),
        {{"curriculum.N6", E, "`N6` không phải một cấp độ.", "Ý bạn là [curriculum.N5]?"},
         {"curriculum.N6.review_every", E, "review_every = 0. Phải >= 1 và <= lesson_count (25).",
          "Đặt 5 để theo nhịp ôn mỗi 5 bài."},
         {"curriculum.level 5", E, "`level 5` không phải một cấp độ.", "Chỉ có N5, N4, N3, N2, N1."},
         missing("N5"),
         missing("N4"),
         missing("N3"),
         missing("N2"),
         missing("N1")});
}

// A chain has to end in a key that settles every tie: pattern for grammar, expression for
// vocabulary, char for kanji. Names are matched by case, so "Pattern" is both an unknown key and a
// wrong ending, while "patern" followed by "pattern" is only an unknown key. In pattern, romaji,
// pattern the first key is reported because nothing after it can matter, and the third as a
// repeat. An empty chain gives one problem, with nothing about its ending.
TEST(ConfigLevelChecks, SortKeyChains)
{
    const struct
    {
        // Decides which keys are valid and which word for the items appears in the messages.
        ItemKind kind;
        std::vector<std::string> chain;
        // Paths carry an index when a single key is at fault, as in x[0], and none when the chain
        // as a whole is, as with a wrong ending.
        std::vector<Expected> expected;
    } cases[] = {
        {ItemKind::Grammar, {"pattern"}, {}},
        {ItemKind::Grammar, {}, {{"curriculum.N5.x", E, "Danh sách sắp xếp cho ngữ pháp rỗng."}}},
        {ItemKind::Grammar,
         {"romaji"},
         {{"curriculum.N5.x", E, "Chuỗi sắp xếp kết thúc bằng \"romaji\", không phải khoá toàn phần.",
           end_hint_pattern}}},
        {ItemKind::Grammar,
         {"patern", "pattern"},
         {{"curriculum.N5.x[0]", E,
           "curriculum.N5.x[0] = \"patern\" — không có khoá sắp xếp tên này cho ngữ pháp.",
           "Ý bạn là \"pattern\"?"}}},
        {ItemKind::Grammar,
         {"Pattern"},
         {{"curriculum.N5.x[0]", E,
           "curriculum.N5.x[0] = \"Pattern\" — không có khoá sắp xếp tên này cho ngữ pháp.",
           "Ý bạn là \"pattern\"?"},
          {"curriculum.N5.x", E, "Chuỗi sắp xếp kết thúc bằng \"Pattern\", không phải khoá toàn phần.",
           end_hint_pattern}}},
        {ItemKind::Kanji,
         {"frequency", "char"},
         {{"curriculum.N5.x[0]", E,
           "curriculum.N5.x[0] = \"frequency\" — không có khoá sắp xếp tên này cho kanji.",
           "Khoá hợp lệ cho kanji: freq_asc, grade_asc, strokes_asc, reading_type, vocab_support_desc, "
           "difficulty_step, char."}}},
        {ItemKind::Grammar,
         {"pattern", "romaji", "pattern"},
         {{"curriculum.N5.x[0]", W,
           "\"pattern\" là khoá toàn phần nên mọi khoá đứng sau nó không bao giờ được dùng tới."},
          {"curriculum.N5.x[2]", W, "\"pattern\" lặp lại; lần thứ hai không phá được thế hoà nào."}}},
        {ItemKind::Vocab,
         {"common_desc", "common_desc", "common_desc", "expression"},
         {{"curriculum.N5.x[1]", W, "\"common_desc\" lặp lại; lần thứ hai không phá được thế hoà nào."},
          {"curriculum.N5.x[2]", W, "\"common_desc\" lặp lại; lần thứ hai không phá được thế hoà nào."}}},
    };
    for (const auto &c : cases) {
        // A new list for each case, since validate_order adds to the list it is given and earlier
        // problems would otherwise be counted again.
        Problems problems;
        // "N5" and "x" serve to build the path curriculum.N5.x; no configuration is involved.
        validate::validate_order(problems, "N5", c.kind, "x", c.chain);
        expect_problems(problems, c.expected);
    }
}

// The seed's name is checked first, and an unknown one is the only problem reported: the "corpus"
// case also has a file and an offset of 9, yet neither is mentioned. The lessons reached are the
// range plus the offset, and they must lie in 1..=25. So [26, 50] with -25 gives 1..25 and passes,
// with 0 it gives 26..50 and fails, and [1, 25] with -1 gives 0..24 and fails at the lower end. A
// range that is itself invalid, such as [25, 1], is reported without an offset problem.
TEST(ConfigLevelChecks, Seeding)
{
    using Range = std::optional<SeedRange>;
    // The seed and the order must agree: "corpus_lesson" needs seed_corpus_lesson in the order,
    // and that key is an error under "none". Cases that test only the range or the offset of a
    // corpus seed therefore use this order.
    const std::vector<std::string> seeded{"seed_corpus_lesson", "pattern"};
    const std::vector<std::string> plain{"pattern"};
    // Shared by the cases whose shifted range leaves the course, whether below lesson 1 or above
    // lesson 25.
    const std::string offset_hint = "Sách Minna II bài 26–50 vào khoá N4 25 bài cần seed_offset = -25.";
    const struct
    {
        // Vocabulary also accepts the seed "lesson_map_file"; grammar allows just none and
        // corpus_lesson.
        ItemKind kind;
        const char *seed;
        // Says only whether seed_file is set, so no case needs a real file.
        bool has_file;
        // No value means that the key is absent, which is reported when lessons are seeded but
        // passes with "none". A range that is present is checked even with "none", as [0, 25]
        // shows.
        Range range;
        // 0 has the same effect as no offset: with the seed "none", 3 is reported as useless and 0
        // is not.
        std::int64_t offset;
        std::vector<std::string> order;
        std::vector<Expected> expected;
    } cases[] = {
        {ItemKind::Grammar,
         "corpus",
         true,
         std::nullopt,
         9,
         plain,
         {{"curriculum.N4.grammar.seed", E, "seed = \"corpus\" không hợp lệ.",
           "Giá trị cho phép cho ngữ pháp: none | corpus_lesson."}}},
        {ItemKind::Vocab,
         "nnoe",
         false,
         std::nullopt,
         0,
         plain,
         {{"curriculum.N4.grammar.seed", E, "seed = \"nnoe\" không hợp lệ.", "Ý bạn là \"none\"?"}}},
        {ItemKind::Vocab,
         "lesson_map_file",
         false,
         SeedRange{1, 25},
         0,
         {"seed_lesson_map", "expression"},
         {{"curriculum.N4.grammar.seed_file", E, "seed = \"lesson_map_file\" nhưng không có seed_file.",
           "Trỏ tới {corpus_root}/data/interim/minna_vocab_lessons.tsv."}}},
        {ItemKind::Grammar,
         "none",
         true,
         std::nullopt,
         0,
         plain,
         {{"curriculum.N4.grammar.seed_file", W,
           "Có seed_file nhưng seed = \"none\" nên tệp không được đọc."}}},
        {ItemKind::Grammar,
         "corpus_lesson",
         false,
         SeedRange{1, 25},
         0,
         plain,
         {{"curriculum.N4.grammar.seed", E,
           "seed = \"corpus_lesson\" nhưng order không có khoá \"seed_corpus_lesson\".",
           "Đặt \"seed_corpus_lesson\" ở đầu order, nếu không số bài thật của sách bị bỏ qua im lặng."}}},
        {ItemKind::Vocab,
         "none",
         false,
         std::nullopt,
         0,
         {"seed_lesson_map", "seed_corpus_lesson"},
         {{"curriculum.N4.grammar.order[0]", E,
           "Khoá \"seed_lesson_map\" chỉ có dữ liệu khi seed = \"lesson_map_file\", đang là \"none\".",
           "Đặt seed = \"lesson_map_file\" hoặc bỏ khoá này khỏi order."},
          {"curriculum.N4.grammar.order[1]", E,
           "Khoá \"seed_corpus_lesson\" chỉ có dữ liệu khi seed = \"corpus_lesson\", đang là \"none\".",
           "Đặt seed = \"corpus_lesson\" hoặc bỏ khoá này khỏi order."}}},
        {ItemKind::Grammar,
         "none",
         false,
         SeedRange{0, 25},
         0,
         plain,
         {{"curriculum.N4.grammar.seed_range", E,
           "seed_range = [0, 25] không hợp lệ: cần 1 <= min <= max."}}},
        {ItemKind::Grammar,
         "corpus_lesson",
         false,
         SeedRange{25, 1},
         0,
         seeded,
         {{"curriculum.N4.grammar.seed_range", E,
           "seed_range = [25, 1] không hợp lệ: cần 1 <= min <= max."}}},
        {ItemKind::Grammar,
         "corpus_lesson",
         false,
         SeedRange{26, 50},
         0,
         seeded,
         {{"curriculum.N4.grammar.seed_offset", E,
           "seed_range [26, 50] cộng seed_offset 0 cho bài 26..50, nằm ngoài 1..=25.", offset_hint}}},
        {ItemKind::Grammar, "corpus_lesson", false, SeedRange{26, 50}, -25, seeded, {}},
        {ItemKind::Grammar,
         "corpus_lesson",
         false,
         SeedRange{1, 25},
         -1,
         seeded,
         {{"curriculum.N4.grammar.seed_offset", E,
           "seed_range [1, 25] cộng seed_offset -1 cho bài 0..24, nằm ngoài 1..=25.", offset_hint}}},
        // Sums past the 64-bit limit are out of range, and shown exactly.
        {ItemKind::Grammar,
         "corpus_lesson",
         false,
         SeedRange{1, i64_max},
         i64_max,
         seeded,
         {{"curriculum.N4.grammar.seed_offset", E,
           "seed_range [1, 9223372036854775807] cộng seed_offset 9223372036854775807 cho bài "
           "9223372036854775808..18446744073709551614, nằm ngoài 1..=25.",
           offset_hint}}},
        {ItemKind::Grammar,
         "corpus_lesson",
         false,
         std::nullopt,
         0,
         seeded,
         {{"curriculum.N4.grammar.seed_range", W, "Có gieo số bài nhưng không giới hạn khoảng nhận.",
           "Kho có từ thuộc pool N5 mang số bài Minna II và ngược lại; không có seed_range thì chúng nhận số "
           "bài "
           "nằm ngoài khoá."}}},
        {ItemKind::Grammar,
         "none",
         false,
         std::nullopt,
         3,
         plain,
         {{"curriculum.N4.grammar.seed_offset", W, "seed = \"none\" nên seed_offset không có tác dụng."}}},
        {ItemKind::Grammar, "none", false, std::nullopt, 0, plain, {}},
    };
    for (const auto &c : cases) {
        // Adds the seed to any failure message of this round. Several cases share a seed, so it
        // narrows the search without naming the exact case.
        SCOPED_TRACE(c.seed);
        Problems problems;
        // The section is "grammar" in the vocabulary cases too, so the expected paths all start
        // with curriculum.N4.grammar and c.kind alone selects the rules. The final 25 is the
        // lesson count behind the 1..=25 in the messages.
        validate::validate_seed(problems, "N4", c.kind, "grammar", c.seed, c.has_file, c.range, c.offset,
                                c.order, 25);
        expect_problems(problems, c.expected);
    }
}

} // namespace
} // namespace tanviro
