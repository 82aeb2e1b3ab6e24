// The stamp of a level's effective settings, and the hash behind it.
#include "config/toml_writer.h"
#include "text/text.h"

#include <cstdio>

namespace tanviro {

std::string fnv1a64_hex(std::string_view text)
{
    const std::uint64_t hash = fnv1a64(text);
    // Sixteen digits and the terminating null fill this exactly; `%016llx` pads with zeros, so a
    // hash of 255 still gives 16 characters.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(digits, 16);
}

const LevelCurriculum *Config::level(std::string_view name) const
{
    const auto found = curriculum.levels.find(std::string(name));
    return found == curriculum.levels.end() ? nullptr : &found->second;
}

std::string Config::level_config_hash(std::string_view name) const
{
    const LevelCurriculum *plan = level(name);
    // A level without a plan is stamped too; a written plan starts with `model_note`, so the
    // placeholder can't be mistaken for one.
    const std::string part = plan != nullptr ? config_detail::level_document(*plan) : "<không có khối>";
    // Keeps the fields apart: without it, version 1 with name `2x` and version 12 with name `x`
    // would join alike.
    const char separator = '\x1f';
    std::string joined = std::to_string(schema_version);
    joined += separator;
    joined += name;
    joined += separator;
    joined += curriculum.ownership;
    joined += separator;
    joined += part;
    return fnv1a64_hex(joined);
}

} // namespace tanviro
