// Checks beyond the record: the data files on disk and the pool sizes against the budgets.
#include "config/checks.h"

#include <cmath>
#include <utility>

namespace tanviro {

namespace fs = std::filesystem;

// Looks at the disk and reports what is missing or of the wrong type. Every finding here is a
// warning, so this method alone never adds an error. It first tests six fixed paths resolved
// against base, then the seed files named by the levels' grammar and vocab plans.
Problems Config::validate_paths(const fs::path &base) const
{
    Problems problems;
    const ResolvedPaths resolved = corpus_paths(base);
    // Each entry points into resolved instead of copying the path, so resolved has to outlive this
    // table. The address also serves as the entry's identity in the folder test below.
    const std::pair<const char *, const fs::path *> tested[] = {
        {"paths.corpus_root", &resolved.corpus_root},       {"paths.corpus_db", &resolved.corpus_db},
        {"paths.audio_dir", &resolved.audio_dir},           {"paths.hanviet_rules", &resolved.hanviet_rules},
        {"paths.image_manifest", &resolved.image_manifest}, {"paths.assets_root", &resolved.assets_root},
    };
    for (const auto &[key, path] : tested) {
        // Compares addresses, not path texts, so two keys that resolve to the same text are still
        // judged by their own rule. A new folder key has to be added to this condition as well as
        // to the table.
        const bool must_be_folder =
            path == &resolved.corpus_root || path == &resolved.audio_dir || path == &resolved.assets_root;
        // The overload that takes an error_code reports a failed lookup through it instead of
        // throwing, so one unreadable path does not end the whole check.
        std::error_code error;
        const fs::file_status status = fs::status(*path, error); // follows links
        const std::string shown = path_expansion::display(*path);
        if (error || !fs::exists(status)) {
            problems.push_back(ConfigProblem::warning(key, "Không thấy " + shown + "."));
        } else if (must_be_folder && !fs::is_directory(status)) {
            problems.push_back(ConfigProblem::warning(key, shown + " phải là thư mục."));
        }
    }
    const fs::path root = resolved.corpus_root;
    for (const auto &[name, level] : curriculum.levels) {
        // Pairs each plan's name, which becomes part of the reported key, with pointers to its
        // seed word and optional file. Kanji has no entry here.
        const std::pair<const char *,
                        const std::pair<const std::string *, const std::optional<std::string> *>>
            plans[] = {{"grammar", {&level.grammar.seed, &level.grammar.seed_file}},
                       {"vocab", {&level.vocab.seed, &level.vocab.seed_file}}};
        for (const auto &[plan, seed] : plans) {
            // With seed "none" the file is not looked up even if one is named. The has_value test
            // also has to come before the double dereference below.
            if (*seed.first == "none" || !seed.second->has_value()) {
                continue;
            }
            const fs::path file = path_expansion::expand(base, root, **seed.second);
            std::error_code error;
            const fs::file_status status = fs::status(file, error);
            if (error || !fs::exists(status)) {
                problems.push_back(
                    ConfigProblem::warning("curriculum." + name + "." + plan + ".seed_file",
                                           "Không thấy " + path_expansion::display(file) + ".")
                        .with_hint(
                            "Không có tệp này thì toàn bộ pool rơi về phần chưa gán và số bài thật của sách "
                            "bị mất."));
            }
        }
    }
    return problems;
}

// Compares the pool counts given by the caller with the level's per-lesson budgets and adds only
// warnings. An unknown level name gives an empty list, not a problem.
Problems Config::validate_pools(std::string_view level_name, Pools pools) const
{
    using config_detail::fixed_decimals;
    using config_detail::num;
    Problems problems;
    const LevelCurriculum *plan = level(level_name);
    if (plan == nullptr) {
        return problems;
    }
    // Keeps the divisor at 1 or more, so a lesson_count of zero or below cannot cause a division
    // by zero or a negative average.
    const std::int64_t lessons = plan->lesson_count >= 2 ? plan->lesson_count : 1;
    const double tolerance = curriculum.budget_tolerance;
    const std::string prefix = "curriculum." + std::string(level_name) + ".";
    const struct
    {
        const char *kind;
        std::uint64_t pool;
        std::int64_t expect;
    } kinds[] = {{"vocab", pools.vocab, plan->expect_vocab_per_lesson},
                 {"kanji", pools.kanji, plan->expect_kanji_per_lesson},
                 {"grammar", pools.grammar, plan->expect_grammar_per_lesson}};
    for (const auto &[kind, pool, expect] : kinds) {
        const std::string budget = std::string("expect_") + kind + "_per_lesson";
        const double actual = static_cast<double>(pool) / static_cast<double>(lessons);
        // A budget of zero or less gets its own warning, which also keeps the relative deviation
        // below from dividing by zero.
        if (expect <= 0) {
            problems.push_back(ConfigProblem::warning(
                prefix + budget, budget + " = " + num(expect) + ": bài sẽ không có " + kind + " nào."));
        } else {
            // The deviation is relative to the budget. With 500 words, 25 lessons and a budget of
            // 30, actual is 20 and the deviation is 10/30, or 33.3%, which exceeds a tolerance of
            // 0.25. With 700 words actual is 28, the deviation is about 6.7% and nothing is
            // reported.
            const double deviation =
                std::abs(actual - static_cast<double>(expect)) / static_cast<double>(expect);
            if (deviation > tolerance) {
                problems.push_back(ConfigProblem::warning(
                    prefix + budget, budget + " = " + num(expect) + " nhưng thực tế " + std::to_string(pool) +
                                         "/" + num(plan->lesson_count) + " = " + fixed_decimals(actual, 1) +
                                         " — chênh " + fixed_decimals(deviation * 100, 1) + "%, quá ngưỡng " +
                                         fixed_decimals(tolerance * 100, 0) + "%."));
            }
        }
        // The pool is unsigned and lesson_count signed, so std::cmp_less is used; a plain < would
        // turn a negative count into a huge number. This test is separate from the budget, so one
        // kind can get both warnings. With 20 items for 25 lessons, at least 5 lessons get none.
        if (std::cmp_less(pool, plan->lesson_count)) {
            problems.push_back(ConfigProblem::warning(
                prefix + "lesson_count", "lesson_count = " + num(plan->lesson_count) + " nhưng pool " + kind +
                                             " chỉ có " + std::to_string(pool) + " mục: sẽ có bài không có " +
                                             kind + " nào."));
        }
    }
    return problems;
}

} // namespace tanviro
