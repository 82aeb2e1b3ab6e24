#pragma once

// The reference screens' requests: a failure of any kind (transport, status,
// decoding) is logged and comes back as none; the screens show it as an
// empty reply.

#include <QCoro/QCoroTask>

#include <optional>

namespace tanviro::dictionary {

// Logs the exception being handled; call only from a catch handler.
void logRequestFailure(const char *what);

template <typename T> QCoro::Task<std::optional<T>> settled(QCoro::Task<T> request, const char *what)
{
    try {
        co_return co_await request;
    } catch (...) {
        logRequestFailure(what);
    }
    co_return std::nullopt;
}

} // namespace tanviro::dictionary
