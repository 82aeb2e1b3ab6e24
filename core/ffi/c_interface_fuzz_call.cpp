/*
 * Turns arbitrary bytes into one call of an exported function, makes the call and judges the
 * answer. decode_fuzz_call reads the fields in a fixed order, so moving a read changes what stored
 * inputs mean. run_fuzz_call picks the function, copies and releases its answer, and passes the
 * copy to envelope_problem. In both checks an empty optional means that nothing was wrong.
 */
#include "c_interface_fuzz_call.h"

#include "tanviro/tanviro.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace tanviro::testing {

namespace {

class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Past the end it yields zeros, so a short input still decodes to a complete call.
    std::uint8_t byte() { return m_at < m_bytes.size() ? m_bytes[m_at++] : 0; }

    // The bytes 00 00 80 3F become 0x3F800000, which is 1.0 as a float. NaN and infinity patterns
    // pass through unchanged.
    template <typename T> T value()
    {
        // Little-endian bytes into an unsigned integer of T's width, then its bits as T.
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
        static_assert(sizeof(Bits) == sizeof(T));
        Bits bits = 0;
        // The cast comes before the shift, since a promoted byte is only an int and could not be
        // shifted by 32 or more for a double.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<Bits>(byte()) << (8 * i);
        return std::bit_cast<T>(bits);
    }

    // A text of at most `max` bytes, ended by a 0xFF byte or the input's end;
    // NUL bytes end a C text early, so they are dropped.
    std::string text(std::size_t max)
    {
        std::string out;
        // Dropped NUL bytes do not count towards `max`. When the limit ends the text, the next
        // byte stays unread and begins the following text.
        while (m_at < m_bytes.size() && out.size() < max) {
            const std::uint8_t b = m_bytes[m_at++];
            if (b == 0xFF)
                break;
            if (b != 0)
                out += static_cast<char>(b);
        }
        return out;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

// The pointer borrows from the optional, which must outlive the call unchanged.
const char *c_text(const std::optional<std::string> &text)
{
    return text ? text->c_str() : nullptr;
}

} // namespace

FuzzCall decode_fuzz_call(std::span<const std::uint8_t> bytes)
{
    ByteReader reader(bytes);
    FuzzCall call;
    call.function = static_cast<std::uint8_t>(reader.byte() % kFuzzFunctions);
    // Bit i makes text i NULL: 0x05 leaves texts 0 and 2 absent. An absent text uses up no input,
    // so the next one starts at the same byte.
    const std::uint8_t null_mask = reader.byte();
    call.rating = reader.byte();
    call.count = reader.value<std::uint32_t>();
    for (float &f : call.floats)
        f = reader.value<float>();
    call.time = reader.value<double>();
    for (std::size_t i = 0; i < call.texts.size(); ++i) {
        if ((null_mask >> i) & 1)
            continue;
        call.texts[i] = reader.text(4096);
    }
    return call;
}

std::optional<std::string> envelope_problem(const std::string &answer)
{
    // The fixed beginnings and endings pin down key order and spacing, which a parsed tree no
    // longer shows.
    const bool success =
        answer.starts_with(R"({"success":true,"data":)") && answer.ends_with(R"(,"error":null})");
    const bool failure =
        answer.starts_with(R"({"success":false,"data":null,"error":")") && answer.ends_with("\"}");
    if (!success && !failure)
        return "not an envelope: " + answer;
    // The parser finds what the ends cannot show, such as a missing value or invalid UTF-8 in the
    // middle. With exceptions off, a bad text gives a discarded value.
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded())
        return "not valid JSON: " + answer;
    if (!parsed.is_object() || parsed.size() != 3 || !parsed.contains("success") ||
        !parsed.contains("data") || !parsed.contains("error"))
        return "wrong keys: " + answer;
    if (failure && !parsed["error"].is_string())
        return "failure without a message: " + answer;
    return std::nullopt;
}

std::optional<std::string> run_fuzz_call(const FuzzCall &call, const std::string &sandbox)
{
    const auto &t = call.texts;
    char *answer = nullptr;
    switch (call.function % kFuzzFunctions) {
    case 0: {
        std::optional<std::string> path;
        if (t[0]) {
            // "a/../b" becomes "v-a_.._b". The "v-" prefix also keeps a name of ".." from being a
            // parent folder.
            std::string name = t[0]->substr(0, 64);
            std::replace(name.begin(), name.end(), '/', '_');
            path = sandbox + "/v-" + name;
        }
        answer = tanviro_init_db(c_text(path));
        break;
    }
    case 1:
        answer = tanviro_vault_review(c_text(t[0]), c_text(t[1]), c_text(t[2]), c_text(t[3]), call.rating,
                                      call.time);
        break;
    case 2:
        answer = tanviro_vault_due(c_text(t[0]), c_text(t[1]), call.count, call.time);
        break;
    case 3:
        answer = tanviro_vault_upsert(c_text(t[0]), c_text(t[1]), c_text(t[2]), c_text(t[3]), c_text(t[4]),
                                      c_text(t[5]), c_text(t[6]));
        break;
    case 4:
        answer = tanviro_vault_apply(c_text(t[0]), c_text(t[1]), c_text(t[2]));
        break;
    case 5:
        answer = tanviro_vault_delete(c_text(t[0]), c_text(t[1]));
        break;
    case 6:
        answer = tanviro_vault_state(c_text(t[0]), c_text(t[1]));
        break;
    case 7:
        answer =
            tanviro_calculate_fsrs(call.rating, call.count, call.floats[0], call.floats[1], call.floats[2]);
        break;
    case 8:
        answer = tanviro_conjugate(c_text(t[0]), c_text(t[1]), c_text(t[2]));
        break;
    case 10:
        answer = tanviro_vault_batch(c_text(t[0]));
        break;
    // Only number 9 arrives here after the modulo. Releasing NULL gives no answer to check.
    default:
        tanviro_free_string(nullptr);
        return std::nullopt;
    }
    if (answer == nullptr)
        return std::string("NULL answer");
    // The copy is taken before the release, so the check and its message never read freed memory.
    const std::string text(answer);
    tanviro_free_string(answer);
    return envelope_problem(text);
}

} // namespace tanviro::testing
