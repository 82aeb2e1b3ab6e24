// One call of an exported function with arbitrary arguments, and the check of
// its answer. Shared by the randomised test and the libFuzzer target.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tanviro::testing {

inline constexpr std::uint8_t kFuzzFunctions = 11;

struct FuzzCall
{
    // Which function: 0 init_db, 1 vault_review, 2 vault_due, 3 vault_upsert,
    // 4 vault_apply, 5 vault_delete, 6 vault_state, 7 calculate_fsrs,
    // 8 conjugate, 9 free_string(NULL), 10 vault_batch. Taken modulo kFuzzFunctions.
    std::uint8_t function = 0;
    // Up to seven text arguments in declaration order; nothing is a NULL pointer.
    std::array<std::optional<std::string>, 7> texts;
    std::uint8_t rating = 0;
    std::uint32_t count = 0; // limit or has_memory
    std::array<float, 3> floats{};
    double time = 0;
};

// Reads a call from fuzzer bytes; any input gives some call.
FuzzCall decode_fuzz_call(std::span<const std::uint8_t> bytes);

// Makes the call, checks that the answer is one well-formed envelope and
// releases it. A database path is placed inside `sandbox` whatever its bytes
// (with '/' replaced), so no call writes outside it. Returns what was wrong,
// or nothing.
std::optional<std::string> run_fuzz_call(const FuzzCall &call, const std::string &sandbox);

// Whether `answer` is exactly one envelope: compact keys success, data and
// error in this order, success with error null or failure with data null and
// an error text, valid JSON and valid UTF-8 throughout.
std::optional<std::string> envelope_problem(const std::string &answer);

} // namespace tanviro::testing
