// Helpers shared by the configuration's tests.
#pragma once

#include "config/config.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tanviro::testing {

// ADD_FAILURE marks the test as failed without ending it, so the caller goes on with a default
// Config.
inline Config read_ok(std::string_view text)
{
    auto result = Config::read(text);
    if (const auto *error = std::get_if<ReadError>(&result)) {
        ADD_FAILURE() << "unexpected reading error for:\n" << text << "\n" << error->render();
        return {};
    }
    return std::get<Config>(std::move(result));
}

inline ReadError read_fail(std::string_view text)
{
    auto result = Config::read(text);
    if (auto *error = std::get_if<ReadError>(&result)) {
        return std::move(*error);
    }
    ADD_FAILURE() << "text read without an error:\n" << text;
    return {};
}

inline std::string joined_path(const ReadError &error)
{
    std::string path;
    for (const auto &key : error.key_path) {
        // The dot is added only once the path has text: keys a and b give a.b, and an empty key
        // path gives an empty string.
        path += (path.empty() ? "" : ".") + key;
    }
    return path;
}

} // namespace tanviro::testing
