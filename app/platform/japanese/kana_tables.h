#pragma once

// What the reading rules' tables are made of: kana and words as UTF-16
// literals, and how a rule meets a table's words among MeCab's. Pure; any
// thread.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tanviro {

using Kana = std::u16string_view;

inline QString kanaText(Kana kana)
{
    return QString::fromUtf16(kana.data(), qsizetype(kana.size()));
}

// How many entries a table holds: an array of Kana or a joined table.
template <typename Table> struct TableSize : std::tuple_size<Table>
{
};
template <std::size_t size> struct TableSize<Kana[size]> : std::integral_constant<std::size_t, size>
{
};

// The entries of `parts` one after another, as one table: a rule's table
// made of named parts of a class (word_classes.h), each word kept once.
template <typename... Parts>
constexpr std::array<Kana, (TableSize<std::remove_cv_t<Parts>>::value + ...)>
joinedTable(const Parts &...parts)
{
    std::array<Kana, (TableSize<std::remove_cv_t<Parts>>::value + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(std::begin(parts), std::end(parts), next)), ...);
    return all;
}

// Whether `word` is one of `table`'s entries.
inline bool listed(std::span<const Kana> table, QStringView word)
{
    if (word.isEmpty())
        return std::any_of(table.begin(), table.end(), [](Kana entry) { return entry.empty(); });
    // Most entries differ in length or in their first character: no call for them.
    const char16_t first = word.front().unicode();
    return std::any_of(table.begin(), table.end(), [&](Kana entry) {
        return qsizetype(entry.size()) == word.size() && entry.front() == first && QStringView(entry) == word;
    });
}

// Whether `word` ends in one of `endings` (大雨 in 雨, パン屋 in 屋).
inline bool endsInOneOf(std::span<const Kana> endings, QStringView word)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&](Kana ending) { return word.endsWith(QStringView(ending)); });
}

// The entries of a rule's tables (each kind of word's table, one after
// another) by the word each is for (its `key`): first() tries only the
// entries of the word at hand, in the order they stand, so a rule looks at
// a few entries a word instead of every entry of its tables. Made once,
// then read from any thread.
template <typename Entry> class KeyedEntries
{
public:
    template <std::size_t kindCount>
    KeyedEntries(const std::array<std::span<const Entry>, kindCount> &kinds, Kana Entry::*key)
        : m_firsts(0x10000, false)
    {
        for (const std::span<const Entry> kind : kinds) {
            for (const Entry &entry : kind) {
                m_entries[entry.*key].push_back(&entry);
                if (!(entry.*key).empty())
                    m_firsts[(entry.*key).front()] = true;
            }
        }
    }

    // The entries for `word`, in the order they stand.
    std::span<const Entry *const> of(QStringView word) const
    {
        // Most words begin with no key's first character: no need to look.
        if (word.isEmpty() || !m_firsts[word.front().unicode()])
            return {};
        const auto found = m_entries.find(Kana(word.utf16(), std::size_t(word.size())));
        return found == m_entries.end() ? std::span<const Entry *const>() : std::span(found->second);
    }

    // The first entry for `word` that `holds`; none where none does.
    template <typename Holds> const Entry *first(QStringView word, Holds holds) const
    {
        for (const Entry *entry : of(word)) {
            if (holds(*entry))
                return entry;
        }
        return nullptr;
    }

private:
    std::unordered_map<Kana, std::vector<const Entry *>> m_entries;
    // The first characters of the keys.
    std::vector<bool> m_firsts;
};

// How a rule meets the words of one of its tables among MeCab's words of a
// text.
enum class Meets {
    surface, // as one word, by its surface
    word,    // as one word, by its surface or its dictionary form
    phrase,  // so, or as two or three touching words whose surfaces spell it (お + かわり)
    pieces,  // as the words its entry holds apart by a space, one word each (風邪 薬)
};

// The words of one of the rules' tables, named as in the code, and how the
// rule meets them: what a check that MeCab gives each word so goes through.
// Words that only a sentence makes what the rule meets (particles after 何:
// で も, alone でも; MeCab's 十分, which alone it reads 十 and 分) are not
// words `alone`.
struct TableWords
{
    QString table;
    Meets meets;
    QStringList words;
    bool alone = true;
};

inline QStringList wordsOf(std::span<const Kana> table)
{
    QStringList words;
    for (const Kana word : table)
        words.append(kanaText(word));
    return words;
}

// The words of a table whose entries hold more than their word: each
// entry's `field` (a particle's surface, a homograph's dictionary form).
template <typename Entry> QStringList wordsOf(std::span<const Entry> table, Kana Entry::*field)
{
    QStringList words;
    for (const Entry &entry : table)
        words.append(kanaText(entry.*field));
    return words;
}

// The words of every table of `kinds` (each kind of word's table of a rule),
// one after another: each entry's `field`.
template <typename Entry, std::size_t kindCount>
QStringList wordsOf(const std::array<std::span<const Entry>, kindCount> &kinds, Kana Entry::*field)
{
    QStringList words;
    for (const std::span<const Entry> kind : kinds)
        words += wordsOf(kind, field);
    return words;
}

} // namespace tanviro
