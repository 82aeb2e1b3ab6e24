// What must hold for any text given to the reader: a configuration or one reading error that
// points inside the text, and whatever reads goes through the checks, the report, the writer
// and the stamp, and reads back the same. Shared by the randomised test and the libFuzzer target.
#pragma once

#include <string>
#include <string_view>

namespace tanviro::testing {

// An empty text when everything held, else what went wrong.
std::string check_any_text(std::string_view text);

} // namespace tanviro::testing
