#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tanviro::strokes::testing {

// Runs both readers over one input and checks what must hold for any input:
// bounded output, points only where the data put them. Returns the broken
// rule, or none.
std::optional<std::string> check_readers(std::string_view input);

} // namespace tanviro::strokes::testing
