// Content databases for the corpus benchmarks: a database with `vocab` vocabulary entries
// and everything else in proportion (per 20000 entries: 3000 kanji, 1000 grammar points,
// 5000 exam questions, 500 reading and 500 listening passages, 500 conversations, 1000
// sentence patterns) plus an image manifest of 1.5 pictures per entry, on disk. Written
// once into the build folder and reused on later runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tanviro::bench {

struct ScaleCorpus
{
    std::filesystem::path database;
    std::filesystem::path manifest;
    std::filesystem::path assets_root;
};

// Builds the files on first request (in this run or an earlier one).
const ScaleCorpus &scale_corpus(std::int64_t vocab);

// A content database whose `sentences` table holds `count` sentences made of the generated
// words and particles (one in 50 with ～ば～ほど), half of them translated; built once.
const std::filesystem::path &scale_sentences(std::int64_t count);

// The generated vocabulary: entry i's expression (two kanji, every fourth an ichidan verb,
// the next a godan verb), reading and part-of-speech tags; and sentence i.
std::string scale_expression(std::int64_t i);
std::string scale_reading(std::int64_t i);
std::string scale_pos(std::int64_t i);
std::string scale_sentence(std::int64_t i);

} // namespace tanviro::bench
