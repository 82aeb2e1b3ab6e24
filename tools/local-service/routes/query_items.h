#pragma once

// Reading the query items of the content routes.

#include "http/http_exchange.h"

#include <vector>

namespace tanviro::service {

inline constexpr qint64 defaultLimit = 50;
inline constexpr qint64 maxLimit = 1000;

// A whole number from the query; `fallback` when absent. Throws HttpFailure
// 400 when it is not a number.
qint64 numberItem(const HttpRequest &request, const char *name, qint64 fallback);

// "limit", clamped to 0 .. maxLimit; defaultLimit when absent.
qint64 limitOf(const HttpRequest &request);

// "user_id", which the account routes require. Throws HttpFailure 400 when
// it is absent.
QString userQuery(const HttpRequest &request);

// A JSON array answer.
HttpAnswer listAnswer(const std::vector<nlohmann::json> &items);

} // namespace tanviro::service
