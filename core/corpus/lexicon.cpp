// The segmentation lexicon. The build writes every key into one block of text as it goes, sorts
// the keys once and lays them out in byte order with their forms beside them; a lookup is a binary
// search, and the longest key at a place in a text is found by narrowing the keys one character at
// a time.
#include "corpus/segment.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <utility>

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

    // Room for that many written and reading forms, inflected forms and bytes of keys, so that the
    // blocks are not copied as they grow.
    void reserve(std::size_t forms, std::size_t inflected, std::size_t key_bytes)
    {
        m_added.reserve(forms);
        m_inflected.reserve(inflected);
        m_keys.reserve(key_bytes);
    }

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
    // An inflected form, kept apart from the written and reading forms of every entry.
    void add_inflected(std::uint32_t start, Form form)
    {
        m_inflected.push_back({start, static_cast<std::uint32_t>(m_keys.size() - start), form});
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

    std::string_view keys() const { return m_keys; }
    const LargeVector<Added> &added() const { return m_added; }
    // Every form: the written and reading forms of every entry, then the inflected ones, which is
    // the order in which forms under one key are kept.
    LargeVector<Added> take_added()
    {
        LargeVector<Added> all;
        all.reserve(m_added.size() + m_inflected.size());
        all.insert(all.end(), m_added.begin(), m_added.end());
        all.insert(all.end(), m_inflected.begin(), m_inflected.end());
        m_added = {};
        m_inflected = {};
        return all;
    }
    std::string take_stems() { return std::move(m_stems); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> take_stem_places() { return std::move(m_stem); }

private:
    LargeString m_keys;
    LargeVector<Added> m_added;
    LargeVector<Added> m_inflected;
    std::string m_stems;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_stem;
};

// A quick hash of a key for the set of one entry's keys, which differ mostly in their endings: the
// length and the last eight bytes.
std::size_t ending_hash(std::string_view key)
{
    std::uint64_t tail = 0;
    const std::size_t count = std::min<std::size_t>(sizeof tail, key.size());
    std::memcpy(&tail, key.data() + key.size() - count, count);
    return static_cast<std::size_t>(((tail ^ key.size()) * 0x9E3779B97F4A7C15ULL) >> 32);
}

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
        std::size_t slot = ending_hash(key) & (m_slots.size() - 1);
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
            std::size_t at = ending_hash(key) & (m_slots.size() - 1);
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
        m_additions.add_inflected(start,
                                  Form{m_entry, m_additions.stem(reading_stem), tail, FormKind::Inflected});
    }

private:
    Additions &m_additions;
    OwnKeys &m_own;
    std::uint32_t m_entry;
};

// Sorts the additions by key, equal keys in the order they were added: a most-significant-byte
// radix sort over the keys' bytes that hands groups of a few hundred keys, and groups still alike
// after many bytes, to a comparison sort (so that long shared prefixes never recurse deeply).
class KeySort
{
public:
    KeySort(std::string_view keys, LargeVector<Added> &added)
        : m_keys(keys), m_added(added), m_repeats(added.size()), m_spare_block(added.size() * sizeof(Added)),
          m_spare(reinterpret_cast<Added *>(m_spare_block.data()))
    {}

    // Sorts, and says for each place whether its key is the one before it again.
    LargeVector<std::uint8_t> run()
    {
        sort(0, m_added.size(), 0);
        return std::move(m_repeats);
    }

private:
    static constexpr std::size_t kSmall = 256;
    static constexpr std::size_t kDeepest = 48;

    void sort(std::size_t first, std::size_t last, std::size_t depth)
    {
        const auto begin = m_added.begin();
        if (last - first <= kSmall || depth >= kDeepest) {
            sort_by_comparison(first, last, depth);
            return;
        }
        std::array<std::uint32_t, 258> start{};
        for (std::size_t k = first; k < last; ++k)
            ++start[bucket(m_added[k], depth) + 1U];
        start[0] = static_cast<std::uint32_t>(first);
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        std::array<std::uint32_t, 258> next = start;
        for (std::size_t k = first; k < last; ++k)
            m_spare[next[bucket(m_added[k], depth)]++] = m_added[k];
        std::copy(m_spare + first, m_spare + last, begin + static_cast<std::ptrdiff_t>(first));
        // Bucket 0 holds keys that end here: all equal, already in the order they were added.
        for (std::size_t k = start[0] + 1U; k < start[1]; ++k)
            m_repeats[k] = 1;
        for (std::size_t b = 1; b < 257; ++b) {
            if (start[b + 1] - start[b] > 1)
                sort(start[b], start[b + 1], depth + 1);
        }
    }

