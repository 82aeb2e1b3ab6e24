#pragma once

#include "models/card.h"
#include "records/dictionary.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro::games {

// One kanji with its Sino-Vietnamese reading. Texts are kept in their NFC
// form; `id` is the pair's place in the pool as built, unique within a load.
struct KanjiPair
{
    int id = 0;
    QString kanji;
    QString hanViet; // trimmed, never empty
    QString reading; // may be empty
    QString meaning;

    friend bool operator==(const KanjiPair &, const KanjiPair &) = default;
};

enum class ConnectSide { kanji, hanviet };

inline constexpr int connectBoardSize = 4; // pairs per board
inline constexpr int connectMinPairs = 4;  // the fewest a lesson must give
inline constexpr qint64 connectSearchLimit = 50;

// Pairs of the searched kanji in the service's order: a record goes when it
// has no Hán Việt reading, when its first one is blank (the others are not
// looked at) or when its kanji already made a pair. The reading is the first
// on reading, else the first kun reading, else empty. Ids from 0.
QList<KanjiPair> levelPairs(const std::vector<KanjiDTO> &records, const QString &glossLang);
// Pairs of the lesson's kanji cards in deck order; a card without a usable
// Hán Việt reading goes, a repeated kanji stays. Ids from 0.
QList<KanjiPair> lessonPairs(const QList<Card> &deck);

// The next board: the pool's first four pairs (all of them when fewer).
QList<KanjiPair> nextBoard(const QList<KanjiPair> &pool);

// What a match says: the kanji, "、" and the reading, or the kanji alone.
QString connectSpeech(const KanjiPair &pair);
// The Hán Việt tile's text: the reading in upper case.
QString hanVietLabel(const QString &hanViet);

// The selected tile of each column, by pair id.
struct ConnectSelection
{
    std::optional<int> kanji;
    std::optional<int> hanViet;

    friend bool operator==(const ConnectSelection &, const ConnectSelection &) = default;
};
// A tap on a tile: the same tile again clears its column's selection,
// another tile of the column takes it.
ConnectSelection tapped(ConnectSelection selection, ConnectSide side, int id);

// Nothing is judged until both columns have a selection.
enum class ConnectJudgement { open, match, wrong };
ConnectJudgement judge(const ConnectSelection &selection);

// The counts line over the board: "1 pair", "3 pairs".
QString connectPairsText(int matched);
// The finish line: "10 pairs · 1 mistake".
QString connectResultLine(int matched, int mistakes);

} // namespace tanviro::games
