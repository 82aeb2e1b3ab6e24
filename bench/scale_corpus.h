// Content databases for the corpus benchmarks: a database with `vocab` vocabulary entries
// and everything else in proportion (per 20000 entries: 3000 kanji, 1000 grammar points,
// 5000 exam questions, 500 reading and 500 listening passages, 500 conversations, 1000
// sentence patterns) plus an image manifest of 1.5 pictures per entry, on disk. Written
// once into the build folder and reused on later runs.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tanviro::bench {

struct ScaleCorpus
{
    std::filesystem::path database;
    std::filesystem::path manifest;
    std::filesystem::path assets_root;
};

// Builds the files on first request (in this run or an earlier one).
const ScaleCorpus &scale_corpus(std::int64_t vocab);

} // namespace tanviro::bench