    // A comparison sort of keys that agree on their first `depth` bytes, by the next eight bytes
    // held beside each key and then by the rest; equal keys keep their order, which the byte
    // passes before kept from the order they were added in.
    void sort_by_comparison(std::size_t first, std::size_t last, std::size_t depth)
    {
        m_heads.clear();
        for (std::size_t k = first; k < last; ++k)
            m_heads.push_back({head(m_added[k], depth), static_cast<std::uint32_t>(k)});
        std::sort(m_heads.begin(), m_heads.end(), [&](const Head &a, const Head &b) {
            if (a.bytes != b.bytes)
                return a.bytes < b.bytes;
            const int c = compare_from(m_added[a.at], m_added[b.at], depth + 8);
            return c != 0 ? c < 0 : a.at < b.at;
        });
        for (std::size_t k = 0; k < m_heads.size(); ++k) {
            m_spare[first + k] = m_added[m_heads[k].at];
            if (k > 0 && m_heads[k].bytes == m_heads[k - 1].bytes &&
                compare_from(m_added[m_heads[k].at], m_added[m_heads[k - 1].at], depth + 8) == 0)
                m_repeats[first + k] = 1;
        }
        std::copy(m_spare + first, m_spare + last, m_added.begin() + static_cast<std::ptrdiff_t>(first));
    }

    // 0 for a key that ends before `depth`, else 1 + its byte there.
    std::size_t bucket(const Added &added, std::size_t depth) const
    {
        return depth < added.key_length ? 1 + static_cast<unsigned char>(m_keys[added.key_start + depth]) : 0;
    }

    // The eight bytes of a key from `depth` as one number that orders as the bytes do (a key that
    // ends sooner is padded with zero bytes, so the rest and the length decide between equal ones).
    std::uint64_t head(const Added &added, std::size_t depth) const
    {
        std::uint64_t bytes = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            bytes <<= 8;
            if (depth + k < added.key_length)
                bytes |= static_cast<unsigned char>(m_keys[added.key_start + depth + k]);
        }
        return bytes;
    }

    // How two keys compare after their first `depth` bytes; the shorter of a key and its prefix first.
    int compare_from(const Added &a, const Added &b, std::size_t depth) const
    {
        const char *x = m_keys.data() + a.key_start;
        const char *y = m_keys.data() + b.key_start;
        const std::size_t common = std::min(a.key_length, b.key_length);
        for (std::size_t k = std::min(depth, common); k < common; ++k) {
            if (x[k] != y[k])
                return static_cast<unsigned char>(x[k]) < static_cast<unsigned char>(y[k]) ? -1 : 1;
        }
        return a.key_length == b.key_length ? 0 : (a.key_length < b.key_length ? -1 : 1);
    }

    std::string_view m_keys;
    LargeVector<Added> &m_added;
    LargeVector<std::uint8_t> m_repeats;
    // Room the passes move the additions through; left unfilled, as every place is written before it
    // is read.
    LargeBlock m_spare_block;
    Added *m_spare;
    struct Head
    {
        std::uint64_t bytes;
        std::uint32_t at;
    };
    std::vector<Head> m_heads;
};

// A reading form: its text is the whole key, unless the key is too long to be counted in a suffix.
Form reading_form(Additions &additions, std::uint32_t entry, std::string_view reading)
{
    if (reading.size() <= 0xFFFF)
        return Form{entry, 0, static_cast<std::uint16_t>(reading.size()), FormKind::Reading};
    return Form{entry, additions.stem(reading), 0, FormKind::Reading};
}

} // namespace

// The forms of the entries handed over so far.
struct Lexicon::Builder::Forms
{
    Forms() : own(additions) {}

    Additions additions;
    OwnKeys own;
};

Lexicon::Builder::Builder(std::size_t expected) : m_forms(std::make_unique<Forms>())
{
    reserve(expected);
}

void Lexicon::Builder::reserve(std::size_t entries)
{
    // An entry has two forms before its inflections, and a verb some forty of them.
    m_forms->additions.reserve(entries * 2, entries * 30, entries * 32 * 16);
}

Lexicon::Builder::~Builder() = default;

