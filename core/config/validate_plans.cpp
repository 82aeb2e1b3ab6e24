// Checks of an item plan's sort-key chain and of its seeding keys.
#include "config/checks.h"

#include <algorithm>

namespace tanviro::validate {

namespace {

using config_detail::num;
using config_detail::Wide;
using config_detail::wide_text;

// Puts the separator before every word but the first, so there is none at the end and an empty
// list gives an empty string.
std::string joined(std::span<const std::string_view> words, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        out += (i > 0 ? std::string(separator) : "") + std::string(words[i]);
    }
    return out;
}

std::string in_quotes(std::string_view word)
{
    return "\"" + std::string(word) + "\"";
}

// The word whose seed gives a seed sort key its data, or nothing for any other key.
std::optional<std::string_view> seed_needed_by(std::string_view key)
{
    // validate_seed holds the same two pairs in the other direction, from seed word to sort key. A
    // new seeded key has to be added in both places, or only one of its two cross-checks will run.
    if (key == "seed_lesson_map") {
        return "lesson_map_file";
    }
    if (key == "seed_corpus_lesson") {
        return "corpus_lesson";
    }
    return std::nullopt;
}

} // namespace

// Checks one sort chain element by element, then its last key as a whole. Problems of one element
// carry its index, as in curriculum.N5.vocab.order[2], while those of the whole chain carry the
// bare field. Nothing after the empty test returns early, so a single run lists every finding.
void validate_order(Problems &problems, std::string_view level, ItemKind kind, std::string_view field,
                    std::span<const std::string> chain)
{
    const std::string chain_key = "curriculum." + std::string(level) + "." + std::string(field);
    const std::string kind_name(kind.display_name());
    // Has to come first: the final check calls chain.back(), which is undefined on an empty span.
    if (chain.empty()) {
        problems.push_back(ConfigProblem::error(chain_key, "Danh sách sắp xếp cho " + kind_name + " rỗng."));
        return;
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const std::string &key = chain[i];
        const std::string element_key = chain_key + "[" + std::to_string(i) + "]";
        if (!kind.is_known(key)) {
            std::string hint;
            // A close match gives a short question as the hint; only when there is none does the
            // hint list every valid key of the kind.
            if (const auto word = sortkeys::suggest(key, kind.sort_keys())) {
                hint = "Ý bạn là " + in_quotes(*word) + "?";
            } else {
                hint = "Khoá hợp lệ cho " + kind_name + ": " + joined(kind.sort_keys(), ", ") + ".";
            }
            problems.push_back(ConfigProblem::error(element_key, element_key + " = " + in_quotes(key) +
                                                                     " — không có khoá sắp xếp tên này cho " +
                                                                     kind_name + ".")
                                   .with_hint(std::move(hint)));
        }
        // Searches only the elements before i, so the first occurrence is not flagged. In a chain
        // a, b, a the search at index 2 finds the a at index 0 and warns there. A repeat is
        // harmless but useless, since rows that reach it have already tied on that key.
        if (std::find(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(i), key) !=
            chain.begin() + static_cast<std::ptrdiff_t>(i)) {
            problems.push_back(ConfigProblem::warning(
                element_key, in_quotes(key) + " lặp lại; lần thứ hai không phá được thế hoà nào."));
        }
        // A total key leaves no ties, so anything behind it is dead weight. The i + 1 test leaves
        // out the last position, which is where a total key belongs.
        if (kind.is_total(key) && i + 1 < chain.size()) {
            problems.push_back(ConfigProblem::warning(
                element_key,
                in_quotes(key) + " là khoá toàn phần nên mọi khoá đứng sau nó không bao giờ được dùng tới."));
        }
    }
    // Only the last key counts here. A chain with its total key in the middle and a partial key at
    // the end gets both the warning above and this error.
    if (!kind.is_total(chain.back())) {
        problems.push_back(
            ConfigProblem::error(chain_key, "Chuỗi sắp xếp kết thúc bằng " + in_quotes(chain.back()) +
                                                ", không phải khoá toàn phần.")
                .with_hint(
                    "Thêm " + in_quotes(kind.total_key()) +
                    " vào cuối: thiếu khoá toàn phần thì hai dòng hoà nhau sẽ được xếp theo thứ tự dòng của "
                    "SQLite, và dựng lại corpus có thể đổi bài của chúng."));
    }
}

