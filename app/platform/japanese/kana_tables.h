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

namespace tanviro {

using Kana = std::u16string_view;

inline QString kanaText(Kana kana)
{
    return QString::fromUtf16(kana.data(), qsizetype(kana.size()));
}

// Whether `word` is one of `table`'s entries.
inline bool listed(std::span<const Kana> table, QStringView word)
{
    return std::any_of(table.begin(), table.end(), [&](Kana entry) { return QStringView(entry) == word; });
}

// Whether `word` ends in one of `endings` (大雨 in 雨, パン屋 in 屋).
inline bool endsInOneOf(std::span<const Kana> endings, QStringView word)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&](Kana ending) { return word.endsWith(QStringView(ending)); });
}

// The first entry that `holds`, looking through the tables of `kinds` one
// after another (each kind of word's table of a rule); none where none does.
template <typename Entry, std::size_t kindCount, typename Holds>
const Entry *firstEntry(const std::array<std::span<const Entry>, kindCount> &kinds, Holds holds)
{
    for (const std::span<const Entry> kind : kinds) {
        const auto found = std::find_if(kind.begin(), kind.end(), holds);
        if (found != kind.end())
            return &*found;
    }
    return nullptr;
}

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
