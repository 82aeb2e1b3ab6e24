// Helpers for the tests that call the exported functions.
#pragma once

#include "tanviro/tanviro.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tanviro::testing {

// Takes an answer text from the C interface: copies it and releases it.
inline std::string take(char *text)
{
    std::string copy = text == nullptr ? std::string("<NULL>") : std::string(text);
    tanviro_free_string(text);
    return copy;
}

// The answer parsed as JSON (throws when it is not JSON).
inline nlohmann::json take_json(char *text)
{
    return nlohmann::json::parse(take(text));
}

inline std::string failure(const std::string &message)
{
    return R"({"success":false,"data":null,"error":)" + nlohmann::json(message).dump() + "}";
}

} // namespace tanviro::testing
