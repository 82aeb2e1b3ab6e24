/*
 * Turns the text of a synced card state into a SyncedStateJson, or into nothing, by running
 * nlohmann's SAX parser over it with a reader that stores values as they arrive. A scalar callback
 * lets a skipped value pass, then finds the field from the last key or the array position, stores
 * the value and marks the field seen. A callback that returns false ends the parse. Array length
 * and missing fields show only at the end, so result() checks them after a successful parse.
 * Nesting is counted rather than recursed into, so deep input costs no call stack.
 */
#include "synced_state_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <set>
#include <string>

namespace tanviro::ffi {

namespace {

// The eight fields in array order.
enum Field : int {
    // These values index kKeys and m_seen and are also the positions of the array form, so
    // reordering them changes the accepted format and must be matched in kKeys.
    kStability,
    kDifficulty,
    kFsrsState,
    kReps,
    kLapses,
    kDueUnix,
    kLastReviewUnix,
    kUpdatedUnix,
    // Equals the number of fields as long as it follows the last one; current_field() also returns
    // it for an array position past the end.
    kFieldCount,
    kSkipped = -1,
};

constexpr std::array<std::string_view, kFieldCount> kKeys = {
    "stability", "difficulty", "fsrs_state", "reps", "lapses", "due_unix", "last_review_unix", "updated_unix",
};

// Tells which fields refuse a number_float: "reps":2.0 arrives there and is refused, while
// "stability":2.0 is stored.
bool is_integer_field(int field)
{
    return field == kFsrsState || field == kReps || field == kLapses;
}

// SAX reader of one synced state. Every callback returns false to stop at
// the first thing that makes the text invalid.
class SyncedStateReader
{
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    bool null()
    {
        if (in_skipped_value())
            return true;
        if (m_depth != 1 || current_field() != kLastReviewUnix)
            return false;
        m_state.last_review_unix.reset();
        // Marking matters even without a value: in the array form it moves the index from 6 to 7,
        // so the next number lands in updated_unix.
        return mark_seen_and_advance();
    }
    // Booleans and strings are only ever part of a skipped value.
    bool boolean(bool) { return in_skipped_value(); }
    bool string(string_t &) { return in_skipped_value(); }
    bool binary(binary_t &) { return false; }

    bool number_integer(number_integer_t value) { return integer_value(value); }
    bool number_unsigned(number_unsigned_t value)
    {
        // The parser reports non-negative integers as unsigned, so this range check must come
        // before the cast. 9223372036854775808 is one past the limit: refused for reps, stored as
        // a double for due_unix.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            // Too large for an integer field, still a number for the others.
            if (in_skipped_value())
                return true;
            if (m_depth != 1 || is_integer_field(current_field()))
                return false;
            return number_value(static_cast<double>(value));
        }
        return integer_value(static_cast<std::int64_t>(value));
    }
    // Also receives integers too long for 64 bits, such as 18446744073709551616, which the parser
    // hands over as floating point.
    bool number_float(number_float_t value, const string_t &)
    {
        if (in_skipped_value())
            return true;
        if (m_depth != 1 || is_integer_field(current_field()))
            return false;
        return number_value(value);
    }

    bool start_object(std::size_t)
    {
        // Depth 0 means this is the outermost value, which fixes the form; m_depth never exceeds
        // 1, because deeper levels are counted in m_skip_depth.
        if (m_depth == 0) {
            m_form = Form::Object;
            m_depth = 1;
            return true;
        }
        return open_nested();
    }
    bool end_object() { return close_container(); }
    bool start_array(std::size_t)
    {
        if (m_depth == 0) {
            m_form = Form::Array;
            m_depth = 1;
            return true;
        }
        return open_nested();
    }
    bool end_array() { return close_container(); }

    bool key(string_t &name)
    {
        // Keys inside a skipped value are neither matched nor checked for repeats, so they cannot
        // overwrite a field or clash with an outer key.
        if (m_skip_depth > 0)
            return true;
        if (!m_seen_keys.insert(name).second)
            return false;
        // Cleared first, so that an unknown key does not inherit the field of the key before it.
        m_key_field = kSkipped;
        for (int i = 0; i < kFieldCount; ++i) {
            if (kKeys[static_cast<std::size_t>(i)] == name)
                m_key_field = i;
        }
        return true;
    }