void Lexicon::Builder::add(const types::Vocab *entries, std::size_t first, std::size_t last)
{
    Additions &additions = m_forms->additions;
    OwnKeys &own = m_forms->own;
    for (std::size_t i = first; i < last; ++i) {
        const types::Vocab &entry = entries[i];
        if (entry.expression.empty())
            continue;
        const auto index = static_cast<std::uint32_t>(i);
        // The written alternatives and the reading, with no check for duplicates.
        const std::size_t own_start = additions.added().size();
        const std::vector<std::string> written = alternatives(entry.expression);
        for (const std::string &alternative : written)
            additions.add(alternative, Form{index, 0, 0, FormKind::Written});
        if (!entry.reading.empty() && entry.reading != entry.expression)
            additions.add(entry.reading, reading_form(additions, index, entry.reading));
        // The inflected forms, each under a key the entry has no form under yet.
        own.clear();
        for (std::size_t k = own_start; k < additions.added().size(); ++k)
            own.insert(additions.added()[k].key_start, additions.added()[k].key_length);
        InflectedForms forms(additions, own, index);
        const std::string_view reading =
            entry.reading.empty() ? std::string_view(entry.expression) : entry.reading;
        for (const std::string &alternative : written)
            for_each_inflection_of(alternative, reading, entry.pos, forms);
    }
}

Lexicon Lexicon::build(const std::vector<types::Vocab> &vocab)
{
    Builder builder(vocab.size());
    builder.add(vocab.data(), 0, vocab.size());
    return builder.finish();
}

Lexicon Lexicon::Builder::finish()
{
    Additions &additions = m_forms->additions;
    // One sort by key; equal keys keep the order their forms were added in.
    LargeVector<Added> sorted = additions.take_added();
    const LargeVector<std::uint8_t> repeats = KeySort(additions.keys(), sorted).run();

    // Each key once, beside its forms, in one pass over the sorted additions, into arrays of the
    // size they end with, all in one block.
    std::size_t key_count = 0;
    std::size_t key_bytes = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (repeats[k] == 0) {
            ++key_count;
            key_bytes += sorted[k].key_length;
        }
    }
    Lexicon lexicon;
    lexicon.m_block =
        LargeBlock(3 * key_count * sizeof(std::uint32_t) + sorted.size() * sizeof(Form) + key_bytes);
    auto *const key_end = reinterpret_cast<std::uint32_t *>(lexicon.m_block.data());
    auto *const form_end = key_end + key_count;
    auto *const second_of = reinterpret_cast<char32_t *>(form_end + key_count);
    auto *const forms = reinterpret_cast<Form *>(second_of + key_count);
    auto *const key_text = reinterpret_cast<char *>(forms + sorted.size());
    const std::string_view keys = additions.keys();
    std::size_t key_number = 0;
    std::uint32_t key_at = 0;
    bool seconds_whole = true;
    // The first key at or after each code point up to U+10000, filled beside the keys.
    lexicon.m_first.resize(0x10001);
    std::uint32_t *const first_key = lexicon.m_first.data();
    char32_t first_after = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const Added &added = sorted[k];
        if (repeats[k] == 0) {
            if (key_number > 0)
                form_end[key_number - 1] = static_cast<std::uint32_t>(k);
            const std::string_view key = keys.substr(added.key_start, added.key_length);
            std::memcpy(key_text + key_at, key.data(), key.size());
            key_at += added.key_length;
            key_end[key_number] = key_at;
            lexicon.max_len = std::max(lexicon.max_len, char_count(key));
            const Utf8Char first = decode_utf8(key);
            lexicon.m_first_is_whole = lexicon.m_first_is_whole && first.length > 0;
            // The code points from the one after the last key's first character up to this key's
            // first one have this key as their first (the keys being in the order of their
            // first characters while each begins with a whole one).
            if (lexicon.m_first_is_whole && first_after <= 0x10000 && first.code_point >= first_after) {
                const char32_t last = std::min<char32_t>(first.code_point, 0x10000);
                std::fill(first_key + first_after, first_key + last + 1,
                          static_cast<std::uint32_t>(key_number));
                first_after = last + 1;
            }
            const Utf8Char second = first.length > 0 && first.length < key.size()
                                        ? decode_utf8(key.substr(first.length))
                                        : Utf8Char{};
            seconds_whole =
                seconds_whole && first.length > 0 && (first.length == key.size() || second.length > 0);
            second_of[key_number] = first.length < key.size() ? second.code_point + 1 : 0;
            ++key_number;
        }
        forms[k] = added.form;
    }
    if (key_number > 0)
        form_end[key_number - 1] = static_cast<std::uint32_t>(sorted.size());
    lexicon.m_keys = std::string_view(key_text, key_bytes);
    lexicon.m_key_end = std::span<const std::uint32_t>(key_end, key_count);
    lexicon.m_form_end = std::span<const std::uint32_t>(form_end, key_count);
    lexicon.m_forms = std::span<const Form>(forms, sorted.size());
    if (seconds_whole)
        lexicon.m_second = std::span<const char32_t>(second_of, key_count);
    lexicon.m_stems = additions.take_stems();
    lexicon.m_stems.shrink_to_fit();
    lexicon.m_stem = additions.take_stem_places();
    lexicon.m_stem.shrink_to_fit();

    if (lexicon.m_first_is_whole) {
        // Code points after every key's first character come after every key.
        std::fill(first_key + std::min<char32_t>(first_after, 0x10001), first_key + 0x10001,
                  static_cast<std::uint32_t>(key_count));
        return lexicon;
    }
    // A key that begins with a byte of no whole character is placed by its bytes: the first key at
    // or after each code point's bytes, in one pass beside the keys.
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

