#pragma once

#include "bridge/bridge_records.h"
#include "models/card.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <utility>
#include <vector>

namespace tanviro {

// One of the weakest items: the most lapses first.
struct WeakItem
{
    QString id; // "<item type>:<item key>"
    QString term;
    std::optional<QString> reading;
    std::optional<QString> meaning;
    QString level;
    qint64 reps = 0;
    qint64 lapses = 0;

    // (reps - lapses) / reps; 0 without repetitions.
    double accuracy() const;
    friend bool operator==(const WeakItem &, const WeakItem &) = default;
};

// The learner's progress figures over the vault's items and the deck's cards
// that the vault does not hold yet.
struct ProgressStats
{
    static constexpr int forecastDays = 14;
    static constexpr int weakItemLimit = 10;

    int total = 0;
    int learned = 0;
    int dueNow = 0;
    QMap<qint64, int> byState;
    QMap<QString, int> learnedByLevel;
    QMap<QString, std::pair<int, int>> coverageByKind; // type -> (learned, total)
    double accuracy = 0;
    QList<int> dueForecast = QList<int>(forecastDays, 0);
    QList<WeakItem> weakItems;
    QList<VaultItemState> items;

    friend bool operator==(const ProgressStats &, const ProgressStats &) = default;
};

// Gloss maps by item key, then by language code.
using GlossMaps = QHash<QString, QMap<QString, QString>>;

// The figures of `vaultItems` plus the deck cards the vault lacks, at `now`
// (days counted in `zone`). `itemType` none or empty counts every type; the
// weak items' meanings come from `gloss` in `glossLang`, else "vi", else "en",
// else the vault's Vietnamese meaning.
ProgressStats computeProgressStats(const QList<VaultItemState> &vaultItems, const QList<Card> &deck,
                                   const QDateTime &now, const QTimeZone &zone, const QString &glossLang,
                                   const std::optional<GlossMaps> &gloss,
                                   const std::optional<QString> &itemType);

// The study card of a weak item that the review cache does not hold.
Card weakItemCard(const WeakItem &item, const QDateTime &now);

} // namespace tanviro