    // Returning false makes sax_parse report failure instead of throwing.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    std::optional<SyncedStateJson> result() const
    {
        if (!m_closed)
            return std::nullopt;
        // A null in the seventh place still advances the index, so a full array ends at exactly 8.
        if (m_form == Form::Array && m_array_index != kFieldCount)
            return std::nullopt;
        for (int i = 0; i < kFieldCount; ++i) {
            if (i != kLastReviewUnix && !m_seen[static_cast<std::size_t>(i)])
                return std::nullopt;
        }
        return m_state;
    }

private:
    enum class Form { None, Object, Array };

    int current_field() const
    {
        if (m_form == Form::Object)
            return m_key_field;
        return m_array_index < kFieldCount ? m_array_index : kFieldCount;
    }
    // A value of an unknown key of the object form, skipped whatever it is.
    bool skipping_value() const { return m_depth == 1 && m_form == Form::Object && m_key_field == kSkipped; }

    // Inside a skipped value, or at the top of one: a scalar here needs nothing.
    bool in_skipped_value() const { return m_skip_depth > 0 || skipping_value(); }

    // Lets a container open only within a skipped value. For "extra":{"a":[1]} the skip depth goes
    // 1, 2, 1, 0, and the next key is then read normally; under a known key or in the array form
    // the container is refused.
    bool open_nested()
    {
        if (m_skip_depth > 0) {
            ++m_skip_depth;
            return true;
        }
        if (skipping_value()) {
            m_skip_depth = 1;
            return true;
        }
        return false;
    }

    bool close_container()
    {
        if (m_skip_depth > 0) {
            --m_skip_depth;
            return true;
        }
        if (m_depth != 1)
            return false;
        m_depth = 0;
        m_closed = true;
        return true;
    }

    bool integer_value(std::int64_t value)
    {
        if (in_skipped_value())
            return true;
        if (m_depth != 1)
            return false;
        const int field = current_field();
        switch (field) {
        case kFsrsState:
            m_state.fsrs_state = value;
            break;
        case kReps:
            m_state.reps = value;
            break;
        case kLapses:
            m_state.lapses = value;
            break;
        default:
            // A whole number is fine for the fractional fields: "stability":3 becomes 3.0, and
            // magnitudes above 2^53 may be rounded.
            return number_value(static_cast<double>(value));
        }
        return mark_seen_and_advance();
    }

    bool number_value(double value)
    {
        switch (current_field()) {
        case kStability:
            m_state.stability = value;
            break;
        case kDifficulty:
            m_state.difficulty = value;
            break;
        case kDueUnix:
            m_state.due_unix = value;
            break;
        case kLastReviewUnix:
            m_state.last_review_unix = value;
            break;
        case kUpdatedUnix:
            m_state.updated_unix = value;
            break;
        // A ninth array element ends here, since its field is kFieldCount.
        default:
            return false;
        }
        return mark_seen_and_advance();
    }

    bool mark_seen_and_advance()
    {
        const int field = current_field();
        if (field < 0 || field >= kFieldCount)
            return false;
        m_seen[static_cast<std::size_t>(field)] = true;
        if (m_form == Form::Array)
            ++m_array_index;
        return true;
    }

    Form m_form = Form::None;
    int m_depth = 0;
    int m_skip_depth = 0;
    bool m_closed = false;
    int m_key_field = kSkipped;
    int m_array_index = 0;
    std::array<bool, kFieldCount> m_seen{};
    // Kept apart from m_seen because repeats of unknown keys must be noticed too.
    std::set<std::string, std::less<>> m_seen_keys;
    SyncedStateJson m_state;
};

bool starts_with_byte_order_mark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF");
}

} // namespace

std::optional<SyncedStateJson> parse_synced_state_json(std::string_view text)
{
    // The JSON library skips a byte order mark; a state never carries one.
    if (starts_with_byte_order_mark(text))
        return std::nullopt;
    // One reader serves one parse; nothing resets its counters or seen marks.
    SyncedStateReader reader;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
        return std::nullopt;
    return reader.result();
}

} // namespace tanviro::ffi
