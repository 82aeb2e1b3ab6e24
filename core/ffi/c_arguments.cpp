/*
 * Checks for NULL before strlen, which needs a real text, and checks the bytes before any view is
 * handed out.
 */
#include "c_arguments.h"

#include "text/text.h"

#include <cstring>

namespace tanviro::ffi {

std::optional<std::string_view> text_argument(const char *argument)
{
    if (argument == nullptr)
        return std::nullopt;
    const std::string_view text(argument, std::strlen(argument));
    if (!is_valid_utf8(text))
        return std::nullopt;
    return text;
}

} // namespace tanviro::ffi
