// The folded search text of a record: fold_vi of its pieces joined by single spaces (an
// absent piece is empty but keeps its spaces). Internal to the corpus.
#pragma once

#include "corpus/text.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus {

inline std::string_view piece(const std::optional<std::string> &value)
{
    return value ? std::string_view(*value) : std::string_view();
}

inline std::string joined(const std::vector<std::string> &texts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += texts[i];
    }
    return out;
}

inline std::string folded_of(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    bool first = true;
    for (const std::string_view p : pieces) {
        if (!first)
            text += ' ';
        first = false;
        text += p;
    }
    return text::fold_vi(text);
}

} // namespace tanviro::corpus
