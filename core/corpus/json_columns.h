// Decoders of the JSON-valued columns of the content tables. Each takes the whole cell
// and gives all of its list or, on any failure, nothing and a message that ends with the
// position in the cell's text. Internal to the corpus.
#pragma once

#include "corpus/json_value.h"
#include "corpus/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::json {

std::optional<std::vector<types::DialogueTurn>> decode_turns(std::string_view text, Failure &failure);
std::optional<std::vector<types::ComprehensionQuestion>> decode_questions(std::string_view text,
                                                                          Failure &failure);
std::optional<std::vector<std::string>> decode_strings(std::string_view text, Failure &failure);
std::optional<std::vector<std::int64_t>> decode_integers(std::string_view text, Failure &failure);

} // namespace tanviro::corpus::json
