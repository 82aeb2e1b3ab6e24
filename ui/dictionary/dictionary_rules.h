#pragma once

// The dictionary's rules: what a search asks for, what the result list's rows
// read, which item the detail pane shows and the card it shows it on. Pure
// functions; any thread.

#include "models/card.h"
#include "records/dictionary.h"
#include "records/language_study.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace tanviro::dictionary {

// What the type picker searches; any value but 0 and 1 is grammar.
enum class Mode { vocab, kanji, grammar };
Mode modeOf(int mode);

inline constexpr qint64 vocabLimit = 50;
inline constexpr qint64 listLimit = 30; // kanji and grammar
inline constexpr qint64 collocationLimit = 8;

// The level chips' values after "All", in order.
QStringList levels();

// An empty field (spaces are text) with no level filter searches nothing.
bool searchesNothing(const QString &query, const std::optional<QString> &levelFilter);

// One row of the result list; the subtitle is empty where none is shown (it
// is empty or repeats the title), the level empty where no badge is shown.
struct MasterRow
{
    QString title;
    QString subtitle;
    QString meaning;
    QString level;
    friend bool operator==(const MasterRow &, const MasterRow &) = default;
};
MasterRow vocabRow(const VocabDTO &word, const QString &glossLang);
MasterRow kanjiRow(const KanjiDTO &kanji, const QString &glossLang);
MasterRow grammarRow(const GrammarDTO &point, const QString &glossLang);

// The item the detail pane shows: the first whose identity equals the
// selection, else the first of the list; none for an empty list.
template <typename Item, typename Id, typename IdOf>
std::optional<std::size_t> shownIndex(const std::vector<Item> &items, const std::optional<Id> &selection,
                                      IdOf idOf)
{
    if (items.empty())
        return std::nullopt;
    if (selection) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (idOf(items[i]) == *selection)
                return i;
        }
    }
    return 0;
}

// The revealed card of a word: no preferred level, never reviewed, due `now`.
Card wordCard(const VocabDTO &word, const QString &glossLang, const QDateTime &now);
// The card of a grammar point: the pattern as expression and reading, no
// reading in Sino-Vietnamese, no example and no mnemonic.
Card grammarCard(const GrammarDTO &point, const QString &glossLang, const QDateTime &now);

// A collocation's reading as shown: empty when absent or equal to the
// expression.
QString collocationReading(const CollocationDTO &collocation);

} // namespace tanviro::dictionary
