// Checks of every level plan of [curriculum] and of the levels that have no plan.
#include "config/checks.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tanviro::config_detail {

namespace {

// Reports a name that `level_rank` answers with 255, which is taken here as not a level. The hint
// names a close match if one is found, and otherwise lists the five valid names.
void check_level_name(const std::string &name, Problems &problems)
{
    if (level_rank(name) != 255) {
        return;
    }
    std::string hint;
    if (const auto word = sortkeys::suggest(name, jlpt_levels)) {
        hint = "Ý bạn là [curriculum." + std::string(*word) + "]?";
    } else {
        hint = "Chỉ có N5, N4, N3, N2, N1.";
    }
    problems.push_back(ConfigProblem::error("curriculum." + name, "`" + name + "` không phải một cấp độ.")
                           .with_hint(std::move(hint)));
}

// Runs its checks one after another and adds a problem for each failure without stopping, so one
// mistake can be reported several times. A `lesson_count` of 0, for example, also fails
// `review_every` and `kanji_start_lesson`, because no number lies in 1..=0.
void check_level_numbers(const std::string &prefix, const std::string &name, const LevelCurriculum &l,
                         Problems &problems)
{
    const std::string count = num(l.lesson_count);
    if (l.lesson_count < 1 || l.lesson_count > 400) {
        problems.push_back(
            ConfigProblem::error(prefix + "lesson_count", "lesson_count = " + count + ". Phải trong 1..=400.")
                .with_hint(
                    "400 bài đã là hai năm học mỗi ngày; quá con số đó gần như chắc chắn là gõ nhầm."));
    }
    // The upper bound is the level's own count: with 25 lessons, 25 is accepted and 26 is not.
    if (l.review_every < 1 || l.review_every > l.lesson_count) {
        problems.push_back(ConfigProblem::error(prefix + "review_every",
                                                "review_every = " + num(l.review_every) +
                                                    ". Phải >= 1 và <= lesson_count (" + count + ").")
                               .with_hint("Đặt 5 để theo nhịp ôn mỗi 5 bài."));
    }
    for (const auto &[key, value] : {std::pair<std::string_view, double>{"spiral_ratio", l.spiral_ratio},
                                     std::pair<std::string_view, double>{"bridge_ratio", l.bridge_ratio}}) {
        // Written as a negated range so that NaN is reported as well: its comparisons are false,
        // and `value < 0.0 || value > 1.0` would let it through.
        if (!(value >= 0.0 && value <= 1.0)) {
            problems.push_back(
                ConfigProblem::error(prefix + std::string(key),
                                     std::string(key) + " = " + num(value) + ". Phải trong 0.0..=1.0."));
        }
    }
    // 2 × bridge_lessons computed exactly: a doubled count past the 64-bit limit is out of range.
    if (l.bridge_lessons < 0 || Wide{l.bridge_lessons} * 2 > l.lesson_count) {
        // Exactly half is still allowed: with 25 lessons, 12 gives 24 and passes, while 13 gives
        // 26 and is reported. An odd count needs no rounding this way.
        problems.push_back(ConfigProblem::error(prefix + "bridge_lessons",
                                                "bridge_lessons = " + num(l.bridge_lessons) +
                                                    " so với lesson_count = " + count +
                                                    ": buổi ôn nền không được chiếm quá nửa khoá."));
    }
    // Either setting above zero is enough, and both are reported together under `bridge_ratio`,
    // even if only `bridge_lessons` is set. Negative values are left to the range checks above.
    if (name == "N5" && (l.bridge_lessons > 0 || l.bridge_ratio > 0)) {
        problems.push_back(ConfigProblem::error(prefix + "bridge_ratio",
                                                "N5 là cấp thấp nhất nên không có cấp dưới để bắc cầu.")
                               .with_hint("Đặt bridge_ratio = 0.0 và bridge_lessons = 0."));
    }
    if (l.kanji_start_lesson < 1 || l.kanji_start_lesson > l.lesson_count) {
        problems.push_back(ConfigProblem::error(prefix + "kanji_start_lesson",
                                                "kanji_start_lesson = " + num(l.kanji_start_lesson) +
                                                    ". Phải trong 1.." + "=" + count + "."));
    }
    if (l.tier_a < 0 || l.tier_b < 0) {
        // Tested before the sum, so that a negative tier can't offset a large one; with -1 and 6
        // the sum of 5 would look acceptable. Both tiers share the key `tier_a`.
        problems.push_back(ConfigProblem::error(prefix + "tier_a", "tier_a và tier_b không được âm."));
    } else if (const Wide sum = Wide{l.tier_a} + l.tier_b; sum > l.expect_kanji_per_lesson) {
        // The sum is taken in `Wide`, so two large tiers can't overflow 64 bits and slip under the
        // limit. Equality passes: 3 + 2 fits 5 kanji per lesson, 3 + 3 doesn't.
        problems.push_back(
            ConfigProblem::error(prefix + "tier_a", "tier_a + tier_b = " + wide_text(sum) +
                                                        " vượt expect_kanji_per_lesson = " +
                                                        num(l.expect_kanji_per_lesson) + ".")
                .with_hint(
                    "Tầng A và B được cắt ra từ chính danh sách kanji của bài, nên tổng của chúng không thể "
                    "lớn hơn số kanji mỗi bài."));
    }
    // Zero is accepted for these counts; only negative numbers are reported.
    for (const auto &[key, value] :
         {std::pair<std::string_view, std::int64_t>{"expect_vocab_per_lesson", l.expect_vocab_per_lesson},
          std::pair<std::string_view, std::int64_t>{"expect_kanji_per_lesson", l.expect_kanji_per_lesson},
          std::pair<std::string_view, std::int64_t>{"expect_grammar_per_lesson",
                                                    l.expect_grammar_per_lesson}}) {
        if (value < 0) {
            problems.push_back(ConfigProblem::error(
                prefix + std::string(key), std::string(key) + " = " + num(value) + ". Không được âm."));
        }
    }
}

// The two second-pass keys belong together, but a missing partner is weighed differently: an order
// without a starting lesson is only a warning, while a starting lesson without an order is an
// error.
void check_second_pass(const std::string &prefix, const std::string &name, const LevelCurriculum &l,
                       Problems &problems)
{
    const VocabPlan &vocab = l.vocab;
    if (vocab.second_pass_order) {
        // The order is checked even when the starting lesson is missing, so its own mistakes show
        // up in the same run.
        validate::validate_order(problems, name, ItemKind::Vocab, "vocab.second_pass_order",
                                 *vocab.second_pass_order);
        if (!vocab.second_pass_from_lesson) {
            problems.push_back(ConfigProblem::warning(
                prefix + "vocab.second_pass_order",
                "Có second_pass_order nhưng thiếu second_pass_from_lesson nên nó không bao giờ chạy."));
        }
    }
    if (vocab.second_pass_from_lesson) {
        const std::int64_t from = *vocab.second_pass_from_lesson;
        // The lower bound is 2, so a course with a single lesson has no valid value here and any
        // starting lesson is reported.
        if (from < 2 || from > l.lesson_count) {
            problems.push_back(ConfigProblem::error(prefix + "vocab.second_pass_from_lesson",
                                                    "second_pass_from_lesson = " + num(from) +
                                                        ". Phải trong 2..=" + num(l.lesson_count) + "."));
        }
        if (!vocab.second_pass_order) {
            problems.push_back(
                ConfigProblem::error(prefix + "vocab.second_pass_order",
                                     "Có second_pass_from_lesson nhưng thiếu second_pass_order."));
        }
    }
}

// Compares the number of steps with the use of `difficulty_step` in the kanji order. At most one
// problem comes out, as the cases form a chain: a value of 1 that the order doesn't use gives the
// range error and not the warning about an unused setting.
void check_difficulty_steps(const std::string &prefix, const KanjiPlan &kanji, Problems &problems)
{
    const std::string key = prefix + "kanji.difficulty_steps";
    const bool used =
        std::find(kanji.order.begin(), kanji.order.end(), "difficulty_step") != kanji.order.end();
    if (kanji.difficulty_steps && *kanji.difficulty_steps < 2) {
        problems.push_back(
            ConfigProblem::error(key, "difficulty_steps = " + num(*kanji.difficulty_steps) + ". Phải >= 2."));
    } else if (used && !kanji.difficulty_steps) {
        problems.push_back(
            ConfigProblem::error(key, "order dùng \"difficulty_step\" nhưng thiếu khoá difficulty_steps."));
    } else if (!used && kanji.difficulty_steps) {
        problems.push_back(ConfigProblem::warning(
            key, "Có difficulty_steps nhưng order không dùng khoá \"difficulty_step\"."));
    }
}

// Runs the checks for one plan; problems are appended in the order of these calls. A wrong name
// doesn't end the checks, so a plan called `N6` still has its numbers, orders and seeds examined.
void check_level(const std::string &name, const LevelCurriculum &l, Problems &problems)
{
    // Ends in a dot, so a check can append a key directly: for `N5` the lesson count is reported
    // as `curriculum.N5.lesson_count`.
    const std::string prefix = "curriculum." + name + ".";
    check_level_name(name, problems);
    check_level_numbers(prefix, name, l, problems);
    validate::validate_order(problems, name, ItemKind::Grammar, "grammar.order", l.grammar.order);
    validate::validate_order(problems, name, ItemKind::Vocab, "vocab.order", l.vocab.order);
    validate::validate_order(problems, name, ItemKind::Kanji, "kanji.order", l.kanji.order);
    check_second_pass(prefix, name, l, problems);
    // The seed check also gets the order and the lesson count, so it has to be given the values of
    // the same plan; for the file only its presence is passed, not its path.
    validate::validate_seed(problems, name, ItemKind::Grammar, "grammar", l.grammar.seed,
                            l.grammar.seed_file.has_value(), l.grammar.seed_range, l.grammar.seed_offset,
                            l.grammar.order, l.lesson_count);
    validate::validate_seed(problems, name, ItemKind::Vocab, "vocab", l.vocab.seed,
                            l.vocab.seed_file.has_value(), l.vocab.seed_range, l.vocab.seed_offset,
                            l.vocab.order, l.lesson_count);
    check_difficulty_steps(prefix, l.kanji, problems);
}

} // namespace

// Goes through the plans that exist first, then through the known levels to find those without
// one. A missing level is a warning and not an error, so a configuration that plans only N5 gets
// four warnings here.
void check_levels(const Config &config, Problems &problems)
{
    const auto &levels = config.curriculum.levels;
    for (const auto &[name, level] : levels) {
        check_level(name, level, problems);
    }
    for (const auto name : jlpt_levels) {
        // A plan under a misspelled name doesn't count for the level it was meant for: with `n5x`
        // in place of `N5`, the first loop may report the name and this one still reports N5 as
        // missing.
        if (levels.find(std::string(name)) == levels.end()) {
            const std::string level(name);
            problems.push_back(
                ConfigProblem::warning("curriculum." + level, "Không có khối [curriculum." + level +
                                                                  "] nên cấp này chưa tạo được khoá học.")
                    .with_hint("Chạy --print-config để lấy khối mặc định rồi dán vào."));
        }
    }
}

} // namespace tanviro::config_detail
