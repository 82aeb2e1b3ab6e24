/*
 * Appends JSON to one growing string. Each value and key first passes through before_value, which
 * decides on a comma from two pieces of state: a stack with one flag per open container, and a
 * mark that a key was just written. Strings are escaped byte by byte with UTF-8 checked on the
 * way, and floats are rebuilt from their shortest scientific digits. Nesting is not checked, so
 * callers must pair each begin with its end and follow each key with one value.
 */
#include "json_writer.h"

#include "text/text.h"

#include <charconv>
#include <cmath>

namespace tanviro::ffi {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

void append_escaped_ascii(std::string &out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        break;
    }
    if (c < 0x20) {
        constexpr char hex[] = "0123456789abcdef";
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0x0F];
        return;
    }
    out += static_cast<char>(c);
}

// Writes the shortest round-trip digits of `value` in the notation of
// JavaScript's number texts: plain decimals for magnitudes from 1e-6 up to
// 1e21 (1700000000, 0.000125, 2.3065), scientific beyond (1e+21, 1.5e-7).
template <typename Float> void append_shortest(std::string &out, Float value)
{
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // Without a precision, to_chars yields the fewest digits that read back as the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));

    // scientific is [-]d[.ddd]e(+|-)xx
    std::string_view mantissa = scientific.substr(0, scientific.find('e'));
    const bool negative = mantissa.starts_with('-');
    if (negative)
        mantissa.remove_prefix(1);
    // The digits without their point: 2.3065e+00 gives "23065" with exponent 0.
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    std::string_view exponent_text = scientific.substr(scientific.find('e') + 1);
    // from_chars does not accept a leading plus, and the exponent would stay 0.
    if (exponent_text.starts_with('+'))
        exponent_text.remove_prefix(1);
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

    if (negative)
        out += '-';
    const int count = static_cast<int>(digits.size());
    const int point = exponent + 1; // digits before the decimal point
    if (point > 0 && point <= 21) {
        // 10 arrives as 1e+01: one digit and point 2, so one zero is added. 2.3065 has five digits
        // and point 1, so it is split after the 2.
        if (count <= point) {
            out += digits;
            out.append(static_cast<std::size_t>(point - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point));
        }
    } else if (point <= 0 && point > -6) {
        // 0.000125 arrives as 1.25e-04, so point is -3: "0.", three zeros, then 125.
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else {
        // 1.5e-7 has point -6 and lands here, as does 1e21 with point 22.
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        // Going through int drops the padding zero of to_chars: e-07 is written as e-7.
        out += std::to_string(exponent < 0 ? -exponent : exponent);
    }
}

template <typename Int> void append_integer(std::string &out, Int value)
{
    char buffer[32];
    // 32 bytes are ample: a 64-bit integer needs at most 20 characters, sign included.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

void append_json_string(std::string &out, std::string_view text)
{
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            append_escaped_ascii(out, c);
            ++i;
            continue;
        }
        // A length of 0 marks a byte that starts no valid sequence. Only that byte is replaced and
        // skipped, so the loop moves on and picks up the next good character.
        const std::size_t length = utf8_sequence_length(text.substr(i));
        if (length == 0) {
            out += kReplacementCharacter;
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    out += '"';
}

void JsonWriter::before_value()
{
    // The value belongs to the key just written, which has already placed the comma for the pair.
    if (m_after_key) {
        m_after_key = false;
        return;
    }
    // With no open container this is the top-level value, which takes no comma.
    if (!m_has_value.empty()) {
        if (m_has_value.back())
            m_text += ',';
        m_has_value.back() = true;
    }
}

void JsonWriter::begin_object()
{
    before_value();
    m_text += '{';
    // Pushed after before_value, which must mark the outer container, not this new one.
    m_has_value.push_back(false);
}

void JsonWriter::end_object()
{
    // Needs an open container: popping an empty vector is undefined.
    m_has_value.pop_back();
    m_text += '}';
}

void JsonWriter::begin_array()
{
    before_value();
    m_text += '[';
    m_has_value.push_back(false);
}

void JsonWriter::end_array()
{
    m_has_value.pop_back();
    m_text += ']';
}

void JsonWriter::key(std::string_view name)
{
    // A key counts as the object's next entry, so the comma goes before it; the mark set below
    // then keeps its value from getting another.
    before_value();
    append_json_string(m_text, name);
    m_text += ':';
    m_after_key = true;
}

void JsonWriter::string(std::string_view text)
{
    before_value();
    append_json_string(m_text, text);
}

void JsonWriter::boolean(bool value)
{
    before_value();
    m_text += value ? "true" : "false";
}

void JsonWriter::raw(std::string_view value)
{
    before_value();
    // Nothing is escaped or checked, so the text must already be one complete JSON value.
    m_text += value;
}

void JsonWriter::null()
{
    before_value();
    m_text += "null";
}

void JsonWriter::integer(std::int64_t value)
{
    before_value();
    append_integer(m_text, value);
}

void JsonWriter::unsigned_integer(std::uint64_t value)
{
    before_value();
    append_integer(m_text, value);
}

void JsonWriter::float32(float value)
{
    before_value();
    append_shortest(m_text, value);
}

void JsonWriter::float64(double value)
{
    before_value();
    append_shortest(m_text, value);
}

} // namespace tanviro::ffi