// Checks that a plan's seed word, seed file, order, range and offset agree with each other. It
// works on the values alone and does not open the seed file; validate_paths tests whether that
// file exists.
void validate_seed(Problems &problems, std::string_view level, ItemKind kind, std::string_view plan,
                   std::string_view seed, bool has_seed_file, const std::optional<SeedRange> &seed_range,
                   std::int64_t seed_offset, std::span<const std::string> order, std::int64_t lesson_count)
{
    const std::string prefix = "curriculum." + std::string(level) + "." + std::string(plan) + ".";
    const auto words = kind.seed_words();
    // An unknown word ends the check, because all the tests below depend on which seed it is and
    // would only add misleading follow-up problems.
    if (std::find(words.begin(), words.end(), seed) == words.end()) {
        std::string hint;
        if (const auto word = sortkeys::suggest(seed, words)) {
            hint = "Ý bạn là " + in_quotes(*word) + "?";
        } else {
            hint = "Giá trị cho phép cho " + std::string(kind.display_name()) + ": " + joined(words, " | ") +
                   ".";
        }
        problems.push_back(
            ConfigProblem::error(prefix + "seed", "seed = " + in_quotes(seed) + " không hợp lệ.")
                .with_hint(std::move(hint)));
        return;
    }

    // The file and the word "lesson_map_file" belong together. The word without the file is an
    // error, as the seed has no source; a file beside another word is only a warning, as it is
    // merely ignored.
    if (seed == "lesson_map_file" && !has_seed_file) {
        problems.push_back(
            ConfigProblem::error(prefix + "seed_file", "seed = \"lesson_map_file\" nhưng không có seed_file.")
                .with_hint("Trỏ tới {corpus_root}/data/interim/minna_vocab_lessons.tsv."));
    } else if (seed != "lesson_map_file" && has_seed_file) {
        problems.push_back(
            ConfigProblem::warning(prefix + "seed_file", "Có seed_file nhưng seed = " + in_quotes(seed) +
                                                             " nên tệp không được đọc."));
    }

    // The reverse of seed_needed_by. Seeds other than these two need no key in the order, so the
    // next test is skipped for them.
    const std::string_view seed_key = seed == "lesson_map_file" ? "seed_lesson_map"
                                      : seed == "corpus_lesson" ? "seed_corpus_lesson"
                                                                : "";
    // A seed whose key is not in the order would supply lesson numbers that the sorting never
    // looks at, so this is an error. The loop below covers the opposite case, a key without its
    // seed.
    if (!seed_key.empty() && std::find(order.begin(), order.end(), seed_key) == order.end()) {
        problems.push_back(ConfigProblem::error(prefix + "seed", "seed = " + in_quotes(seed) +
                                                                     " nhưng order không có khoá " +
                                                                     in_quotes(seed_key) + ".")
                               .with_hint("Đặt " + in_quotes(seed_key) +
                                          " ở đầu order, nếu không số bài thật của sách bị bỏ qua im lặng."));
    }

    // Reports each seeded key whose seed is not the chosen one. With seed = "corpus_lesson", a
    // seed_lesson_map at index 0 is reported as order[0], because it would have no data to sort
    // by.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto need = seed_needed_by(order[i]);
        if (need && seed != *need) {
            problems.push_back(
                ConfigProblem::error(prefix + "order[" + std::to_string(i) + "]",
                                     "Khoá " + in_quotes(order[i]) + " chỉ có dữ liệu khi seed = " +
                                         in_quotes(*need) + ", đang là " + in_quotes(seed) + ".")
                    .with_hint("Đặt seed = " + in_quotes(*need) + " hoặc bỏ khoá này khỏi order."));
        }
    }

    if (seed_range) {
        const auto [min, max] = *seed_range;
        // A malformed range is reported alone. The offset is tested only on a valid range, where
        // shifting both ends is enough to know where all the numbers between them land.
        if (min < 1 || max < min) {
            problems.push_back(
                ConfigProblem::error(prefix + "seed_range", "seed_range = [" + num(min) + ", " + num(max) +
                                                                "] không hợp lệ: cần 1 <= min <= max."));
        } else {
            // Exact sums: near the 64-bit limits a wrapped sum would give the wrong verdict.
            const Wide first = Wide{min} + seed_offset;
            const Wide last = Wide{max} + seed_offset;
            // Both shifted ends must be lessons of this course. With 25 lessons, the range 26 to
            // 50 and offset -25 give 1 to 25 and pass; with offset 0 they give 26 to 50 and fail.
            // The problem is filed under seed_offset, the value the hint suggests changing.
            if (first < 1 || last > lesson_count) {
                problems.push_back(
                    ConfigProblem::error(prefix + "seed_offset",
                                         "seed_range [" + num(min) + ", " + num(max) + "] cộng seed_offset " +
                                             num(seed_offset) + " cho bài " + wide_text(first) + ".." +
                                             wide_text(last) + ", nằm ngoài 1..=" + num(lesson_count) + ".")
                        .with_hint("Sách Minna II bài 26–50 vào khoá N4 25 bài cần seed_offset = -25."));
            }
        }
    } else if (seed != "none") {
        // Seeding without a range is allowed, but then no limit on the accepted numbers is
        // configured, hence a warning. Seed "none" takes no numbers and needs no range.
        problems.push_back(
            ConfigProblem::warning(prefix + "seed_range", "Có gieo số bài nhưng không giới hạn khoảng nhận.")
                .with_hint(
                    "Kho có từ thuộc pool N5 mang số bài Minna II và ngược lại; không có seed_range thì "
                    "chúng nhận số bài nằm ngoài khoá."));
    }

    // Only a nonzero offset is reported, so a plan without seeding that spells out seed_offset = 0
    // stays quiet.
    if (seed == "none" && seed_offset != 0) {
        problems.push_back(ConfigProblem::warning(prefix + "seed_offset",
                                                  "seed = \"none\" nên seed_offset không có tác dụng."));
    }
}

} // namespace tanviro::validate
