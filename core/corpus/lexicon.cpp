// The segmentation lexicon. The build writes every key into one block of text as it goes, sorts
// the keys once and lays them out in byte order with their forms beside them; a lookup is a binary
// search, and the longest key at a place in a text is found by narrowing the keys one character at
// a time.
#include "corpus/segment.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace tanviro::corpus::segment {

namespace {

// Characters of a key as the lexicon counts them: bytes that are not UTF-8 continuation bytes.
std::size_t char_count(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// A form as the build adds it, with its key's place in the block of keys.
struct Added
{
    std::uint32_t key_start;
    std::uint32_t key_length;
    Form form;
};

// The keys and forms in the order they are added, before sorting.
class Additions
{
public:
    Additions() { m_stem.emplace_back(0, 0); } // stem 0: the empty stem

    // Starts a key; its bytes are appended with `append` and it is kept with `add` or dropped.
    std::uint32_t begin_key() const { return static_cast<std::uint32_t>(m_keys.size()); }
    void append(std::string_view bytes) { m_keys.append(bytes); }
    void drop_key(std::uint32_t start) { m_keys.resize(start); }
    std::string_view key_from(std::uint32_t start) const { return std::string_view(m_keys).substr(start); }
    void add(std::uint32_t start, Form form)
    {
        m_added.push_back({start, static_cast<std::uint32_t>(m_keys.size() - start), form});
    }
    void add(std::string_view key, Form form)
    {
        const std::uint32_t start = begin_key();
        append(key);
        add(start, form);
    }

    // The number of a reading stem; the same stem as the last one keeps its number.
    std::uint32_t stem(std::string_view text)
    {
        if (text.empty())
            return 0;
        const auto &[start, length] = m_stem.back();
        if (m_stem.size() > 1 && std::string_view(m_stems).substr(start, length) == text)
            return static_cast<std::uint32_t>(m_stem.size() - 1);
        m_stem.emplace_back(static_cast<std::uint32_t>(m_stems.size()),
                            static_cast<std::uint32_t>(text.size()));
        m_stems.append(text);
        return static_cast<std::uint32_t>(m_stem.size() - 1);
    }

    std::string_view key(const Added &added) const
    {
        return std::string_view(m_keys).substr(added.key_start, added.key_length);
    }
    const std::vector<Added> &added() const { return m_added; }
    std::string take_stems() { return std::move(m_stems); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> take_stem_places() { return std::move(m_stem); }

private:
    std::string m_keys;
    std::vector<Added> m_added;
    std::string m_stems;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_stem;
};

// The keys one entry already has, so that its inflected forms skip them: a small hash set over
// the keys' places in the block of keys, emptied for every entry.
class OwnKeys
{
public:
    explicit OwnKeys(const Additions &additions) : m_additions(additions), m_slots(64, kEmpty) {}

    void clear()
    {
        for (const std::size_t slot : m_used)
            m_slots[slot] = kEmpty;
        m_used.clear();
    }
    // Adds the key at that place of the block of keys; false when the entry has it already.
    bool insert(std::uint32_t start, std::uint32_t length)
    {
        if (2 * (m_used.size() + 1) > m_slots.size())
            grow();
        const std::string_view key = m_additions.key_from(start).substr(0, length);
        std::size_t slot = fnv1a64(key) & (m_slots.size() - 1);
        while (m_slots[slot].start != kNone) {
            if (m_additions.key_from(m_slots[slot].start).substr(0, m_slots[slot].length) == key)
                return false;
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        m_slots[slot] = {start, length};
        m_used.push_back(slot);
        return true;
    }

private:
    struct Slot
    {
        std::uint32_t start;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    static constexpr Slot kEmpty = {kNone, 0};

    void grow()
    {
        std::vector<Slot> kept;
        for (const std::size_t slot : m_used)
            kept.push_back(m_slots[slot]);
        m_slots.assign(m_slots.size() * 2, kEmpty);
        m_used.clear();
        for (const Slot &slot : kept) {
            const std::string_view key = m_additions.key_from(slot.start).substr(0, slot.length);
            std::size_t at = fnv1a64(key) & (m_slots.size() - 1);
            while (m_slots[at].start != kNone)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = slot;
            m_used.push_back(at);
        }
    }

    const Additions &m_additions;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_used;
};

// Adds an entry's inflected forms under keys it does not have yet.
class InflectedForms final : public InflectionSink
{
public:
    InflectedForms(Additions &additions, OwnKeys &own, std::uint32_t entry)
        : m_additions(additions), m_own(own), m_entry(entry)
    {}

    void add(std::string_view surface_stem, std::string_view reading_stem, std::string_view kana,
             std::string_view ending) override
    {
        if (surface_stem.empty() && kana.empty() && ending.empty())
            return;
        const std::uint32_t start = m_additions.begin_key();
        m_additions.append(surface_stem);
        m_additions.append(kana);
        m_additions.append(ending);
        if (!m_own.insert(start, static_cast<std::uint32_t>(m_additions.key_from(start).size()))) {
            m_additions.drop_key(start);
            return;
        }
        const auto tail = static_cast<std::uint16_t>(kana.size() + ending.size());
        m_additions.add(start, Form{m_entry, m_additions.stem(reading_stem), tail, FormKind::Inflected});
    }

private:
    Additions &m_additions;
    OwnKeys &m_own;
    std::uint32_t m_entry;
};

// Sorts the additions by key, equal keys in the order they were added: a most-significant-byte
// radix sort over the keys' bytes, stable, that finishes small groups by insertion and groups still
// alike after many bytes by a comparison sort (so long shared prefixes never recurse deeply).
class KeySort
{
public:
    KeySort(const Additions &additions, std::vector<std::uint32_t> &order)
        : m_additions(additions), m_order(order), m_spare(order.size())
    {}

    void run() { sort(0, m_order.size(), 0); }

private:
    static constexpr std::size_t kSmall = 24;
    static constexpr std::size_t kDeepest = 48;

    // 0 when the key ends at `depth`, else 1 + its byte there.
    std::size_t bucket(std::uint32_t added, std::size_t depth) const
    {
        const std::string_view key = m_additions.key(m_additions.added()[added]);
        return depth < key.size() ? 1 + static_cast<unsigned char>(key[depth]) : 0;
    }

    void sort(std::size_t first, std::size_t last, std::size_t depth)
    {
        if (last - first <= kSmall) {
            insertion_sort(first, last, depth);
            return;
        }
        if (depth >= kDeepest) {
            std::stable_sort(
                m_order.begin() + static_cast<std::ptrdiff_t>(first),
                m_order.begin() + static_cast<std::ptrdiff_t>(last),
                [&](std::uint32_t a, std::uint32_t b) { return rest(a, depth) < rest(b, depth); });
            return;
        }
        std::array<std::uint32_t, 258> start{};
        for (std::size_t k = first; k < last; ++k)
            ++start[bucket(m_order[k], depth) + 1];
        start[0] = static_cast<std::uint32_t>(first);
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        std::array<std::uint32_t, 258> next = start;
        for (std::size_t k = first; k < last; ++k)
            m_spare[next[bucket(m_order[k], depth)]++] = m_order[k];
        std::copy(m_spare.begin() + static_cast<std::ptrdiff_t>(first),
                  m_spare.begin() + static_cast<std::ptrdiff_t>(last),
                  m_order.begin() + static_cast<std::ptrdiff_t>(first));
        // Bucket 0 holds keys that end here: all equal, already in the order they were added.
        for (std::size_t b = 1; b < 257; ++b) {
            if (start[b + 1] - start[b] > 1)
                sort(start[b], start[b + 1], depth + 1);
        }
    }

    std::string_view rest(std::uint32_t added, std::size_t depth) const
    {
        return m_additions.key(m_additions.added()[added]).substr(depth);
    }

    void insertion_sort(std::size_t first, std::size_t last, std::size_t depth)
    {
        for (std::size_t k = first + 1; k < last; ++k) {
            const std::uint32_t moving = m_order[k];
            const std::string_view key = rest(moving, depth);
            std::size_t at = k;
            while (at > first && key < rest(m_order[at - 1], depth)) {
                m_order[at] = m_order[at - 1];
                --at;
            }
            m_order[at] = moving;
        }
    }

    const Additions &m_additions;
    std::vector<std::uint32_t> &m_order;
    std::vector<std::uint32_t> m_spare;
};

// A reading form: its text is the whole key, unless the key is too long to be counted in a suffix.
Form reading_form(Additions &additions, std::uint32_t entry, std::string_view reading)
{
    if (reading.size() <= 0xFFFF)
        return Form{entry, 0, static_cast<std::uint16_t>(reading.size()), FormKind::Reading};
    return Form{entry, additions.stem(reading), 0, FormKind::Reading};
}

} // namespace

Lexicon Lexicon::build(const std::vector<types::Vocab> &vocab)
{
    Additions additions;
    // First pass: written alternatives and readings, with no check for duplicates.
    std::vector<std::size_t> first_pass_end(vocab.size());
    for (std::size_t i = 0; i < vocab.size(); ++i) {
        const types::Vocab &entry = vocab[i];
        const auto index = static_cast<std::uint32_t>(i);
        if (!entry.expression.empty()) {
            for (const std::string &alternative : alternatives(entry.expression))
                additions.add(alternative, Form{index, 0, 0, FormKind::Written});
            if (!entry.reading.empty() && entry.reading != entry.expression)
                additions.add(entry.reading, reading_form(additions, index, entry.reading));
        }
        first_pass_end[i] = additions.added().size();
    }
    // Second pass: inflected forms, each under a key its entry has no form under yet.
    OwnKeys own(additions);
    for (std::size_t i = 0; i < vocab.size(); ++i) {
        const types::Vocab &entry = vocab[i];
        if (entry.expression.empty())
            continue;
        own.clear();
        for (std::size_t k = i == 0 ? 0 : first_pass_end[i - 1]; k < first_pass_end[i]; ++k)
            own.insert(additions.added()[k].key_start, additions.added()[k].key_length);
        InflectedForms forms(additions, own, static_cast<std::uint32_t>(i));
        const std::string_view reading =
            entry.reading.empty() ? std::string_view(entry.expression) : entry.reading;
        for (const std::string &alternative : alternatives(entry.expression))
            for_each_inflection_of(alternative, reading, entry.pos, forms);
    }

    // One sort by key; equal keys keep the order their forms were added in.
    const std::vector<Added> &added = additions.added();
    std::vector<std::uint32_t> order(added.size());
    std::iota(order.begin(), order.end(), 0U);
    KeySort(additions, order).run();

    Lexicon lexicon;
    std::size_t key_bytes = 0;
    std::size_t keys = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || additions.key(added[order[k]]) != additions.key(added[order[k - 1]])) {
            key_bytes += added[order[k]].key_length;
            ++keys;
        }
    }
    lexicon.m_keys.reserve(key_bytes);
    lexicon.m_key_end.reserve(keys);
    lexicon.m_form_end.reserve(keys);
    lexicon.m_forms.reserve(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::string_view key = additions.key(added[order[k]]);
        if (k == 0 || key != additions.key(added[order[k - 1]])) {
            if (k != 0)
                lexicon.m_form_end.push_back(static_cast<std::uint32_t>(lexicon.m_forms.size()));
            lexicon.m_keys.append(key);
            lexicon.m_key_end.push_back(static_cast<std::uint32_t>(lexicon.m_keys.size()));
            lexicon.max_len = std::max(lexicon.max_len, char_count(key));
        }
        lexicon.m_forms.push_back(added[order[k]].form);
    }
    if (!order.empty())
        lexicon.m_form_end.push_back(static_cast<std::uint32_t>(lexicon.m_forms.size()));
    lexicon.m_stems = additions.take_stems();
    lexicon.m_stems.shrink_to_fit();
    lexicon.m_stem = additions.take_stem_places();
    lexicon.m_stem.shrink_to_fit();

    // The first key at or after each code point below U+10000, in one pass beside the keys.
    lexicon.m_first.resize(0x10001);
    std::uint32_t at = 0;
    for (char32_t c = 0; c <= 0x10000; ++c) {
        char bytes[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        const std::string_view character(bytes, length);
        while (at < lexicon.key_count() && lexicon.key(at) < character)
            ++at;
        lexicon.m_first[c] = at;
    }
    return lexicon;
}

std::string_view Lexicon::key(std::uint32_t number) const
{
    const std::size_t start = key_start(number);
    return std::string_view(m_keys).substr(start, m_key_end[number] - start);
}

std::span<const Form> Lexicon::forms_of(std::uint32_t number) const
{
    const std::size_t start = number == 0 ? 0 : m_form_end[number - 1];
    return std::span<const Form>(m_forms).subspan(start, m_form_end[number] - start);
}

std::optional<std::span<const Form>> Lexicon::get(std::string_view key) const
{
    std::uint32_t lo = 0;
    std::uint32_t hi = static_cast<std::uint32_t>(key_count());
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (this->key(mid) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == key_count() || this->key(lo) != key)
        return std::nullopt;
    return forms_of(lo);
}

std::string Lexicon::text_of(std::string_view key, const Form &form) const
{
    const auto &[start, length] = m_stem[form.prefix];
    std::string text;
    text.reserve(length + form.suffix);
    text.append(m_stems, start, length);
    text.append(key.substr(key.size() - std::min<std::size_t>(form.suffix, key.size())));
    return text;
}

std::pair<std::uint32_t, std::uint32_t> Lexicon::narrow(std::uint32_t lo, std::uint32_t hi, std::size_t depth,
                                                        std::string_view next) const
{
    // How the bytes of key k after the shared `depth` compare with `next`: a key that ends first
    // is smaller.
    const auto compare = [&](std::uint32_t k) {
        const std::size_t start = key_start(k) + depth;
        const std::size_t available = m_key_end[k] - start;
        const int c = std::memcmp(m_keys.data() + start, next.data(), std::min(available, next.size()));
        if (c != 0)
            return c;
        return available < next.size() ? -1 : 0;
    };
    std::uint32_t first = lo;
    std::uint32_t last = hi;
    while (first < last) {
        const std::uint32_t mid = first + (last - first) / 2;
        if (compare(mid) < 0)
            first = mid + 1;
        else
            last = mid;
    }
    last = hi;
    std::uint32_t end = first;
    while (end < last) {
        const std::uint32_t mid = end + (last - end) / 2;
        if (compare(mid) <= 0)
            end = mid + 1;
        else
            last = mid;
    }
    return {first, end};
}

Lexicon::Hit Lexicon::longest_at(std::string_view text, std::span<const std::size_t> boundaries) const
{
    Hit hit;
    if (boundaries.size() < 2 || key_count() == 0)
        return hit;
    const std::size_t start = boundaries[0];
    std::uint32_t lo = 0;
    std::uint32_t hi = static_cast<std::uint32_t>(key_count());
    const std::string_view first = text.substr(start, boundaries[1] - start);
    if (const Utf8Char c = decode_utf8(first); c.length == first.size() && c.code_point < 0x10000) {
        lo = m_first[c.code_point];
        hi = m_first[c.code_point + 1];
    }
    for (std::size_t length = 1; length < boundaries.size() && lo < hi; ++length) {
        const std::size_t depth = boundaries[length - 1] - start;
        const std::string_view next =
            text.substr(boundaries[length - 1], boundaries[length] - boundaries[length - 1]);
        std::tie(lo, hi) = narrow(lo, hi, depth, next);
        if (lo < hi && m_key_end[lo] - key_start(lo) == depth + next.size())
            hit = {length, lo};
    }
    return hit;
}

std::size_t Lexicon::memory_bytes() const
{
    return sizeof(Lexicon) + m_keys.capacity() + m_key_end.capacity() * sizeof(std::uint32_t) +
           m_form_end.capacity() * sizeof(std::uint32_t) + m_forms.capacity() * sizeof(Form) +
           m_stems.capacity() + m_stem.capacity() * sizeof(m_stem.front()) +
           m_first.capacity() * sizeof(std::uint32_t);
}

} // namespace tanviro::corpus::segment
