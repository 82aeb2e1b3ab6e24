#pragma once

#include "api/api_error.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <type_traits>

namespace tanviro::testing {

// The result of one awaited client call in a test: the value, or the
// APIError it threw. QCoro::waitFor does not carry exceptions out of a task,
// so tests wait for outcome(...) instead, which catches inside the coroutine.
template <typename T> struct Outcome
{
    std::optional<T> value;
    std::optional<APIError> error;
};

template <> struct Outcome<void>
{
    bool done = false;
    std::optional<APIError> error;
};

template <typename T> QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> task)
{
    Outcome<T> result;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            result.done = true;
        } else {
            T value = co_await task;
            result.value = std::move(value);
        }
    } catch (const APIError &error) {
        result.error = error;
    }
    co_return result;
}

// Runs the call to its end in a nested event loop.
template <typename T> Outcome<T> outcome(QCoro::Task<T> task)
{
    QCoro::Task<Outcome<T>> wrapped = outcomeOf(std::move(task));
    return QCoro::waitFor(wrapped);
}

} // namespace tanviro::testing
