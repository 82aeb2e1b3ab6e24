#pragma once

// Small helpers for decode tests: JSON variants of a valid object and a
// runner for tables of decode cases.

#include "coding/wire_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tanviro::testing {

using Json = nlohmann::json;

inline Json without(Json object, const char *key)
{
    object.erase(key);
    return object;
}

inline Json with(Json object, const char *key, Json value)
{
    object[key] = std::move(value);
    return object;
}

// One input and what decoding it must do: succeed (failurePath empty) or
// fail with an error whose path is failurePath ("" names the top level and
// is written as "<top>").
struct DecodeCase
{
    std::string name;
    std::function<void(const Json &)> decode;
    Json input;
    std::optional<std::string> failurePath = std::nullopt;
};

template <class T>
std::function<void(const Json &)> decoderOf(DateStrategy dates = DateStrategy::secondsSince2001)
{
    return [dates](const Json &json) { (void)wire::decode<T>(json, dates); };
}

inline void runDecodeCases(const std::vector<DecodeCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.failurePath) {
            EXPECT_NO_THROW(c.decode(c.input)) << c.input.dump();
            continue;
        }
        try {
            c.decode(c.input);
            ADD_FAILURE() << "decoded, but should fail: " << c.input.dump();
        } catch (const RecordDecodeError &error) {
            const std::string expected = *c.failurePath == "<top>" ? std::string() : *c.failurePath;
            EXPECT_EQ(error.path(), expected) << error.what();
        }
    }
}

// The keys of an encoded object, in order.
inline std::vector<std::string> keysOf(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

} // namespace tanviro::testing
