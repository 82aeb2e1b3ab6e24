/*
 * Decides which vault items the explorer keeps and words what it shows of them. An item is first
 * turned into an entry whose texts are already in search form, so the filter does no text
 * conversion of its own and compares them directly with a query brought to the same form. The
 * remaining functions read the original item instead, because they need its counts and display
 * text. None of them holds state.
 */
#include "stats/explorer_rules.h"

#include "stats/stats_rules.h"
#include "text/count_text.h"
#include "text/search_text.h"

namespace tanviro::stats {

namespace {

std::optional<QString> explorerSearchForm(const std::optional<QString> &text)
{
    // An absent text stays absent instead of becoming an empty string, so explorerHolds can skip
    // it.
    if (!text)
        return std::nullopt;
    return searchForm(*text);
}

bool explorerHolds(const std::optional<QString> &text, const QString &query)
{
    return text && text->contains(query);
}

} // namespace

ExplorerEntry explorerEntry(const VaultItemState &item, qsizetype index)
{
    return ExplorerEntry{index,
                         searchForm(item.termDisplay),
                         explorerSearchForm(item.reading),
                         explorerSearchForm(item.hanViet),
                         explorerSearchForm(item.meaningVi),
                         item.fsrsState,
                         item.dueUnix};
}

bool explorerKeeps(const ExplorerEntry &entry, std::optional<int> filter, const QString &query,
                   double nowUnix)
{
    // An empty optional never equals a number, so having no filter passes this test and the next
    // one.
    if (filter == explorerLearningFilter)
        return false;
    if (filter) {
        // The due chip looks only at the due time and ignores the state; any other value must
        // equal the state exactly.
        if (*filter == explorerDueFilter ? entry.dueUnix > nowUnix : entry.state != *filter)
            return false;
    }
    if (query.isEmpty())
        return true;
    return entry.term.contains(query) || explorerHolds(entry.reading, query) ||
           explorerHolds(entry.hanViet, query) || explorerHolds(entry.meaning, query);
}

QString explorerTint(const VaultItemState &item)
{
    if (item.lapses > 0)
        return QStringLiteral("sakura");
    if (item.reps > 0)
        return QStringLiteral("matcha");
    return QStringLiteral("inkSubtle");
}

QString explorerStatus(const VaultItemState &item)
{
    // Tested before the lapses, so the "wrong" text never shows a total of 0.
    if (item.reps == 0)
        return tr(QT_TRANSLATE_NOOP("StatsPage", "New"));
    if (item.lapses > 0)
        return tr(QT_TRANSLATE_NOOP("StatsPage", "%1/%2 wrong")).arg(item.lapses).arg(item.reps);
    return countText(item.reps, tr(QT_TRANSLATE_NOOP("StatsPage", "Reviewed %1 time")),
                     tr(QT_TRANSLATE_NOOP("StatsPage", "Reviewed %1 times")));
}

QString explorerStability(const VaultItemState &item)
{
    // Written as a negation so that a NaN stability also gives no text.
    if (!(item.stability > 0))
        return {};
    // A dot whatever the learner's language.
    return tr(QT_TRANSLATE_NOOP("StatsPage", "Stability %1d")).arg(QString::number(item.stability, 'f', 1));
}

QString explorerTileFooter(const VaultItemState &item)
{
    if (item.reps > 0)
        return tr(QT_TRANSLATE_NOOP("StatsPage", "Reviewed %1×")).arg(item.reps);
    return tr(QT_TRANSLATE_NOOP("StatsPage", "Not learned"));
}

QString explorerReading(const VaultItemState &item)
{
    const QString reading = item.reading.value_or(QString());
    return reading == item.termDisplay ? QString() : reading;
}

} // namespace tanviro::stats
