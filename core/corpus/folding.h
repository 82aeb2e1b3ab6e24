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

// A piece of a search text: a text, or a list of texts joined by single spaces.
class FoldedPiece
{
public:
    FoldedPiece(std::string_view text) : m_text(text) {}
    FoldedPiece(const std::string &text) : m_text(text) {}
    FoldedPiece(const std::vector<std::string> &list) : m_list(&list) {}

    void append_to(std::string &text) const
    {
        if (m_list == nullptr) {
            text += m_text;
            return;
        }
        for (std::size_t i = 0; i < m_list->size(); ++i) {
            if (i > 0)
                text += ' ';
            text += (*m_list)[i];
        }
    }

private:
    std::string_view m_text;
    const std::vector<std::string> *m_list = nullptr;
};

inline std::string folded_of(std::initializer_list<FoldedPiece> pieces)
{
    // The pieces are joined in one buffer per thread, kept from one record to the next.
    thread_local std::string text;
    text.clear();
    bool first = true;
    for (const FoldedPiece &p : pieces) {
        if (!first)
            text += ' ';
        first = false;
        p.append_to(text);
    }
    return text::fold_vi(text);
}

} // namespace tanviro::corpus
