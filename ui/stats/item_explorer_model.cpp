/*
 * Keeps two layers over the dashboard's statistics: one searchable entry per item, and the
 * positions of the entries that are listed. New statistics rebuild the entries and then the list,
 * while a changed filter, search or skill rebuilds only the list. Views read a row by going from
 * its position to the entry and from there to the live item in the statistics, so no display text
 * is stored here. Each relisting is announced as a full model reset followed by listChanged.
 */
#include "stats/item_explorer_model.h"

#include "async/free_elsewhere.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stats/stats_model.h"
#include "stats/stats_rules.h"
#include "study/card_speaker.h"
#include "study/card_text.h"
#include "study/study_session_host.h"
#include "text/search_text.h"

#include <QVariantMap>

namespace tanviro {

ItemExplorerModel::ItemExplorerModel(QObject *parent) : QAbstractListModel(parent) {}

void ItemExplorerModel::setStats(StatsModel *stats)
{
    if (m_stats == stats)
        return;
    // The old source must be cut off first, or its signals would go on rebuilding this list from
    // the new one. The pointer is null if that source was destroyed meanwhile.
    if (m_stats)
        disconnect(m_stats, nullptr, this, nullptr);
    m_stats = stats;
    if (m_stats) {
        connect(m_stats, &StatsModel::statsChanged, this, &ItemExplorerModel::rebuildEntries);
        connect(m_stats, &StatsModel::explorerChanged, this, &ItemExplorerModel::relist);
        connect(m_stats, &StatsModel::skillChanged, this, &ItemExplorerModel::relist);
    }
    Q_EMIT statsChanged();
    // Fills the list from what the new source holds already, without waiting for its next signal;
    // with a null source it empties the list.
    rebuildEntries();
}

bool ItemExplorerModel::tiles() const
{
    return m_stats && m_stats->selectedSkill() == QLatin1String("kanji");
}

QString ItemExplorerModel::title() const
{
    return stats::tr(QT_TRANSLATE_NOOP("StatsPage", "VAULT ITEMS (%1/%2)")).arg(m_matched).arg(total());
}

QVariantList ItemExplorerModel::chips()
{
    struct Chip
    {
        const char *label;
        int value;
    };
    // The -1 of "All" is not a state: relist turns negative values into no filter at all.
    static constexpr Chip all[] = {
        {QT_TRANSLATE_NOOP("StatsPage", "All"), -1},
        {QT_TRANSLATE_NOOP("StatsPage", "Due"), stats::explorerDueFilter},
        {QT_TRANSLATE_NOOP("StatsPage", "New"), stats::vaultStateNew},
        {QT_TRANSLATE_NOOP("StatsPage", "Learning"), stats::explorerLearningFilter},
        {QT_TRANSLATE_NOOP("StatsPage", "Study"), stats::vaultStateStudied},
        {QT_TRANSLATE_NOOP("StatsPage", "Relearn"), stats::vaultStateRelearning},
    };
    QVariantList list;
    for (const Chip &chip : all)
        list.append(QVariantMap{{QStringLiteral("label"), stats::tr(chip.label)},
                                {QStringLiteral("value"), chip.value}});
    return list;
}

void ItemExplorerModel::rebuildEntries()
{
    // The entries of a large vault are freed off the GUI thread.
    freeElsewhere(std::exchange(m_entries, {}));
    // Entries are appended in item order and remember their item's position, which itemAt needs
    // later to find the item again.
    if (m_stats) {
        const QList<VaultItemState> &items = m_stats->stats().items;
        m_entries.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            m_entries.append(stats::explorerEntry(items[i], i));
    }
    relist();
}

void ItemExplorerModel::relist()
{
    std::optional<int> filter;
    QString query;
    double nowUnix = 0;
    if (m_stats) {
        // Zero has to count as a filter, so only negative values mean "all".
        if (m_stats->skillStateFilter() >= 0)
            filter = m_stats->skillStateFilter();
        query = searchQuery(m_stats->skillSearch());
        // The application's clock is preferred so that due times follow the same time as the rest
        // of the program. The time is taken once per relisting: an item falling due later shows up
        // under the due chip only after the next one.
        const QDateTime now =
            m_stats->app() ? m_stats->app()->clock().now() : QDateTime::currentDateTimeUtc();
        // Dividing by 1000.0 keeps the milliseconds as a fraction, to compare with the item's due
        // time in seconds.
        nowUnix = static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0;
    }
    const qsizetype limit = tiles() ? stats::explorerTileLimit : stats::explorerRowLimit;
    // The rows change only between the begin and end calls, as Qt requires, so views drop their
    // old indexes before reading again.
    beginResetModel();
    m_rows.clear();
    m_matched = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!stats::explorerKeeps(m_entries[i], filter, query, nowUnix))
            continue;
        // Counting goes on after the limit is reached: 45 matching words give a matched count of
        // 45 but only 40 rows.
        ++m_matched;
        if (m_rows.size() < limit)
            m_rows.append(i);
    }
    endResetModel();
    Q_EMIT listChanged();
}

const VaultItemState *ItemExplorerModel::itemAt(int row) const
{
    if (!m_stats || row < 0 || row >= m_rows.size())
        return nullptr;
    const QList<VaultItemState> &items = m_stats->stats().items;
    const qsizetype index = m_entries[m_rows[row]].index;
    // The statistics may already hold a shorter list while these entries are still the old ones,
    // so the position is checked before use. The returned pointer leads into the statistics' own
    // list and must not be kept beyond the call.
    return index < items.size() ? &items[index] : nullptr;
}

int ItemExplorerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ItemExplorerModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid and foreign indexes, rows out of range and anything with a parent, since the
    // list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VaultItemState *item = itemAt(index.row());
    if (!item)
        return {};
    switch (role) {
    case ItemKeyRole:
        return item->itemKey;
    case TermRole:
        return item->termDisplay;
    case ReadingRole:
        return stats::explorerReading(*item);
    case HanVietRole:
        return item->hanViet.value_or(QString());
    case MeaningRole:
        return item->meaningVi.value_or(QString());
    case LevelRole:
        return item->level;
    case StatusRole:
        return stats::explorerStatus(*item);
    case StabilityRole:
        return stats::explorerStability(*item);
    case FooterRole:
        return stats::explorerTileFooter(*item);
    case TintRole:
        return stats::explorerTint(*item);
    case LearnedRole:
        return item->reps > 0;
    case LastRole:
        // Refers to the last listed row, not the last match: with 45 matches it is row 39.
        return index.row() == count() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemExplorerModel::roleNames() const
{
    return {{ItemKeyRole, "itemKey"}, {TermRole, "term"},           {ReadingRole, "reading"},
            {HanVietRole, "hanViet"}, {MeaningRole, "meaning"},     {LevelRole, "level"},
            {StatusRole, "status"},   {StabilityRole, "stability"}, {FooterRole, "footer"},
            {TintRole, "tint"},       {LearnedRole, "learned"},     {LastRole, "last"}};
}

void ItemExplorerModel::speak(int row) const
{
    const VaultItemState *item = itemAt(row);
    // Looked up at each call, so a speaker installed later is used and a missing one makes this a
    // no-op.
    CardSpeaker *speaker = StudySessionHost::environment().speaker;
    if (!item || !speaker)
        return;
    speaker->speak(CardText::speechText(item->reading.value_or(QString()), item->termDisplay), speechRate);
}

} // namespace tanviro