Lexicon::Lexicon(Lexicon &&other) noexcept
{
    *this = std::move(other);
}

Lexicon &Lexicon::operator=(Lexicon &&other) noexcept
{
    max_len = std::exchange(other.max_len, 1);
    m_block = std::move(other.m_block);
    m_keys = std::exchange(other.m_keys, {});
    m_key_end = std::exchange(other.m_key_end, {});
    m_form_end = std::exchange(other.m_form_end, {});
    m_forms = std::exchange(other.m_forms, {});
    m_stems = std::move(other.m_stems);
    m_stem = std::move(other.m_stem);
    m_first = std::move(other.m_first);
    m_first_is_whole = std::exchange(other.m_first_is_whole, true);
    m_second = std::exchange(other.m_second, {});
    return *this;
}

std::string_view Lexicon::key(std::uint32_t number) const
{
    const std::size_t start = key_start(number);
    return m_keys.substr(start, m_key_end[number] - start);
}

std::span<const Form> Lexicon::forms_of(std::uint32_t number) const
{
    const std::size_t start = number == 0 ? 0 : m_form_end[number - 1];
    return m_forms.subspan(start, m_form_end[number] - start);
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
        const std::size_t common = std::min(available, next.size());
        for (std::size_t b = 0; b < common; ++b) {
            const auto ours = static_cast<unsigned char>(m_keys[start + b]);
            const auto theirs = static_cast<unsigned char>(next[b]);
            if (ours != theirs)
                return ours < theirs ? -1 : 1;
        }
        return available < next.size() ? -1 : 0;
    };
    if (hi - lo <= 16) {
        // A few keys: one pass in order, cheaper than a search.
        std::uint32_t first = lo;
        while (first < hi && compare(first) < 0)
            ++first;
        std::uint32_t end = first;
        while (end < hi && compare(end) == 0)
            ++end;
        return {first, end};
    }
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
    std::size_t length = 1;
    const std::string_view first = text.substr(start, boundaries[1] - start);
    if (const Utf8Char c = decode_utf8(first); c.length == first.size() && c.code_point < 0x10000) {
        lo = m_first[c.code_point];
        hi = m_first[c.code_point + 1];
        // When every key begins with a whole character, these are exactly the keys that begin with
        // this one.
        if (m_first_is_whole) {
            if (lo < hi && m_key_end[lo] - key_start(lo) == first.size())
                hit = {1, lo};
            length = 2;
            // The second character by the numbers kept beside the keys, which order as the keys do.
            if (!m_second.empty() && boundaries.size() > 2 && lo < hi) {
                const std::string_view second = text.substr(boundaries[1], boundaries[2] - boundaries[1]);
                if (const Utf8Char d = decode_utf8(second); d.length == second.size()) {
                    const auto begin = m_second.begin();
                    const auto found = std::equal_range(begin + lo, begin + hi, d.code_point + 1);
                    lo = static_cast<std::uint32_t>(found.first - begin);
                    hi = static_cast<std::uint32_t>(found.second - begin);
                    if (lo < hi && m_key_end[lo] - key_start(lo) == first.size() + second.size())
                        hit = {2, lo};
                    length = 3;
                }
            }
        }
    }
    for (; length < boundaries.size() && lo < hi; ++length) {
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
    return sizeof(Lexicon) + m_block.footprint() + m_stems.capacity() +
           m_stem.capacity() * sizeof(m_stem.front()) + m_first.capacity() * sizeof(std::uint32_t);
}

} // namespace tanviro::corpus::segment
