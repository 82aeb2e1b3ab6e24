#pragma once

#include "models/card.h"
#include "records/dictionary.h"
#include "records/language_study.h"
#include "stores/saved_item.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro::study {

// Where the card face's save toggle keeps a card in the notebook: the kind and
// id of an item key "<kind>:<id>", else kind vocab and the whole item key.
struct SaveTarget
{
    SavedKind kind = SavedKind::vocab;
    QString key;
    friend bool operator==(const SaveTarget &, const SaveTarget &) = default;
};
SaveTarget saveTarget(const QString &itemKey);

// The grammar id of an item key: every "grammar:" removed, the rest an
// optional sign and ASCII digits within 64 bits; none otherwise.
std::optional<qint64> grammarId(const QString &itemKey);

// Whether the face conjugates the card: a vocabulary card with a part of
// speech beginning with a lower-case "v".
bool hasVerbTag(const Card &card);
// Whether any of the part-of-speech tags begins with a lower-case "v" (none: no).
bool hasVerbTag(const std::optional<QStringList> &pos);
// The Japanese label of a conjugated form, or its name when it has none.
QString conjugationLabel(const QString &formName);

// The first record of the reply whose character is exactly the expression.
std::optional<KanjiDTO> exactKanji(const std::vector<KanjiDTO> &records, const QString &expression);
// "On: a・b" and "Kun: c・d"; empty for an empty list.
QString onReadingsText(const QStringList &readings);
QString kunReadingsText(const QStringList &readings);

// The structure of the grammar section: the first non-empty formula.
QString structureFormula(const std::vector<GrammarSenseExampleDTO> &examples);
// Whether the example has a cloze: a gapped sentence and an answer.
bool hasCloze(const GrammarSenseExampleDTO &example);
// The cloze buttons in order: the answer, then up to three distractors.
QStringList clozeOptions(const GrammarSenseExampleDTO &example);
// How one cloze button looks, with the index of the picked button (none
// before a pick). Buttons are told apart by index, as texts may repeat.
enum class ClozeState { neutral, right, wrongPick, other };
ClozeState clozeState(const QStringList &options, int index, const QString &answer,
                      std::optional<int> picked);
QString clozeStateName(ClozeState state);

// The particles of a word pair, "(に ↔ を)", when both are present and one is
// not empty; else empty.
QString pairParticles(const WordPairDTO &pair);

} // namespace tanviro::study
