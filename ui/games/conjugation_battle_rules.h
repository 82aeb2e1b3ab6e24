#pragma once

#include "bridge/bridge_records.h"
#include "models/card.h"
#include "records/dictionary.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro::games {

// A form the battle asks for: the core library's form name, its label and
// a usage hint.
struct BattleForm
{
    QString key;
    QString label;
    QString hint;
};

// The ten forms that are asked, translated once on first use.
const QList<BattleForm> &battleForms();

// The caption of a verb group ("godan", "ichidan", "suru", "kuru", "aru",
// "iku"); any other group text as it stands.
QString groupLabel(const QString &group);

// A word that may be a verb: its meaning may be empty, its tags missing.
struct BattleCandidate
{
    QString expression;
    QString reading;
    QString meaning;
    std::optional<QStringList> pos;
};

// A verb with every form the core library gave it, keyed by form name.
struct BattleVerb
{
    QString expression;
    QString reading;
    QString meaning;
    QString group;
    QHash<QString, ConjugatedForm> forms;
};

// One question: a form of a verb and four distinct options, one the answer.
struct BattleRound
{
    BattleVerb verb;
    QString formKey;
    QString formLabel;
    QString formHint;
    QString answer;
    QStringList options;
};

inline constexpr double battleTickStep = 100.0 / 70.0; // a round is 70 ticks: 7 s
inline constexpr int battleFullHp = 100;
inline constexpr int battleMissDamage = 20;
inline constexpr qint64 battleSearchLimit = 80;
inline constexpr qsizetype battleLevelEnough = 8; // fewer verbs: all levels are searched

// The searched words, in order, with meanings in `glossLang`.
QList<BattleCandidate> searchedCandidates(const std::vector<VocabDTO> &words, const QString &glossLang);
// The lesson's vocabulary cards, in deck order.
QList<BattleCandidate> lessonCandidates(const QList<Card> &deck);

// The candidates with a verb tag that the core library conjugates into at
// least one form, in input order (duplicates kept). One library call per
// tagged candidate; a failure, no result or no forms skips the word.
QList<BattleVerb> buildVerbs(const QList<BattleCandidate> &candidates);

// The next round from `verbs`, starting at position `verbIndex` (modulo
// their number) and moving it past every verb it looks at. A verb with none
// of the asked forms is passed over; each verb is looked at once at most, so
// a list where no verb has an asked form (or an empty list) gives none.
std::optional<BattleRound> deal(const QList<BattleVerb> &verbs, int &verbIndex, QRandomGenerator &random);

// The boss's loss for a right answer once the combo has been raised to `combo`.
int bossDamage(int combo);

} // namespace tanviro::games
