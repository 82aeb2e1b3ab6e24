#pragma once

// What the reading rules' tables are made of: kana and words as UTF-16
// literals. Pure; any thread.

#include <QString>

#include <algorithm>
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

} // namespace tanviro
