// A table of checks: a change to the built-in configuration (which has no problem) and the
// problems it must give, in order.
#pragma once

#include "config/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tanviro::testing {

struct Expected
{
    std::string key;
    Severity severity;
    std::string message;
    // Compared even when a row leaves it out: the problem must then have no hint.
    std::optional<std::string> hint = std::nullopt;
};

inline constexpr Severity E = Severity::Error;
inline constexpr Severity W = Severity::Warning;

inline void expect_problems(const Problems &actual, const std::vector<Expected> &expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    // The size check above does not stop the test, so the loop stays within the shorter list.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        SCOPED_TRACE("problem " + std::to_string(i));
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].severity, expected[i].severity);
        EXPECT_EQ(actual[i].message, expected[i].message);
        EXPECT_EQ(actual[i].hint, expected[i].hint);
        // `validate()` sees no file text; line numbers come later, from `annotate_lines`.
        EXPECT_FALSE(actual[i].line.has_value());
    }
    // Surplus problems are printed by name; missing ones show only as a size mismatch.
    for (std::size_t i = expected.size(); i < actual.size(); ++i) {
        ADD_FAILURE() << "extra problem: " << actual[i].key << ": " << actual[i].message;
    }
}

struct CheckCase
{
    const char *name;
    std::function<void(Config &)> change;
    std::vector<Expected> expected;
};

inline void run_check_cases(const std::vector<CheckCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each row, so changes cannot leak into the next one or the shared built-in
        // object.
        Config config = Config::built_in();
        c.change(config);
        expect_problems(config.validate(), c.expected);
    }
}

} // namespace tanviro::testing
