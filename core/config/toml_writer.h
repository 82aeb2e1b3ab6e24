// Writing records as TOML: the whole configuration, and a level alone for its stamp.
#pragma once

#include "config/config.h"

#include <string>

namespace tanviro::config_detail {

// A level as its own document (arrays on one line), the part of the text its stamp hashes.
std::string level_document(const LevelCurriculum &level);

} // namespace tanviro::config_detail
