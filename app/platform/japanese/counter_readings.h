#pragma once

// How Japanese reads numbers from 1 to 9999億9999万9999, alone and with a
// counter after them, decimals, and figures digit by digit. Readings are
// hiragana. Pure; any thread.

#include <QString>

#include <optional>

namespace tanviro {

// A number as it is written: its value (1 to 9999億9999万9999), whether a 1
// is written before its thousands (一千 いっせん, where 千 alone is せん), whether
// 何 stands for its first digit (何 3, 何百 300: 何本 なんぼん, 何百 なんびゃく), and
// whether it is the second of two numbers in a row that give a rough count
// (the 3 of 2、3日 にさんにち), whose counter never makes a word of its own with
// it (三日 みっか).
struct WrittenNumber
{
    static constexpr qint64 largest = 9999'9999'9999;

    qint64 value = 0;
    bool oneThousand = false;
    bool asksHowMany = false;
    bool secondOfTwo = false;
};

// The number's reading, with the sound changes of 百 and 千 (さんびゃく, はっせん);
// before 万 and 億 its places read as a number of their own (ごじゅうまん), and
// a thousand alone there is いっせん (いっせんまん, せんにひゃくまん).
QString numberReading(const WrittenNumber &number);

// Figures (ASCII or full-width) read digit by digit (0 ぜろ: 110 いちいちぜろ);
// other characters are passed over.
QString digitsReading(QStringView figures);

// A decimal: the whole part read as before 点 (いってん, じゅってん; a value of
// 0 れいてん), then each figure of `fraction` (1.5 いってんご, 0.25 れいてんにご).
QString decimalReading(const WrittenNumber &whole, QStringView fraction);

// The number and the counter read together with the counter's sound changes
// (三本 さんぼん, 八分 はっぷん, 二十日 はつか, 六か月 ろっかげつ, 十パーセント
// じゅっぱーせんと); 日間, 時間, 分間 and the like read as their counter with かん
// after it. Units written in Latin letters or a sign are their counters (km
// and kg キロ, cm センチ, g グラム, mg ミリグラム, mm ミリ, m メートル, ml ミリリット
// ル, L リットル, % パーセント, ℃ ど). 何 reads なん and the counter as it sounds
// after 三 (何本 なんぼん), except where 三 and the counter make a word of their
// own (三日 みっか): there なん and the counter's own reading (何日 なんにち).
// None for a counter the rule does not know.
std::optional<QString> countedReading(const WrittenNumber &number, QStringView counter);

// The counter's own reading (本 ほん, ヶ月 かげつ); none for a counter the rule
// does not know.
std::optional<QString> counterKana(QStringView counter);

} // namespace tanviro
