/*
 * Pins down the warnings that validate_pools and validate_paths give, including their order and
 * exact Vietnamese text. The pool test keeps changing one configuration, so each step builds on
 * the settings left by the steps before it. The path test builds a small folder tree under the
 * system's temporary folder and compares the full list of problems found in it.
 */
#include "config/checks_test_support.h"

#include <fstream>

namespace tanviro {
namespace {

using namespace testing;

TEST(ConfigPoolChecks, BudgetsAgainstPoolSizes)
{
    Config c = Config::built_in(); // N5: 25 lessons, budgets 31 / 3 / 7, tolerance 0.25
    // 782/25 is 31.28, close to the budget of 31, and 75/25 and 175/25 meet 3 and 7 exactly.
    EXPECT_TRUE(c.validate_pools("N5", {782, 75, 175}).empty());
    EXPECT_TRUE(c.validate_pools("N9", {0, 0, 0}).empty());
    // The gap is measured against the budget: (31 - 20) / 31 is 35.5%, above the 25% allowed.
    expect_problems(
        c.validate_pools("N5", {500, 75, 175}),
        {{"curriculum.N5.expect_vocab_per_lesson", W,
          "expect_vocab_per_lesson = 31 nhưng thực tế 500/25 = 20.0 — chênh 35.5%, quá ngưỡng 25%."}});
    // Twenty words for 25 lessons break two rules at once: the average is too far from the budget,
    // and some lessons would have no word at all.
    expect_problems(
        c.validate_pools("N5", {20, 75, 175}),
        {{"curriculum.N5.expect_vocab_per_lesson", W,
          "expect_vocab_per_lesson = 31 nhưng thực tế 20/25 = 0.8 — chênh 97.4%, quá ngưỡng 25%."},
         {"curriculum.N5.lesson_count", W,
          "lesson_count = 25 nhưng pool vocab chỉ có 20 mục: sẽ có bài không có vocab nào."}});
    // Exactly at the tolerance passes.
    c.curriculum.levels.at("N5").expect_kanji_per_lesson = 4;
    // 125/25 is 5 against a budget of 4, a gap of exactly 25%.
    EXPECT_TRUE(c.validate_pools("N5", {782, 125, 175}).empty());

    // A reference into c, so every change made through it below acts on the configuration being
    // checked.
    LevelCurriculum &n5 = c.curriculum.levels.at("N5");
    n5.lesson_count = 0;
    n5.expect_grammar_per_lesson = 0;
    c.curriculum.budget_tolerance = 0.125;
    // With no lessons, pools of 31 and 4 equal to their budgets pass without a division by zero
    // showing up, and only the zero grammar budget is reported.
    expect_problems(c.validate_pools("N5", {31, 4, 0}),
                    {{"curriculum.N5.expect_grammar_per_lesson", W,
                      "expect_grammar_per_lesson = 0: bài sẽ không có grammar nào."}});
    // Ties round to even in the threshold: 12.5 % shows as 12.
    c.curriculum.budget_tolerance = 0.125;
    n5.lesson_count = 1;
    // One lesson with 62 words is twice the budget, hence 100%. The empty grammar pool is now also
    // smaller than the lesson count, so it adds a warning beside the one for its zero budget.
    expect_problems(
        c.validate_pools("N5", {62, 4, 0}),
        {{"curriculum.N5.expect_vocab_per_lesson", W,
          "expect_vocab_per_lesson = 31 nhưng thực tế 62/1 = 62.0 — chênh 100.0%, quá ngưỡng 12%."},
         {"curriculum.N5.expect_grammar_per_lesson", W,
          "expect_grammar_per_lesson = 0: bài sẽ không có grammar nào."},
         {"curriculum.N5.lesson_count", W,
          "lesson_count = 1 nhưng pool grammar chỉ có 0 mục: sẽ có bài không có grammar nào."}});
    // A negative lesson count never makes an unsigned pool look short.
    n5.lesson_count = -5;
    n5.expect_grammar_per_lesson = 7;
    // Converted to unsigned, -5 would be a huge number and all three pools would seem too small.
    EXPECT_EQ(c.validate_pools("N5", {31, 4, 7}).size(), 0u);
}

TEST(ConfigPathChecks, ReportsMissingEntriesAndFilesWhereFoldersBelong)
{
    const auto base =
        std::filesystem::temp_directory_path() /
        ("tanviro_config_paths_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an interrupted earlier run may have left, since a leftover file would hide an
    // expected warning.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "data/processed");
    // Left empty on purpose for the checks: the rules file and the vocabulary seed files looked
    // for in it are then missing.
    std::filesystem::create_directories(base / "data/interim");
    std::ofstream(base / "assets").put('x'); // a file where a folder belongs
    // Present, so the corpus database draws no warning. The vault database is not created, and the
    // list below expects no warning for that either.
    std::ofstream(base / "data/processed/jlpt.sqlite").put('x');
    std::filesystem::create_directory(base / "data/processed/vocab_image_manifest.json"); // any kind is fine

    Config c = Config::built_in();
    // Makes the temporary folder itself the root; the built-in ".." would send the checks to its
    // parent.
    c.paths.corpus_root = ".";
    c.curriculum.levels.at("N5").grammar.seed_file = "never-read.tsv"; // seed "corpus_lesson": looked for
    c.curriculum.levels.at("N3").grammar.seed_file = "ignored.tsv";    // seed "none": not looked for
    const std::string root = base.string();
    const std::string file_hint =
        "Không có tệp này thì toàn bộ pool rơi về phần chưa gán và số bài thật của sách bị mất.";
    // The file named "assets" causes two warnings: it is not a folder, and the audio folder below
    // it cannot exist. Seed files follow the paths, with N4 before N5 and grammar before vocab,
    // and only they carry the hint.
    expect_problems(
        c.validate_paths(base),
        {{"paths.audio_dir", W, "Không thấy " + root + "/assets/audio/vocab."},
         {"paths.hanviet_rules", W, "Không thấy " + root + "/data/interim/hanviet_on_rules_measured.json."},
         {"paths.assets_root", W, root + "/assets phải là thư mục."},
         {"curriculum.N4.vocab.seed_file", W, "Không thấy " + root + "/data/interim/minna_vocab_lessons.tsv.",
          file_hint},
         {"curriculum.N5.grammar.seed_file", W, "Không thấy " + root + "/never-read.tsv.", file_hint},
         {"curriculum.N5.vocab.seed_file", W, "Không thấy " + root + "/data/interim/minna_vocab_lessons.tsv.",
          file_hint}});
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace tanviro
