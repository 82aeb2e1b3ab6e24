// The seed lesson map: a tab-separated file giving the textbook lesson of corpus vocabulary
// entries, looked up by the word's id, with a fall-back by (owner level, expression).
#pragma once

#include "curriculum/outcome.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tanviro {
struct Config;
struct LevelCurriculum;
} // namespace tanviro

namespace tanviro::curriculum {

struct SeedEntry
{
    std::string expression;
    std::string owner_level;
    std::string join_method;
    std::int64_t lesson = 0;
    bool operator==(const SeedEntry &) const = default;
};

struct SeedHit
{
    std::int64_t lesson = 0;
    bool by_vocab_id = false;
    bool operator==(const SeedHit &) const = default;
};

struct LessonMap
{
    std::map<std::int64_t, SeedEntry> by_id; // the last row of an id wins
    std::map<std::pair<std::string, std::string>, std::int64_t> by_level_expression; // the smallest lesson

    static Outcome<LessonMap> load(const std::filesystem::path &path);
    static Outcome<LessonMap> parse(std::string_view text);

    std::optional<SeedHit> lookup(std::string_view level, std::int64_t vocab_id,
                                  std::string_view expression) const;
    std::uint64_t rows_for_level(std::string_view level) const;
};

namespace seed {
// No map unless the vocabulary plan's seed is "lesson_map_file"; then its seed_file, expanded
// against the base folder, loaded.
Outcome<std::optional<LessonMap>> load_seed_map(const Config &config, const std::filesystem::path &base,
                                                const LevelCurriculum &plan);
// A signed decimal integer with an optional sign, nothing else; none when it does not fit.
std::optional<std::int64_t> parse_integer(std::string_view text);
} // namespace seed

} // namespace tanviro::curriculum
