/*
 * Builds the problem records that configuration checks report, and offers two helpers over lists
 * of them: one looks for an error, the other appends one when a text value is outside its allowed
 * set. A record starts without a hint, which can be added in the same expression that creates it.
 */
#include "config/config.h"

#include <algorithm>

namespace tanviro {

ConfigProblem ConfigProblem::error(std::string_view key, std::string_view message)
{
    return ConfigProblem{std::string(key), std::string(message), std::nullopt, std::nullopt, Severity::Error};
}

ConfigProblem ConfigProblem::warning(std::string_view key, std::string_view message)
{
    return ConfigProblem{std::string(key), std::string(message), std::nullopt, std::nullopt,
                         Severity::Warning};
}

// Callable only on a temporary or a moved object; returning by value means the result does not
// refer to that temporary.
ConfigProblem ConfigProblem::with_hint(std::string text) &&
{
    hint = std::move(text);
    return std::move(*this);
}

namespace validate {

// Warnings alone, or an empty list, give false.
bool has_errors(std::span<const ConfigProblem> problems)
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const ConfigProblem &p) { return p.severity == Severity::Error; });
}

void check_enum(Problems &problems, std::string_view key, std::string_view value,
                std::span<const std::string_view> allowed)
{
    // The comparison is exact, so a difference in case alone is already an error.
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) {
        return;
    }
    std::string hint;
    // A suggested word is offered alone; without one the hint lists all the allowed values, as in
    // "a | b | c.".
    if (const auto word = sortkeys::suggest(value, allowed)) {
        hint = "Ý bạn là \"" + std::string(*word) + "\"?";
    } else {
        hint = "Giá trị cho phép: ";
        for (std::size_t i = 0; i < allowed.size(); ++i) {
            hint += (i > 0 ? " | " : "") + std::string(allowed[i]);
        }
        hint += ".";
    }
    problems.push_back(
        ConfigProblem::error(key, std::string(key) + " = \"" + std::string(value) + "\" không hợp lệ.")
            .with_hint(std::move(hint)));
}

} // namespace validate

} // namespace tanviro
