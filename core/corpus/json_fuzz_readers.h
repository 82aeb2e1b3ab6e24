// Runs one text through every JSON reader of the corpus and checks what must hold for
// any input: lists are all or nothing, and every JSON failure says where it happened.
// Shared by the seeded test and the libFuzzer target.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::testing {

// None when every reader behaved; otherwise what went wrong.
std::optional<std::string> check_json_readers(std::string_view text);

// Valid texts of every reader, the starting points for mutation.
const std::vector<std::string> &json_reader_seeds();

} // namespace tanviro::corpus::testing
