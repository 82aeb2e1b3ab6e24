#pragma once

#include "models/card.h"
#include "models/memory_state.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// One scheduling result of the core library.
struct FsrsNextState
{
    double stability = 0;
    double difficulty = 0;
    qint64 intervalDays = 0;
    qint64 fsrsState = 0;

    // Keys "stability", "difficulty", "interval_days", "fsrs_state", all required.
    static FsrsNextState fromJson(const nlohmann::json &value);
    nlohmann::json toJson() const;
    friend bool operator==(const FsrsNextState &, const FsrsNextState &) = default;
};

// One vault card as the core library returns it.
struct VaultItemState
{
    QString itemType;
    QString itemKey; // without the type prefix
    QString termDisplay;
    std::optional<QString> reading;
    std::optional<QString> hanViet;
    std::optional<QString> meaningVi;
    QString level;
    double stability = 0;
    double difficulty = 0;
    qint64 reps = 0;
    qint64 lapses = 0;
    qint64 fsrsState = 0;
    double dueUnix = 0;
    std::optional<double> lastReviewUnix;

    static VaultItemState fromJson(const nlohmann::json &value);
    nlohmann::json toJson() const;

    // The vault record of a study card: item type and key split from the
    // card's item key, an empty reading as none, the meaning always present.
    static VaultItemState fromCard(const Card &card);
    // The card's memory: due and last review from Unix seconds.
    MemoryState memoryState() const;
    // A study card: item key "<type>:<key>", kind from the type (unknown: vocab).
    Card card() const;

    friend bool operator==(const VaultItemState &, const VaultItemState &) = default;
};

// Verb conjugation results of the core library.
struct ConjugatedForm
{
    QString name;
    QString expression;
    QString reading;
    friend bool operator==(const ConjugatedForm &, const ConjugatedForm &) = default;
};

struct ConjugationResult
{
    QString group;
    QList<ConjugatedForm> forms;

    // The first form with that name, or none.
    std::optional<ConjugatedForm> form(const QString &name) const;

    static ConjugationResult fromJson(const nlohmann::json &value);
    nlohmann::json toJson() const;
    friend bool operator==(const ConjugationResult &, const ConjugationResult &) = default;
};

// Vault item type and item key of a card: Card::itemKey split at its first
// colon when both sides are non-empty; otherwise the card's kind and the whole
// item key.
struct VaultItemId
{
    QString itemType;
    QString itemKey;
    static VaultItemId of(const Card &card);
    // An item key split at its first colon; none unless both sides are
    // non-empty (":vocab:42" and "vocab:" give none, "grammar:a:b" gives
    // "grammar" and "a:b"). Only such keys are handed to the vault.
    static std::optional<VaultItemId> split(const QString &itemKey);
    // Whether the vault takes items of this type at all: a card kind's
    // ("vocab", "kanji", "grammar"). It refuses any other (a lesson's
    // collocation or word pair) however often it is asked.
    bool typeTakenByVault() const;
    friend bool operator==(const VaultItemId &, const VaultItemId &) = default;
};

// Unix seconds (fraction included) of a date and back.
double toUnixSeconds(const QDateTime &date);
QDateTime fromUnixSeconds(double seconds);

} // namespace tanviro
