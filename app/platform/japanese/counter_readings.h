#pragma once

// How Japanese reads numbers from 1 to 99,999, alone and with a counter after
// them. Readings are hiragana. Pure; any thread.

#include <QString>

#include <optional>

namespace tanviro {

// The number's reading, with the sound changes of 百 and 千 (さんびゃく, はっせん).
QString numberReading(int number);

// The number and the counter read together with the counter's sound changes
// (三本 さんぼん, 八分 はっぷん, 二十日 はつか); 日間, 時間, 分間 and the like read as
// their counter with かん after it. None for a counter the rule does not know.
std::optional<QString> countedReading(int number, QStringView counter);

// Whether the rule knows the counter.
bool isKnownCounter(QStringView counter);

} // namespace tanviro
