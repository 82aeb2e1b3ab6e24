/*
 * Runs build_course from end to end and checks the course, its report and the exact Vietnamese
 * messages it gives. Most tests take fixture_input and fixture_context, change a few plan fields
 * or rows, and compare the outcome; the others make small inputs of their own. The refusal tests
 * also fix the order of the checks, since a plan with two faults must report a particular one. The
 * last two tests compare exported ledgers, which must be byte for byte the same across repeated
 * builds, against a stored file and after the input rows are shuffled.
 */
#include "curriculum/build.h"
#include "curriculum/course_fixture.h"
#include "curriculum/ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace tanviro::curriculum::build {
namespace {

using namespace curriculum::testing;

// Gives an empty string for a successful build, so comparing with "" asserts success and still
// prints the error text when the build fails.
std::string message_of(const Outcome<BuiltCourse> &built)
{
    return built ? "" : built.error().message();
}

// Each case is built from an empty input, which would itself be refused for its empty pools.
// Getting the shape message instead shows that the plan is looked at first.
TEST(CourseBuild, PlanShapeIsCheckedFirstAndAbsurdPlansAreRefused)
{
    struct Case
    {
        // A plain function pointer, so the edits in the table have to be lambdas without captures.
        void (*edit)(LevelCurriculum &);
        std::string text;
    };
    // The first case breaks two rules: with lesson_count 0, the fixture's kanji_start_lesson of 2
    // is out of range too, and lesson_count is the one reported. The NaN ratio is there because it
    // compares false with both bounds, so a test for "below 0 or above 1" alone would let it
    // through.
    const Case cases[] = {
        {[](LevelCurriculum &p) { p.lesson_count = 0; }, "lesson_count = 0 (phải ≥ 1)"},
        {[](LevelCurriculum &p) { p.review_every = -1; }, "review_every = -1 (phải ≥ 1)"},
        {[](LevelCurriculum &p) {
             // The upper bound in the message follows lesson_count: 25 here, but 4 in the next
             // case, which keeps the fixture's count.
             p.lesson_count = 25;
             p.kanji_start_lesson = 26;
         },
         "kanji_start_lesson = 26 nằm ngoài 1..=25"},
        {[](LevelCurriculum &p) { p.kanji_start_lesson = 0; }, "kanji_start_lesson = 0 nằm ngoài 1..=4"},
        {[](LevelCurriculum &p) { p.spiral_ratio = 1.5; },
         "spiral_ratio và bridge_ratio phải nằm trong 0..=1"},
        {[](LevelCurriculum &p) { p.bridge_ratio = std::nan(""); },
         "spiral_ratio và bridge_ratio phải nằm trong 0..=1"},
        {[](LevelCurriculum &p) { p.tier_b = -1; }, "tier_a và tier_b không được âm"},
        {[](LevelCurriculum &p) { p.bridge_lessons = -2; }, "bridge_lessons không được âm"},
        {[](LevelCurriculum &p) { p.lesson_count = 1'000'000'000'000; },
         "lesson_count = 1000000000000 (phải trong 1..=400)"},
        {[](LevelCurriculum &p) { p.bridge_lessons = 401; }, "bridge_lessons = 401 (phải trong 0..=400)"},
    };
    const CourseInput empty; // the plan is checked before any pool is formed
    for (const Case &c : cases) {
        BuildContext context;
        context.level = "N5";
        // A fresh plan for each case, so that edits do not add up.
        context.plan = fixture_plan();
        c.edit(context.plan);
        EXPECT_EQ(message_of(build_course(empty, context)), "hình dạng giáo trình không hợp lệ: " + c.text);
    }
    // The limits themselves are allowed: ratio 1.0 and 400 lessons of either sort pass the shape
    // check, and the build stops only at the empty pools.
    BuildContext edges;
    edges.level = "N5";
    edges.plan = fixture_plan();
    edges.plan.spiral_ratio = 1.0;
    edges.plan.lesson_count = 400;
    edges.plan.bridge_lessons = 400;
    EXPECT_EQ(message_of(build_course(empty, edges)), "pool từ vựng rỗng, không dựng được khoá học");
}

TEST(CourseBuild, TheFixtureBuildsAVerifiedCourse)
{
    const CourseInput input = fixture_input();
    const BuildContext context = fixture_context(input);
    const auto built = build_course(input, context);
    ASSERT_TRUE(built) << built.error().message();
    const BuiltCourse &course = *built;
    EXPECT_EQ(course.course_id, "jlpt-n5");
    EXPECT_EQ(course.title_vi, "Khoá N5 thử");
    EXPECT_EQ(course.config_hash, "0123456789abcdef");
    EXPECT_EQ(course.corpus_stamp, input.corpus_stamp());
    // The digest cannot cover its own field, so it is recomputed over a copy in which that field
    // is cleared.
    EXPECT_EQ(course.build_digest, [&] {
        BuiltCourse copy = course;
        copy.build_digest.clear();
        return digest(copy);
    }());
    // 4 study lessons, reviews after 2 and 4, a final review.
    ASSERT_EQ(course.lessons.size(), 7u);
    // At N5 the input has 16 vocabulary, 8 kanji and 6 grammar rows; the homograph and the
    // jinmeiyou kanji counted below make up the differences of one.
    EXPECT_EQ(course.report.pool_size(ItemType::vocab), 15u);
    EXPECT_EQ(course.report.pool_size(ItemType::kanji), 7u);
    EXPECT_EQ(course.report.pool_size(ItemType::grammar), 6u);
    EXPECT_EQ(course.report.excluded_homograph, 1u);
    EXPECT_EQ(course.report.excluded_jinmeiyou, 1u);
    EXPECT_EQ(course.report.grammar_seeded, 2u);
    EXPECT_EQ(course.report.grammar_unseeded, 4u);
    // Only grammar is seeded in this plan, and its two seeded rows sit at lessons 1 and 2, which
    // leaves 3 and 4 of the four study lessons without a row.
    EXPECT_EQ(course.report.empty_seed_lessons, (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(course.report.warnings_vi,
              std::vector<std::string>{
                  "Sách không có dòng nào cho bài 3, 4; các bài này được lấp từ phần chưa gán."});
    // Kanji begin at study lesson 2.
    for (const LessonItem &item : course.lessons[0].items) {
        EXPECT_NE(item.item.item_type, ItemType::kanji);
    }
}

TEST(CourseBuild, LevelsWithoutSomeKindsAndTitles)
{
    CourseInput input;
    // With kanji rows alone the build still succeeds, although the vocabulary and grammar pools
    // are empty.
    input.kanji = {kanji("一", "N3"), kanji("二", "N3")};
    BuildContext context;
    context.level = "N3";
    context.plan = fixture_plan();
    // An empty title falls back to the level's name, while the course id uses the level in lower
    // case.
    context.plan.title_vi = "";
    context.plan.kanji_start_lesson = 1;
    const auto built = build_course(input, context);
    ASSERT_TRUE(built) << built.error().message();
    EXPECT_EQ(built->course_id, "jlpt-n3");
    EXPECT_EQ(built->title_vi, "N3");
    // Guards the loop below, which would pass without checking anything if the lessons were empty.
    EXPECT_EQ(built->total_items() > 0, true);
    for (const Lesson &lesson : built->lessons) {
        for (const LessonItem &item : lesson.items) {
            EXPECT_EQ(item.item.item_type, ItemType::kanji);
        }
    }
    // No row is N2, so every pool is empty; the refusal then names the vocabulary pool.
    EXPECT_EQ(message_of(build_course(input,
                                      [&] {
                                          BuildContext other = context;
                                          other.level = "N2";
                                          return other;
                                      }())),
              "pool từ vựng rỗng, không dựng được khoá học");
}

TEST(CourseBuild, BridgeWarnings)
{
    const CourseInput input = fixture_input();
    BuildContext n5 = fixture_context(input);
    // N5 has no lower level to draw from. The two requested sessions still stand at the front of
    // the course as lessons without items, and the report warns about them.
    n5.plan.bridge_lessons = 2;
    const auto with_bridges = build_course(input, n5);
    ASSERT_TRUE(with_bridges) << with_bridges.error().message();
    EXPECT_EQ(with_bridges->report.warnings_vi.front(),
              "Cấu hình xin 2 buổi ôn nền nhưng không có cấp nào dưới N5 để ôn — các buổi này bị bỏ.");
    EXPECT_EQ(with_bridges->lessons[0].title_vi, "Ôn nền cấp dưới · 0 mục");
    EXPECT_EQ(with_bridges->lessons[1].block_no, 0);
    EXPECT_TRUE(with_bridges->lessons[1].items.empty());

    BuildContext n4 = fixture_context(input);
    n4.level = "N4";
    // The single N4 grammar row has lesson 27, outside the plan's range of 1 to 8. Seeding is
    // turned off so that the bridge warning can be expected as the only one.
    n4.plan.grammar.seed = "none";
    n4.plan.bridge_ratio = 0.2;
    n4.plan.bridge_lessons = 1;
    const std::string warning =
        "Chưa có khoá học của cấp dưới trong vault; phần bắc cầu được lấy thẳng từ pool của cấp đó.";
    const auto from_rows = build_course(input, n4);
    ASSERT_TRUE(from_rows) << from_rows.error().message();
    EXPECT_EQ(from_rows->report.warnings_vi, std::vector<std::string>{warning});
    // The length is in bytes, not characters: Ô and · take 2 bytes each and ề takes 3, so these 12
    // characters make 16 bytes.
    EXPECT_EQ(from_rows->lessons[0].title_vi.substr(0, 16), "Ôn nền N5 · ");
    EXPECT_FALSE(from_rows->lessons[0].items.empty());

    // The same N4 plan again, now with a finished N5 course to draw from: the warning disappears,
    // and each bridge item must be found in that course.
    n4.prev_course = *build_course(input, fixture_context(input));
    const auto from_course = build_course(input, n4);
    ASSERT_TRUE(from_course) << from_course.error().message();
    EXPECT_TRUE(from_course->report.warnings_vi.empty());
    for (const LessonItem &item : from_course->lessons[0].items) {
        EXPECT_EQ(item.role, Role::bridge);
        EXPECT_TRUE(n4.prev_course->lesson_of(item.item).has_value());
    }
}

TEST(CourseBuild, SeedMapWarningsAndMissingMap)
{
    const CourseInput input = fixture_input();
    BuildContext context = fixture_context(input);
    // The fixture's vocabulary chain does not list seed_lesson_map, yet choosing this seed without
    // supplying a map is refused under that key.
    context.plan.vocab.seed = "lesson_map_file";
    context.plan.vocab.seed_range = SeedRange{1, 25};
    EXPECT_EQ(
        message_of(build_course(input, context)),
        "khoá \"seed_lesson_map\" của từ vựng cần nguồn số bài nhưng không có nguồn nào được truyền vào");

    // One row for each path: id 2 joins directly; id 999 does not exist, so 先生 is found by its
    // written form; lesson 30 is outside 1 to 25; lesson 9 is inside that range but past the 4
    // study lessons, so it is counted as outside too.
    context.seed_map = *LessonMap::parse("vocab_id\texpression\towner_level\tminna_lesson\n"
                                         "2\t学生\tN5\t1\n"
                                         "999\t先生\tN5\t2\n"
                                         "4\t食べる\tN5\t30\n"
                                         "5\t飲む\tN5\t9\n");
    const auto built = build_course(input, context);
    ASSERT_TRUE(built) << built.error().message();
    // 学生 and 先生 are seeded; the other 13 of the 15 pooled words are not.
    EXPECT_EQ(built->report.vocab_seeded, 2u);
    EXPECT_EQ(built->report.vocab_unseeded, 13u);
    EXPECT_EQ(
        built->report.warnings_vi,
        (std::vector<std::string>{
            "1 dòng của bản đồ số bài không nối được theo vocab_id (dòng đồng tự đã gộp, hoặc kho đã đánh số "
            "lại) và được cứu bằng cách tra theo dạng viết.",
            "2 dòng mang số bài nằm ngoài khoảng nhận của cấp này; chúng rơi về phần chưa gán.",
            "Sách không có dòng nào cho bài 3, 4; các bài này được lấp từ phần chưa gán."}));
    // The rescued row keeps its lesson from the map, just like the one joined by id.
    EXPECT_EQ(built->lesson_of(ItemRef{ItemType::vocab, "学生", "がくせい"}), 1);
    EXPECT_EQ(built->lesson_of(ItemRef{ItemType::vocab, "先生", "せんせい"}), 2);
}

TEST(CourseBuild, EmptySeedLessonsOfBothKindsAreJoined)
{
    // Grammar seeds every lesson of 20 but 14; the map seeds vocabulary in all but 14 and 20.
    CourseInput input;
    std::string map_text = "vocab_id\texpression\towner_level\tminna_lesson\n";
    for (std::int64_t lesson = 1; lesson <= 20; ++lesson) {
        const std::string n = std::to_string(lesson);
        if (lesson != 14) {
            input.grammar.push_back(grammar(lesson, "文型" + n, "bunkei" + n, "N5", lesson));
        }
        // The id equals the lesson number, so the map rows below join by vocab_id and need no
        // rescue.
        input.vocab.push_back(word(lesson, "語" + n, "ご" + n));
        if (lesson != 14 && lesson != 20) {
            map_text += n + "\t語" + n + "\tN5\t" + n + "\n";
        }
    }
    BuildContext context;
    context.level = "N5";
    context.plan = fixture_plan();
    context.plan.lesson_count = 20;
    context.plan.review_every = 5;
    context.plan.grammar.seed_range = SeedRange{1, 20};
    context.plan.vocab.seed = "lesson_map_file";
    context.seed_map = *LessonMap::parse(map_text);
    const auto built = build_course(input, context);
    ASSERT_TRUE(built) << built.error().message();
    // A lesson is listed when either kind lacks it. Lesson 20 has a grammar row but no map row and
    // still appears; 14 is missing from both and appears once.
    EXPECT_EQ(built->report.empty_seed_lessons, (std::vector<std::int64_t>{14, 20}));
    EXPECT_EQ(built->report.warnings_vi.back(),
              "Sách không có dòng nào cho bài 14, 20; các bài này được lấp từ phần chưa gán.");
}

// Each step leaves at least two faults in the plan, then mends the one reported, so the sequence
// shows which check comes first. The last steps go down to one fault and then none.
TEST(CourseBuild, ChainFaultsAreReportedInBuildOrder)
{
    const CourseInput input = fixture_input();
    BuildContext context = fixture_context(input);
    context.plan.vocab.seed = "lesson_map_file";
    // This chain also lacks a final total key, but the missing map is reported before it.
    context.plan.vocab.order = {"common_desc"};
    EXPECT_EQ(
        message_of(build_course(input, context)),
        "khoá \"seed_lesson_map\" của từ vựng cần nguồn số bài nhưng không có nguồn nào được truyền vào");
    // Vocabulary is sound again; the grammar chain must now be reported ahead of the unknown kanji
    // key.
    context.plan.vocab = fixture_plan().vocab;
    context.plan.grammar.order = {"romaji"};
    context.plan.kanji.order = {"bogus", "char"};
    EXPECT_EQ(message_of(build_course(input, context)),
              "chuỗi sắp xếp của ngữ pháp không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định");
    context.plan.grammar.order = {"pattern"};
    // The second-pass chain is held to the same rule as the main one, and its fault also comes
    // before the kanji fault.
    context.plan.vocab.second_pass_from_lesson = 3;
    context.plan.vocab.second_pass_order = std::vector<std::string>{"expr_len_asc"};
    EXPECT_EQ(message_of(build_course(input, context)),
              "chuỗi sắp xếp của từ vựng không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định");
    context.plan.vocab.second_pass_order.reset();
    EXPECT_EQ(message_of(build_course(input, context)), "khoá sắp xếp \"bogus\" không hợp lệ cho kanji");
    context.plan.kanji.order = {"char"};
    EXPECT_EQ(message_of(build_course(input, context)), "");
}

// Reads in binary mode so that line endings reach the comparison unchanged. A file that cannot be
// opened gives an empty string, which makes the golden comparison fail instead of stopping the
// test.
std::string read_text(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CourseBuild, TheFixtureLedgerIsPinnedAndReproducible)
{
    const CourseInput input = fixture_input();
    const auto first = build_course(input, fixture_context(input));
    // The context is made anew as well, so the frequency count is repeated along with the build.
    const auto second = build_course(input, fixture_context(input));
    ASSERT_TRUE(first && second);
    const std::string ledger = ledger::export_ledger(*first);
    EXPECT_EQ(ledger, ledger::export_ledger(*second));
    const std::string golden_path = std::string(TANVIRO_CURRICULUM_TESTDATA) + "/n5_course_ledger.json";
    const std::string golden = read_text(golden_path);
    EXPECT_EQ(ledger, golden);
    // On a mismatch the new ledger is written to the working directory, ready to be compared with
    // the stored one. This is reached because EXPECT_EQ does not end the test.
    if (ledger != golden) {
        std::ofstream("n5_course_ledger.actual.json", std::ios::binary) << ledger;
    }
}

TEST(CourseBuild, ShuffledRowsGiveTheSameLedgerAndFrequencies)
{
    // 日 is the one repeated expression, under ids 13 and 14; dropping 13 leaves a single row for
    // it.
    CourseInput input = fixture_input();
    // Keep rows with distinct identities only: one row per expression.
    input.vocab.erase(
        std::remove_if(input.vocab.begin(), input.vocab.end(), [](const VocabRow &r) { return r.id == 13; }),
        input.vocab.end());
    const std::string reference = ledger::export_ledger(*build_course(input, fixture_context(input)));
    const auto reference_freq = fixture_freq(input).to_sorted_pairs();
    // A fixed seed, so a failing round comes back on the next run of the same build.
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        CourseInput shuffled = input;
        std::shuffle(shuffled.vocab.begin(), shuffled.vocab.end(), random);
        std::shuffle(shuffled.kanji.begin(), shuffled.kanji.end(), random);
        std::shuffle(shuffled.grammar.begin(), shuffled.grammar.end(), random);
        // Sorted pairs are compared because the table is an unordered map, whose iteration order
        // may differ between equal tables.
        EXPECT_EQ(fixture_freq(shuffled).to_sorted_pairs(), reference_freq);
        const auto built = build_course(shuffled, fixture_context(shuffled));
        ASSERT_TRUE(built);
        EXPECT_EQ(ledger::export_ledger(*built), reference);
    }
}

} // namespace
} // namespace tanviro::curriculum::build
