// Compact JSON text writer for the answers of the C interface.
//
// Writes exactly the notation the callers compare byte for byte: no white
// space, only the quotation mark, the backslash and control characters
// escaped, floats as the shortest text that reads back as the same value of
// their width, and non-finite numbers as null. Commas are placed by the
// writer. Not thread-safe; one writer per answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::ffi {

class JsonWriter
{
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // An object key; the next call writes its value.
    void key(std::string_view name);

    void string(std::string_view text);
    void boolean(bool value);
    void null();
    // A value this writer (or another) has already written, copied as it is.
    void raw(std::string_view value);
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);
    // Shortest text that reads back as the same 32-bit value; null when not finite.
    void float32(float value);
    // Shortest text that reads back as the same 64-bit value; null when not finite.
    void float64(double value);

    std::string take() { return std::move(m_text); }

private:
    void before_value();

    std::string m_text;
    // One entry per open container: whether a value has been written in it.
    std::vector<bool> m_has_value;
    bool m_after_key = false;
};

// Appends `text` as a JSON string literal (with its quotation marks). Bytes
// that are not valid UTF-8 are written as U+FFFD so the answer stays valid JSON.
void append_json_string(std::string &out, std::string_view text);

} // namespace tanviro::ffi
