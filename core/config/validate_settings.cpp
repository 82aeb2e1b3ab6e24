// The checks of schema_version and of the keys of [ui], [fsrs], [review], [passive] and
// [curriculum] itself, in the order the report lists them.
#include "config/checks.h"

#include <array>
#include <cmath>

namespace tanviro {

namespace {

using config_detail::num;

constexpr std::array<std::string_view, 4> start_screens{"home", "browse", "course", "sources"};
constexpr std::array<std::string_view, 3> card_positions{"topRight", "bottomRight", "center"};
// Shared by passive.new_word_source and passive.quiz_distractor_scope, so a word added here
// becomes valid for both keys.
constexpr std::array<std::string_view, 2> word_sources{"lesson", "level"};
constexpr std::array<std::string_view, 2> grammar_scopes{"learned", "course"};
constexpr std::array<std::string_view, 2> ownerships{"easiest", "hardest"};
constexpr std::array<std::string_view, 2> review_scopes{"any_membership", "owner_only"};
constexpr std::array<std::string_view, 3> corpus_changes{"freeze", "append_only", "rebuild"};

// Zero counts as an absent key, so a file that writes schema_version = 0 gets the same message as
// one that leaves it out. Any other value but 1 is an error.
void check_root(const Config &config, Problems &problems)
{
    if (config.schema_version == 0) {
        problems.push_back(ConfigProblem::error("schema_version", "Thiếu khoá schema_version.")
                               .with_hint("Thêm dòng `schema_version = 1` ở đầu tệp."));
    } else if (config.schema_version != 1) {
        problems.push_back(ConfigProblem::error("schema_version",
                                                "schema_version = " + std::to_string(config.schema_version) +
                                                    " nhưng bản dựng này chỉ hiểu tới 1.")
                               .with_hint("Cập nhật app, hoặc hạ schema_version xuống 1."));
    }
}

// Tests each value of the table on its own first, then how the minimum and opening window sizes
// relate.
void check_ui(const Ui &ui, Problems &problems)
{
    validate::check_enum(problems, "ui.start_screen", ui.start_screen, start_screens);
    if (ui.sentence_examples < 1 || ui.sentence_examples > 50) {
        problems.push_back(
            ConfigProblem::error("ui.sentence_examples", "sentence_examples = " + num(ui.sentence_examples) +
                                                             ". Phải trong 1..=50."));
    }
    const std::array<std::pair<std::string_view, double>, 4> sizes{{
        {"ui.window_width", ui.window_width},
        {"ui.window_height", ui.window_height},
        {"ui.min_window_width", ui.min_window_width},
        {"ui.min_window_height", ui.min_window_height},
    }};
    for (const auto &[key, value] : sizes) {
        // The finite test is needed beside the lower limit: NaN < 320 is false and so is infinity
        // < 320, so neither would be caught by the comparison. Exactly 320 is accepted.
        if (!std::isfinite(value) || value < 320.0) {
            problems.push_back(
                ConfigProblem::error(key, std::string(key) + " = " + num(value) +
                                              ". Cửa sổ nhỏ hơn 320 px thì không vẽ nổi giao diện."));
        }
    }
    // Equal sizes pass, which gives a window that cannot be made smaller than it opens.
    // Comparisons with NaN are false, so a NaN size is reported by the loop above and not a second
    // time here.
    if (ui.min_window_width > ui.window_width || ui.min_window_height > ui.window_height) {
        problems.push_back(
            ConfigProblem::error("ui.min_window_width", "Kích thước tối thiểu lớn hơn kích thước mở đầu."));
    }
}

// Separates values that cannot work, which are errors, from a retention that is legal but unusual,
// which is a warning.
void check_fsrs(const FsrsCfg &fsrs, Problems &problems)
{
    const double retention = fsrs.request_retention;
    // Written as a negated range so that NaN fails it; testing for <= 0 or >= 1 would let NaN
    // through. Both ends are excluded, so 1.0 is an error.
    if (!(retention > 0.0 && retention < 1.0)) {
        problems.push_back(
            ConfigProblem::error("fsrs.request_retention",
                                 "request_retention = " + num(retention) + ". Phải nằm trong khoảng (0, 1).")
                .with_hint("0.9 là giá trị mặc định của FSRS."));
    } else if (retention < 0.70 || retention > 0.97) {
        // Reached only for a retention inside (0, 1), so one value never gets both messages. 0.70
        // and 0.97 themselves pass, while 0.98 gets the warning.
        problems.push_back(ConfigProblem::warning("fsrs.request_retention",
                                                  "request_retention = " + num(retention) +
                                                      " nằm ngoài vùng 0,70–0,97 mà FSRS được đo đạc."));
    }
    // Not finite is out of range too: a NaN or infinite ceiling would reach the scheduler.
    if (!(std::isfinite(fsrs.maximum_interval_days) && fsrs.maximum_interval_days >= 1.0)) {
        problems.push_back(ConfigProblem::error("fsrs.maximum_interval_days",
                                                "maximum_interval_days = " + num(fsrs.maximum_interval_days) +
                                                    ". Phải >= 1."));
    }
    // Weights left out are fine and are not tested. Once the key is present its length must match
    // exactly, so an empty list is an error too and does not mean the defaults.
    if (fsrs.weights && fsrs.weights->size() != 21) {
        problems.push_back(ConfigProblem::error("fsrs.weights", "weights có " +
                                                                    std::to_string(fsrs.weights->size()) +
                                                                    " số, FSRS-5 cần đúng 21.")
                               .with_hint("Bỏ hẳn khoá weights để dùng DEFAULT_WEIGHTS của fsrs-core."));
    }
}

// Covers keys of two tables in one function because the order of the tests is the order of the
// report, and auto_advance_seconds is listed between the review keys. Moving a test changes the
// order of the problems.
void check_review_and_passive(const Review &review, const PassiveDefaults &passive, Problems &problems)
{
    if (review.daily_new_limit < 0 || review.daily_review_limit < 0) {
        problems.push_back(ConfigProblem::error(
            "review.daily_new_limit", "Trần thẻ mỗi ngày không được âm; 0 nghĩa là không giới hạn."));
    }
    // Zero is valid but easily misread: it lifts the limit instead of stopping new cards. It
    // therefore passes the negative test above and still gets a warning here.
    if (review.daily_new_limit == 0) {
        problems.push_back(
            ConfigProblem::warning("review.daily_new_limit",
                                   "daily_new_limit = 0 nghĩa là KHÔNG giới hạn thẻ mới mỗi ngày.")
                .with_hint("Nếu định tắt thẻ mới thì đó là daily_new_limit rất nhỏ, không phải 0."));
    }
    // Both ends are accepted; 0 is a real setting that turns the automatic advance off.
    if (passive.auto_advance_seconds < 0 || passive.auto_advance_seconds > 15) {
        problems.push_back(ConfigProblem::error(
            "passive.auto_advance_seconds", "auto_advance_seconds = " + num(passive.auto_advance_seconds) +
                                                ". Phải trong 0..=15 (0 = tắt tự chuyển)."));
    }
    // A run needs at least one card, unlike early_review_cap below, where zero is allowed and only
    // negative values are rejected.
    if (review.interleave_run < 1) {
        problems.push_back(ConfigProblem::error(
            "review.interleave_run", "interleave_run = " + num(review.interleave_run) + ". Phải >= 1."));
    }
    if (review.early_review_cap < 0) {
        problems.push_back(
            ConfigProblem::error("review.early_review_cap", "early_review_cap không được âm."));
    }
}

// Tests single values first and remembers whether the focus window and the phases are sound,
// because the test that combines them makes sense only on valid numbers.
void check_passive(const PassiveDefaults &p, Problems &problems)
{
    validate::check_enum(problems, "passive.card_position", p.card_position, card_positions);
    validate::check_enum(problems, "passive.new_word_source", p.new_word_source, word_sources);
    if (p.interval_minutes < 1) {
        problems.push_back(ConfigProblem::error(
            "passive.interval_minutes", "interval_minutes = " + num(p.interval_minutes) + ". Phải >= 1."));
    }
    // The end may be 24, so a window can run up to midnight, but the start stops at 23. Since the
    // start must lie before the end, a window across midnight such as 22 to 6 is rejected.
    const bool window_valid = p.focus_start_hour >= 0 && p.focus_start_hour <= 23 && p.focus_end_hour >= 1 &&
                              p.focus_end_hour <= 24 && p.focus_start_hour < p.focus_end_hour;
    if (!window_valid) {
        problems.push_back(ConfigProblem::error(
            "passive.focus_start_hour", "Khung giờ " + num(p.focus_start_hour) + "–" + num(p.focus_end_hour) +
                                            " không hợp lệ: cần 0 <= bắt đầu < kết thúc <= 24."));
    }
    // Cleared by either phase and never set again, so both phases are still reported when both are
    // wrong.
    bool phases_valid = true;
    for (const auto &[name, value] :
         {std::pair<std::string_view, std::int64_t>{"phase1_hours", p.phase1_hours},
          std::pair<std::string_view, std::int64_t>{"phase2_hours", p.phase2_hours}}) {
        if (value < 1 || value > 12) {
            phases_valid = false;
            problems.push_back(
                ConfigProblem::error("passive." + std::string(name),
                                     std::string(name) + " = " + num(value) + ". Phải trong 1..=12.")
                    .with_hint(
                        "Một pha 0 giờ là một pha không tồn tại; quá 12 giờ thì pha còn lại không còn chỗ "
                        "trong bất kỳ khung tập trung nào."));
        }
    }
    // Skipping this after an earlier error avoids a second message built on bad numbers. It also
    // keeps the arithmetic small: with both phases in 1 to 12 the sum is at most 24 and cannot
    // overflow.
    if (window_valid && phases_valid) {
        const std::int64_t sum = p.phase1_hours + p.phase2_hours;
        const std::int64_t length = p.focus_end_hour - p.focus_start_hour;
        // The phases run back to back and have to fit in the window. A window of 8 to 22 is 14
        // hours long, so 6 + 6 fits. A window of 8 to 12 with 3 + 3 needs 6 hours but has 4, and
        // the hint names the 2 hours that fall outside. An exact fit is accepted.
        if (sum > length) {
            const std::string window = num(p.focus_start_hour) + "–" + num(p.focus_end_hour);
            problems.push_back(
                ConfigProblem::error("passive.phase1_hours", "phase1_hours = " + num(p.phase1_hours) +
                                                                 " + phase2_hours = " + num(p.phase2_hours) +
                                                                 " = " + num(sum) +
                                                                 " giờ, nhưng khung tập trung " + window +
                                                                 " chỉ dài " + num(length) + " giờ.")
                    .with_hint("Hai pha chạy liền nhau kể từ focus_start_hour, nên " + num(sum - length) +
                               " giờ cuối của pha 2 rơi ra ngoài khung và không bao giờ chạy. Hạ "
                               "phase1_hours/phase2_hours xuống tổng <= " +
                               num(length) + ", hoặc nới focus_start_hour/focus_end_hour."));
        }
    }
    validate::check_enum(problems, "passive.quiz_distractor_scope", p.quiz_distractor_scope, word_sources);
    validate::check_enum(problems, "passive.combine_grammar_scope", p.combine_grammar_scope, grammar_scopes);
    // One word per cluster is allowed, as are ten; 0 and 11 are errors.
    if (p.cluster_size < 1 || p.cluster_size > 10) {
        problems.push_back(
            ConfigProblem::error("passive.cluster_size",
                                 "cluster_size = " + num(p.cluster_size) + ". Phải trong 1..=10.")
                .with_hint(
                    "Người học xin một lần 5–10 từ, nên dải là 1..=10. Thẻ nổi vẫn là thứ được liếc vài "
                    "giây; quá 10 dòng thì nó thành một màn hình phải ngồi xuống đọc, và người học sẽ tắt "
                    "nó."));
    }
    // Two is the lowest number that still leaves a choice.
    if (p.quiz_options < 2 || p.quiz_options > 6) {
        problems.push_back(
            ConfigProblem::error("passive.quiz_options",
                                 "quiz_options = " + num(p.quiz_options) + ". Phải trong 2..=6.")
                .with_hint(
                    "4 phương án là mặc định: đoán mò trúng 25%, đủ thấp để điểm chấm vào FSRS còn nghĩa, "
                    "mà vẫn đọc hết được trong một cái liếc."));
    }
    // The two switches contradict each other but nothing fails to run, so this is a warning. The
    // reverse, showing kanji without saving them, is a normal setup and is not reported.
    if (p.save_kanji_with_vocab && !p.show_kanji_in_vocab) {
        problems.push_back(
            ConfigProblem::warning("passive.save_kanji_with_vocab",
                                   "save_kanji_with_vocab = true trong khi show_kanji_in_vocab = "
                                   "false: kanji bị đẩy vào SRS mà chưa từng hiện lên thẻ lần nào.")
                .with_hint("Bật show_kanji_in_vocab, hoặc tắt save_kanji_with_vocab."));
    }
}

// Covers only the keys that apply to the whole curriculum; validate hands the levels to
// check_levels afterwards.
void check_curriculum_keys(const Curriculum &c, Problems &problems)
{
    validate::check_enum(problems, "curriculum.ownership", c.ownership, ownerships);
    validate::check_enum(problems, "curriculum.review_scope", c.review_scope, review_scopes);
    validate::check_enum(problems, "curriculum.on_corpus_change", c.on_corpus_change, corpus_changes);
    // Negated like the retention test, so NaN is an error. The value is a fraction: 0.25 lets
    // validate_pools accept a deviation of up to 25%, and 0.0 makes it warn about any deviation at
    // all.
    if (!(c.budget_tolerance >= 0.0 && c.budget_tolerance <= 1.0)) {
        problems.push_back(ConfigProblem::error("curriculum.budget_tolerance",
                                                "budget_tolerance = " + num(c.budget_tolerance) +
                                                    ". Phải trong 0.0..=1.0."));
    }
}

} // namespace

// Runs every group and gathers all problems in one list, so an error in one group does not hide
// those of the next. The order of the calls is the order of the report. The checks that need a
// base folder or pool counts are not called here: validate_paths and validate_pools are separate
// methods for the caller to run.
Problems Config::validate() const
{
    Problems problems;
    check_root(*this, problems);
    check_ui(ui, problems);
    check_fsrs(fsrs, problems);
    check_review_and_passive(review, passive, problems);
    check_passive(passive, problems);
    check_curriculum_keys(curriculum, problems);
    config_detail::check_levels(*this, problems);
    return problems;
}

} // namespace tanviro
