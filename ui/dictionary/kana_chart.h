#pragma once

// The kana chart's fixed tables (the basic, voiced and contracted
// syllables in hiragana with their Hepburn romaji) and the display in
// katakana. Built once, on first use; pure; any thread.

#include <QList>
#include <QString>

#include <optional>

namespace tanviro::kana {

struct Cell
{
    QString kana; // hiragana, one or two characters
    QString romaji;
    friend bool operator==(const Cell &, const Cell &) = default;
};
// A row of the chart; an absent cell is an empty position.
using Row = QList<std::optional<Cell>>;

struct Section
{
    QString title;
    int columns = 0;
    QList<Row> rows;
};

const Section &seion();  // 10 rows of 5
const Section &dakuon(); // 5 rows of 5
const Section &yoon();   // 11 rows of 3

// Every hiragana scalar from ぁ (U+3041) to ゖ (U+3096) moved to its
// katakana (+0x60); everything else kept.
QString toKatakana(const QString &text);
// The kana as the chart shows it: script 0 hiragana, any other katakana.
QString display(const QString &kana, int script);

} // namespace tanviro::kana
