/*
 * Sends one text through the reader and, when it reads, on through validation, line annotation,
 * the report, the stamp and pools of each level, and the writer, stopping at the first broken
 * rule.
 */
#include "config/config_fuzz_check.h"

#include "config/config.h"

#include <algorithm>

namespace tanviro::testing {

std::string check_any_text(std::string_view text)
{
    auto result = Config::read(text);
    if (const auto *error = std::get_if<ReadError>(&result)) {
        if (error->text != text) {
            return "the error does not hold the text";
        }
        if (error->message.empty()) {
            return "an empty message";
        }
        // Both ends may equal the text's size, since an error can sit at the very end: 5 to 5
        // passes in a text of 5 bytes.
        if (error->range && (error->range->start > text.size() || error->range->end > text.size() ||
                             error->range->end < error->range->start)) {
            return "a range outside the text";
        }
        if (error->range) {
            const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
            if (*error->line() < 1 || *error->line() > lines) {
                return "a line outside the text";
            }
        }
        const std::string rendered = error->render();
        if (rendered.empty() || rendered.back() != '\n') {
            return "a rendering without its final line feed";
        }
        return {};
    }
    const Config &config = std::get<Config>(result);
    Problems problems = config.validate();
    validate::annotate_lines(problems, text);
    (void)Config::report_vi(problems);
    for (const auto &[name, level] : config.curriculum.levels) {
        if (config.level_config_hash(name).size() != 16) {
            return "a stamp that is not 16 digits";
        }
        (void)config.validate_pools(name, {1, 2, 3});
    }
    // The second reading is compared with this output, not with the given text, so differences in
    // layout between the two do not count.
    const std::string written = config.to_toml();
    auto again = Config::read(written);
    if (const auto *error = std::get_if<ReadError>(&again)) {
        return "the written text does not read back:\n" + error->render() + written;
    }
    // Compared as text: NaN is never equal to itself.
    if (std::get<Config>(again).to_toml() != written) {
        return "the written text reads back as another configuration";
    }
    return {};
}

} // namespace tanviro::testing
