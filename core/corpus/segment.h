// The segmentation lexicon: every surface form of the vocabulary and the entries behind
// it, built once while the corpus opens.
#pragma once

#include "corpus/types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tanviro::corpus::segment {

enum class FormKind : std::uint8_t { Written = 0, Reading = 1, Inflected = 2 };

// One way an entry produces a key.
struct Form
{
    std::string text; // empty for a written form; the (inflected) reading otherwise
    std::uint32_t vocab = 0;
    FormKind kind = FormKind::Written;
};

struct Lexicon
{
    std::unordered_map<std::string, std::vector<Form>> forms;
    std::size_t max_len = 1; // longest key in characters, at least 1

    // The lexicon of a vocabulary list. Segmentation and its forms come with the
    // text-analysis side of the corpus; until then the lexicon is empty.
    static Lexicon build(const std::vector<types::Vocab> &vocab);
};

} // namespace tanviro::corpus::segment
