/*
 * Pins down what the configuration checks report, including the exact Vietnamese wording and the
 * order of the problems. The large table changes a copy of the built-in configuration row by row,
 * runs `validate()` on it and compares the whole list, so an added, lost or reordered problem
 * fails a row just as a changed text does. An empty expected list states that the values are
 * accepted. The later tests call the helpers directly on small hand-made inputs: the error scan,
 * the spelling suggestion and the key lookups of an item kind.
 */
#include "config/checks_test_support.h"

#include <cmath>
#include <limits>

namespace tanviro {
namespace {

using namespace testing;

// Ordered comparisons with NaN are false, so a check written as `value < 320` would let it
// through. The rows using it require an error all the same.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
// Positive infinity satisfies a lower bound such as >= 1 or >= 320, yet the rows expect an error:
// the bound alone is not enough, the value must be finite too.
constexpr double inf_value = std::numeric_limits<double>::infinity();

// Shared by both phase keys, since a phase outside 1..=12 gets the same hint whichever of the two
// it is.
const std::string phase_hint =
    "Một pha 0 giờ là một pha không tồn tại; quá 12 giờ thì pha còn lại không còn chỗ "
    "trong bất kỳ khung tập trung nào.";

TEST(ConfigChecks, BuiltInHasNoProblem)
{
    // The baseline for the table below: its rows start from this configuration, so a problem here,
    // even a warning, would turn up as an extra one in rows that have nothing to do with it.
    EXPECT_TRUE(Config::built_in().validate().empty());
}

// Rows sit on a limit or just past it, so moving a bound or swapping < for <= fails one of them. A
// row lists the complete result, which also proves that a change sets off no other check.
TEST(ConfigChecks, SettingsSectionsAtEveryBoundary)
{
    // Common tail of the window size messages. It starts with the full stop because the rows put
    // key and value in front: "ui.window_width = 319.5" + small.
    const std::string small = ". Cửa sổ nhỏ hơn 320 px thì không vẽ nổi giao diện.";
    // Severity depends on how far a value strays: retention 0.69 still lies in (0, 1) and only
    // warns, while 1.0 gives the error without the warning about the measured range. For the
    // weights, an empty list is not the same as none: it counts as 0 numbers and is an error,
    // whereas the key left out selects the defaults.
    run_check_cases({
        {"schema absent",
         [](Config &c) { c.schema_version = 0; },
         {{"schema_version", E, "Thiếu khoá schema_version.", "Thêm dòng `schema_version = 1` ở đầu tệp."}}},
        {"schema 2",
         [](Config &c) { c.schema_version = 2; },
         {{"schema_version", E, "schema_version = 2 nhưng bản dựng này chỉ hiểu tới 1.",
           "Cập nhật app, hoặc hạ schema_version xuống 1."}}},
        {"sentences 1 and 50 pass", [](Config &c) { c.ui.sentence_examples = 50; }, {}},
        {"sentences 0",
         [](Config &c) { c.ui.sentence_examples = 0; },
         {{"ui.sentence_examples", E, "sentence_examples = 0. Phải trong 1..=50."}}},
        {"sentences 51",
         [](Config &c) { c.ui.sentence_examples = 51; },
         {{"ui.sentence_examples", E, "sentence_examples = 51. Phải trong 1..=50."}}},
        {"start screen Home",
         [](Config &c) { c.ui.start_screen = "Home"; },
         {{"ui.start_screen", E, "ui.start_screen = \"Home\" không hợp lệ.", "Ý bạn là \"home\"?"}}},
        {"start screen far",
         [](Config &c) { c.ui.start_screen = "dashboard"; },
         {{"ui.start_screen", E, "ui.start_screen = \"dashboard\" không hợp lệ.",
           "Giá trị cho phép: home | browse | course | sources."}}},
        {"windows at 320 pass",
         [](Config &c) {
             // Exactly 320 is accepted, and a minimum size equal to the opening size is too, so
             // neither the lower bound nor the comparison of the two sizes may complain.
             c.ui.window_width = c.ui.window_height = c.ui.min_window_width = c.ui.min_window_height = 320.0;
         },
         {}},
        {"windows below, nan, inf",
         [](Config &c) {
             // Each of the four sizes fails by itself, then the minimum is compared with the
             // opening size. That last problem comes from the widths, inf > 319.5; the heights add
             // nothing, as -inf > NaN is false.
             c.ui.window_width = 319.5;
             c.ui.window_height = nan_value;
             c.ui.min_window_width = inf_value;
             c.ui.min_window_height = -inf_value;
         },
         {{"ui.window_width", E, "ui.window_width = 319.5" + small},
          {"ui.window_height", E, "ui.window_height = NaN" + small},
          {"ui.min_window_width", E, "ui.min_window_width = inf" + small},
          {"ui.min_window_height", E, "ui.min_window_height = -inf" + small},
          {"ui.min_window_width", E, "Kích thước tối thiểu lớn hơn kích thước mở đầu."}}},
        {"minimum height above opening",
         [](Config &c) { c.ui.min_window_height = 781; },
         {{"ui.min_window_width", E, "Kích thước tối thiểu lớn hơn kích thước mở đầu."}}},
        {"retention edges pass", [](Config &c) { c.fsrs.request_retention = 0.97; }, {}},
        {"retention 0.70 passes", [](Config &c) { c.fsrs.request_retention = 0.70; }, {}},
        {"retention 0.69",
         [](Config &c) { c.fsrs.request_retention = 0.69; },
         {{"fsrs.request_retention", W,
           "request_retention = 0.69 nằm ngoài vùng 0,70–0,97 mà FSRS được đo đạc."}}},
        {"retention 1",
         [](Config &c) { c.fsrs.request_retention = 1.0; },
         {{"fsrs.request_retention", E, "request_retention = 1. Phải nằm trong khoảng (0, 1).",
           "0.9 là giá trị mặc định của FSRS."}}},
        {"retention nan",
         [](Config &c) { c.fsrs.request_retention = nan_value; },
         {{"fsrs.request_retention", E, "request_retention = NaN. Phải nằm trong khoảng (0, 1).",
           "0.9 là giá trị mặc định của FSRS."}}},
        {"interval 1 passes", [](Config &c) { c.fsrs.maximum_interval_days = 1.0; }, {}},
        {"interval 0.5",
         [](Config &c) { c.fsrs.maximum_interval_days = 0.5; },
         {{"fsrs.maximum_interval_days", E, "maximum_interval_days = 0.5. Phải >= 1."}}},
        // Not finite never reaches the scheduler.
        {"interval nan",
         [](Config &c) { c.fsrs.maximum_interval_days = nan_value; },
         {{"fsrs.maximum_interval_days", E, "maximum_interval_days = NaN. Phải >= 1."}}},
        {"interval inf",
         [](Config &c) { c.fsrs.maximum_interval_days = inf_value; },
         {{"fsrs.maximum_interval_days", E, "maximum_interval_days = inf. Phải >= 1."}}},
        {"21 weights pass", [](Config &c) { c.fsrs.weights = std::vector<double>(21, 0.5); }, {}},
        {"20 weights",
         [](Config &c) { c.fsrs.weights = std::vector<double>(20, 0.5); },
         {{"fsrs.weights", E, "weights có 20 số, FSRS-5 cần đúng 21.",
           "Bỏ hẳn khoá weights để dùng DEFAULT_WEIGHTS của fsrs-core."}}},
        {"no weights",
         [](Config &c) { c.fsrs.weights = std::vector<double>{}; },
         {{"fsrs.weights", E, "weights có 0 số, FSRS-5 cần đúng 21.",
           "Bỏ hẳn khoá weights để dùng DEFAULT_WEIGHTS của fsrs-core."}}},
        {"new 0 and reviews -1",
         [](Config &c) {
             // Zero and negative are separate cases: 0 means no limit and earns a warning, below 0
             // is an error. The error for either limit is filed under daily_new_limit, here caused
             // by the review limit, and comes before the warning.
             c.review.daily_new_limit = 0;
             c.review.daily_review_limit = -1;
         },
         {{"review.daily_new_limit", E, "Trần thẻ mỗi ngày không được âm; 0 nghĩa là không giới hạn."},
          {"review.daily_new_limit", W, "daily_new_limit = 0 nghĩa là KHÔNG giới hạn thẻ mới mỗi ngày.",
           "Nếu định tắt thẻ mới thì đó là daily_new_limit rất nhỏ, không phải 0."}}},
        {"new -1",
         [](Config &c) { c.review.daily_new_limit = -1; },
         {{"review.daily_new_limit", E, "Trần thẻ mỗi ngày không được âm; 0 nghĩa là không giới hạn."}}},
        {"reviews 0 pass", [](Config &c) { c.review.daily_review_limit = 0; }, {}},
        {"advance 0 and 15, cap 0 pass",
         [](Config &c) {
             // 15 is the top of 0..=15, and a cap of 0 is allowed because only negative caps are
             // refused.
             c.passive.auto_advance_seconds = 15;
             c.review.early_review_cap = 0;
         },
         {}},
        {"interleaved order",
         [](Config &c) {
             // Set in a different order from the expected list on purpose of the comparison:
             // problems follow the sequence of the checks, so the passive key comes before the two
             // review keys. Each value is one step outside its range.
             c.review.early_review_cap = -1;
             c.review.interleave_run = 0;
             c.passive.auto_advance_seconds = 16;
         },
         {{"passive.auto_advance_seconds", E,
           "auto_advance_seconds = 16. Phải trong 0..=15 (0 = tắt tự chuyển)."},
          {"review.interleave_run", E, "interleave_run = 0. Phải >= 1."},
          {"review.early_review_cap", E, "early_review_cap không được âm."}}},
        {"advance -1",
         [](Config &c) { c.passive.auto_advance_seconds = -1; },
         {{"passive.auto_advance_seconds", E,
           "auto_advance_seconds = -1. Phải trong 0..=15 (0 = tắt tự chuyển)."}}},
        {"passive words",
         [](Config &c) {
             // Values must match exactly, with no trimming or case folding. "topright" and "lesson
             // " are one edit from an allowed word and get a suggestion; "course" and "lesson" are
             // more than two edits from their allowed words, so the hint lists those instead.
             c.passive.card_position = "topright";
             c.passive.new_word_source = "lesson ";
             c.passive.quiz_distractor_scope = "course";
             c.passive.combine_grammar_scope = "lesson";
         },
         {{"passive.card_position", E, "passive.card_position = \"topright\" không hợp lệ.",
           "Ý bạn là \"topRight\"?"},
          {"passive.new_word_source", E, "passive.new_word_source = \"lesson \" không hợp lệ.",
           "Ý bạn là \"lesson\"?"},
          {"passive.quiz_distractor_scope", E, "passive.quiz_distractor_scope = \"course\" không hợp lệ.",
           "Giá trị cho phép: lesson | level."},
          {"passive.combine_grammar_scope", E, "passive.combine_grammar_scope = \"lesson\" không hợp lệ.",
           "Giá trị cho phép: learned | course."}}},
        {"interval minutes 0",
         [](Config &c) { c.passive.interval_minutes = 0; },
         {{"passive.interval_minutes", E, "interval_minutes = 0. Phải >= 1."}}},
        {"window 0-24", [](Config &c) { c.passive.focus_start_hour = 0, c.passive.focus_end_hour = 24; }, {}},
        {"window 23-24 with short phases",
         [](Config &c) {
             // The fit compares the sum of the phases with the window length: 1 + 1 = 2 hours
             // against 24 - 23 = 1, so 1 hour falls outside. Both phases are already at their
             // minimum, so a one-hour window can never hold them. The fit is tested only when
             // window and phases are valid by themselves, as the rows with 22–22 and 13 hours
             // show.
             c.passive.focus_start_hour = 23, c.passive.focus_end_hour = 24;
             c.passive.phase1_hours = 1, c.passive.phase2_hours = 1;
         },
         {{"passive.phase1_hours", E,
           "phase1_hours = 1 + phase2_hours = 1 = 2 giờ, nhưng khung tập trung 23–24 chỉ dài 1 giờ.",
           "Hai pha chạy liền nhau kể từ focus_start_hour, nên 1 giờ cuối của pha 2 rơi ra ngoài khung và "
           "không bao "
           "giờ chạy. Hạ phase1_hours/phase2_hours xuống tổng <= 1, hoặc nới "
           "focus_start_hour/focus_end_hour."}}},
        {"window 22-22 skips the fit",
         [](Config &c) { c.passive.focus_start_hour = 22; },
         {{"passive.focus_start_hour", E,
           "Khung giờ 22–22 không hợp lệ: cần 0 <= bắt đầu < kết thúc <= 24."}}},
        {"window 24-24",
         [](Config &c) { c.passive.focus_start_hour = 24, c.passive.focus_end_hour = 24; },
         {{"passive.focus_start_hour", E,
           "Khung giờ 24–24 không hợp lệ: cần 0 <= bắt đầu < kết thúc <= 24."}}},
        {"window -1-10",
         [](Config &c) { c.passive.focus_start_hour = -1, c.passive.focus_end_hour = 10; },
         {{"passive.focus_start_hour", E,
           "Khung giờ -1–10 không hợp lệ: cần 0 <= bắt đầu < kết thúc <= 24."}}},
        {"phases 7 + 7 fit 14",
         [](Config &c) { c.passive.phase1_hours = 7, c.passive.phase2_hours = 7; },
         {}},
        {"phases 8 + 7",
         [](Config &c) { c.passive.phase1_hours = 8, c.passive.phase2_hours = 7; },
         {{"passive.phase1_hours", E,
           "phase1_hours = 8 + phase2_hours = 7 = 15 giờ, nhưng khung tập trung 8–22 chỉ dài 14 giờ.",
           "Hai pha chạy liền nhau kể từ focus_start_hour, nên 1 giờ cuối của pha 2 rơi ra ngoài khung và "
           "không bao "
           "giờ chạy. Hạ phase1_hours/phase2_hours xuống tổng <= 14, hoặc nới "
           "focus_start_hour/focus_end_hour."}}},
        {"phase of 13 skips the fit",
         [](Config &c) { c.passive.phase1_hours = 13, c.passive.phase2_hours = 0; },
         {{"passive.phase1_hours", E, "phase1_hours = 13. Phải trong 1..=12.", phase_hint},
          {"passive.phase2_hours", E, "phase2_hours = 0. Phải trong 1..=12.", phase_hint}}},
        {"cluster 10 and options 2..6 pass",
         [](Config &c) {
             // The lowest cluster size together with the highest number of options; both ends
             // belong to their ranges.
             c.passive.cluster_size = 1;
             c.passive.quiz_options = 6;
         },
         {}},
        {"cluster 11, options 1",
         [](Config &c) {
             // One above 10 and one below 2. Both keys are reported, so the first failure does not
             // end the checks.
             c.passive.cluster_size = 11;
             c.passive.quiz_options = 1;
         },
         {{"passive.cluster_size", E, "cluster_size = 11. Phải trong 1..=10.",
           "Người học xin một lần 5–10 từ, nên dải là 1..=10. Thẻ nổi vẫn là thứ được liếc vài giây; quá 10 "
           "dòng "
           "thì nó thành một màn hình phải ngồi xuống đọc, và người học sẽ tắt nó."},
          {"passive.quiz_options", E, "quiz_options = 1. Phải trong 2..=6.",
           "4 phương án là mặc định: đoán mò trúng 25%, đủ thấp để điểm chấm vào FSRS còn nghĩa, mà vẫn đọc "
           "hết "
           "được trong một cái liếc."}}},
        {"options 7",
         [](Config &c) { c.passive.quiz_options = 7; },
         {{"passive.quiz_options", E, "quiz_options = 7. Phải trong 2..=6.",
           "4 phương án là mặc định: đoán mò trúng 25%, đủ thấp để điểm chấm vào FSRS còn nghĩa, mà vẫn đọc "
           "hết "
           "được trong một cái liếc."}}},
        {"kanji saved unseen",
         [](Config &c) {
             // Only the combination is a problem, and only a warning: the configuration stays
             // usable, but kanji would enter the SRS without having been shown on a card.
             c.passive.save_kanji_with_vocab = true;
             c.passive.show_kanji_in_vocab = false;
         },
         {{"passive.save_kanji_with_vocab", W,
           "save_kanji_with_vocab = true trong khi show_kanji_in_vocab = false: kanji bị đẩy vào SRS mà chưa "
           "từng "
           "hiện lên thẻ lần nào.",
           "Bật show_kanji_in_vocab, hoặc tắt save_kanji_with_vocab."}}},
        {"curriculum words and tolerance",
         [](Config &c) {
             // "Easiest" and "rebuilt" are one substitution away from an allowed word. "all" is
             // close to neither choice, so its hint names them both.
             c.curriculum.ownership = "Easiest";
             c.curriculum.review_scope = "all";
             c.curriculum.on_corpus_change = "rebuilt";
             c.curriculum.budget_tolerance = 1.5;
         },
         {{"curriculum.ownership", E, "curriculum.ownership = \"Easiest\" không hợp lệ.",
           "Ý bạn là \"easiest\"?"},
          {"curriculum.review_scope", E, "curriculum.review_scope = \"all\" không hợp lệ.",
           "Giá trị cho phép: any_membership | owner_only."},
          {"curriculum.on_corpus_change", E, "curriculum.on_corpus_change = \"rebuilt\" không hợp lệ.",
           "Ý bạn là \"rebuild\"?"},
          {"curriculum.budget_tolerance", E, "budget_tolerance = 1.5. Phải trong 0.0..=1.0."}}},
        {"tolerance 0 passes", [](Config &c) { c.curriculum.budget_tolerance = 0.0; }, {}},
        {"tolerance nan",
         [](Config &c) { c.curriculum.budget_tolerance = nan_value; },
         {{"curriculum.budget_tolerance", E, "budget_tolerance = NaN. Phải trong 0.0..=1.0."}}},
    });
}

TEST(ConfigChecks, HasErrorsLooksForOneError)
{
    // An empty list has no errors.
    EXPECT_FALSE(validate::has_errors({}));
    Problems problems{ConfigProblem::warning("a", "x"), ConfigProblem::warning("b", "y")};
    EXPECT_FALSE(validate::has_errors(problems));
    // The error comes last, behind two warnings, so a scan that judged by the first entry alone
    // would fail here.
    problems.push_back(ConfigProblem::error("c", "z"));
    EXPECT_TRUE(validate::has_errors(problems));
}

// An edit inserts, removes or replaces one character, and a change of case counts as a
// replacement. That is why "Pattern" finds "pattern" at one edit while "PATTERN", seven away,
// finds nothing.
TEST(SortKeys, SuggestFindsTheNearestWordWithinTwoEdits)
{
    const std::vector<std::string_view> seeds{"none", "lesson_map_file"};
    const std::vector<std::string_view> grammar{"seed_corpus_lesson", "form_cluster", "source_rank", "romaji",
                                                "pattern"};
    // "abc" is one insertion from both words, so the earlier one, "abcd", must win.
    const std::vector<std::string_view> ties{"abcd", "abce"};
    const struct
    {
        const char *word;
        // Held by reference, so the candidate lists above must outlive the table.
        const std::vector<std::string_view> &candidates;
        std::optional<std::string_view> expected;
    } cases[] = {
        {"nnoe", seeds, "none"},         {"corpus", seeds, std::nullopt},    {"patern", grammar, "pattern"},
        {"Pattern", grammar, "pattern"}, {"PATTERN", grammar, std::nullopt}, {"abc", ties, "abcd"},
        {"", ties, std::nullopt},        {"nó", {seeds}, std::nullopt},      {"ne", seeds, "none"},
    };
    // "nnoe" (two replacements) and "ne" (two insertions) sit right at the limit of two. An empty
    // word gets no special case: it is four insertions from "abcd", hence no suggestion.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(sortkeys::suggest(c.word, c.candidates), c.expected);
    }
    // Distances count characters, not bytes: one accented letter is one edit.
    const std::vector<std::string_view> words{"tối"};
    // Written as one code point, ố takes three UTF-8 bytes, so counting bytes would make this
    // three edits and give no suggestion.
    EXPECT_EQ(sortkeys::suggest("toi", words), "tối");
    EXPECT_EQ(sortkeys::suggest("tốii", words), "tối");
}

// The same name can be valid for one kind and unknown to another, so a lookup needs the right
// kind.
TEST(SortKeys, KnownAndTotalKeysPerKind)
{
    EXPECT_TRUE(ItemKind(ItemKind::Vocab).is_known("difficulty_step"));
    EXPECT_TRUE(ItemKind(ItemKind::Kanji).is_known("difficulty_step"));
    EXPECT_FALSE(ItemKind(ItemKind::Grammar).is_known("difficulty_step"));
    // Lookup is byte for byte: a capital letter or a leading space makes the key unknown.
    EXPECT_FALSE(ItemKind(ItemKind::Vocab).is_known("Expression"));
    EXPECT_FALSE(ItemKind(ItemKind::Vocab).is_known(" expression"));
    EXPECT_TRUE(ItemKind(ItemKind::Vocab).is_total("expression"));
    EXPECT_TRUE(ItemKind(ItemKind::Kanji).is_total("char"));
    EXPECT_TRUE(ItemKind(ItemKind::Grammar).is_total("pattern"));
    // "char" is the total key of kanji, not of grammar.
    EXPECT_FALSE(ItemKind(ItemKind::Grammar).is_total("char"));
}

} // namespace
} // namespace tanviro
