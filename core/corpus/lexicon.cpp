#include "corpus/segment.h"

namespace tanviro::corpus::segment {

namespace {

std::size_t char_count(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace

Lexicon Lexicon::build(const std::vector<types::Vocab> &vocab)
{
    Lexicon lexicon;
    const auto add = [&](const std::string &key, Form form) {
        lexicon.forms[key].push_back(std::move(form));
        lexicon.max_len = std::max(lexicon.max_len, char_count(key));
    };
    for (std::size_t i = 0; i < vocab.size(); ++i) {
        const types::Vocab &entry = vocab[i];
        if (entry.expression.empty())
            continue;
        const auto index = static_cast<std::uint32_t>(i);
        for (const std::string &alternative : alternatives(entry.expression))
            add(alternative, Form{{}, index, FormKind::Written});
        if (!entry.reading.empty() && entry.reading != entry.expression)
            add(entry.reading, Form{entry.reading, index, FormKind::Reading});
    }
    for (std::size_t i = 0; i < vocab.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        for (auto &[surface, reading] : inflections(vocab[i])) {
            if (surface.empty())
                continue;
            if (const auto *existing = lexicon.get(surface)) {
                bool same_entry = false;
                for (const Form &form : *existing)
                    same_entry = same_entry || form.vocab == index;
                if (same_entry)
                    continue;
            }
            add(surface, Form{std::move(reading), index, FormKind::Inflected});
        }
    }
    return lexicon;
}

const std::vector<Form> *Lexicon::get(std::string_view key) const
{
    const auto found = forms.find(key);
    return found == forms.end() ? nullptr : &found->second;
}

} // namespace tanviro::corpus::segment
