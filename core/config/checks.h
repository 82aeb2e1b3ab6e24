// Pieces of the checks shared between their files.
#pragma once

#include "config/config.h"
#include "config/number_text.h"

#include <string>

namespace tanviro::config_detail {

// The level map entry by entry, then the missing levels: the end of Config::validate.
void check_levels(const Config &config, Problems &problems);

inline std::string num(std::int64_t value)
{
    return std::to_string(value);
}
inline std::string num(double value)
{
    return message_number(value);
}

} // namespace tanviro::config_detail
