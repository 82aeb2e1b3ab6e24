/*
 * Catches whatever the awaited call throws, so callers test an optional instead of handling
 * exceptions.
 */
#include "settings/failure_text.h"

#include "settings/settings_rules.h"

namespace tanviro {

QCoro::Task<std::optional<QString>> failureText(QCoro::Task<void> call)
{
    try {
        co_await call;
    } catch (...) {
        co_return errorMessage(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace tanviro
