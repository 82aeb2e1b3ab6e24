// Early return on failure for Result values inside the data layer. Internal.
#pragma once

#include <utility>

// Declares `target` from the value of a Result expression, or returns its error.
#define TANVIRO_TRY(target, expression)                                                                      \
    auto target##_result = (expression);                                                                     \
    if (!target##_result) {                                                                                  \
        return target##_result.error();                                                                      \
    }                                                                                                        \
    auto target = std::move(*target##_result)

// Runs a Result<void> expression and returns its error, if any.
#define TANVIRO_TRY_VOID(expression)                                                                         \
    do {                                                                                                     \
        if (auto tanviro_done = (expression); !tanviro_done) {                                               \
            return tanviro_done.error();                                                                     \
        }                                                                                                    \
    } while (false)
