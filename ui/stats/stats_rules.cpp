/*
 * Turns day counts, card lists and progress statistics into the rows the dashboard's cards draw,
 * and resolves a skill key to its page, texts and filter. Nothing is kept between calls: results
 * follow from the arguments, the installed translation and, for forecast labels, the local time
 * zone. Day counts first pass through countsOf, which floors negatives at zero, and then become
 * bar heights, opacities or sums. Page, title and filter lookups share skillRow, whose fallback
 * turns an unknown key into the overview instead of an error.
 */
#include "stats/stats_rules.h"

#include "study/stats_rules.h"
#include "text/count_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro::stats {

// The context has to equal the one in the QT_TRANSLATE_NOOP marks; with another, the lookup finds
// no entry and returns the source text.
QString tr(const char *text)
{
    return QCoreApplication::translate("StatsPage", text);
}

namespace {

constexpr double activityChartHeight = 72;
constexpr double forecastChartHeight = 64;
// Twelve weeks of seven days. heatmapCells returns this many cells however many days it is given.
constexpr int heatmapDays = 84;

// Texts stay untranslated literals so the table can be constexpr; tr translates them on each call,
// so a language change shows the next time a title is asked for.
struct SkillRow
{
    const char *key;
    Page page;
    const char *title;
    const char *subtitle;
    const char *studyTitle; // with %1 for the level; none: "Weak items"
};

// A content skill's key also appears in kindRows and in skillKind, so adding one means extending
// all three.
constexpr SkillRow skillRows[] = {
    {"vocab", Page::Skill, QT_TRANSLATE_NOOP("StatsPage", "Vocabulary analysis"),
     QT_TRANSLATE_NOOP("StatsPage", "Memory level, FSRS state and the vocabulary vault"),
     QT_TRANSLATE_NOOP("StatsPage", "Review Vocabulary · %1")},
    {"kanji", Page::Skill, QT_TRANSLATE_NOOP("StatsPage", "Kanji analysis"),
     QT_TRANSLATE_NOOP("StatsPage", "Kanji learning progress, memory stability and the state grid"),
     QT_TRANSLATE_NOOP("StatsPage", "Review Kanji · %1")},
    {"grammar", Page::Skill, QT_TRANSLATE_NOOP("StatsPage", "Grammar analysis"),
     QT_TRANSLATE_NOOP("StatsPage", "Learned grammar, recall accuracy and upcoming review schedule"),
     QT_TRANSLATE_NOOP("StatsPage", "Review Grammar · %1")},
    {"weak", Page::Weak, QT_TRANSLATE_NOOP("StatsPage", "Weak items & gap analysis"),
     QT_TRANSLATE_NOOP("StatsPage", "Frequently-missed items (high lapses) and root-cause diagnosis"),
     nullptr},
    {"exam", Page::Exam, QT_TRANSLATE_NOOP("StatsPage", "JLPT exam report"),
     QT_TRANSLATE_NOOP("StatsPage", "N5–N1 score records, exam history and the wrong-answer book"), nullptr},
    {"social", Page::Social, QT_TRANSLATE_NOOP("StatsPage", "Leaderboard & friend challenges"),
     QT_TRANSLATE_NOOP("StatsPage", "Compete on 7-day review counts and challenge friends directly"),
     nullptr},
};

constexpr SkillRow overviewRow = {
    "all", Page::Overview, QT_TRANSLATE_NOOP("StatsPage", "Overall learning progress"),
    QT_TRANSLATE_NOOP("StatsPage", "Spaced Repetition (FSRS) cycle stats on this computer"), nullptr};

// The reference points into static tables and stays valid. "all" has no entry in skillRows and
// reaches overviewRow through the same fallback as an unknown or empty key.
const SkillRow &skillRow(const QString &skill)
{
    for (const SkillRow &row : skillRows) {
        if (skill == QLatin1String(row.key))
            return row;
    }
    return overviewRow;
}

struct KindRow
{
    const char *key;
    const char *label;
};

constexpr KindRow kindRows[] = {
    {"vocab", QT_TRANSLATE_NOOP("StatsPage", "Vocabulary")},
    {"kanji", QT_TRANSLATE_NOOP("StatsPage", "Kanji")},
    {"grammar", QT_TRANSLATE_NOOP("StatsPage", "Grammar")},
};

struct StateLabel
{
    std::optional<int> state; // none: a state the vault never holds
    const char *label;
    const char *symbol;
};

// Relearning comes before study.
constexpr StateLabel stateLabels[] = {
    {vaultStateNew, QT_TRANSLATE_NOOP("StatsPage", "New"), "sparkle"},
    {std::nullopt, QT_TRANSLATE_NOOP("StatsPage", "Learning"), "book"},
    {vaultStateRelearning, QT_TRANSLATE_NOOP("StatsPage", "Relearn"), "arrow.counterclockwise"},
    {vaultStateStudied, QT_TRANSLATE_NOOP("StatsPage", "Study"), "checkmark.circle"},
};

constexpr const char *levels[] = {"N5", "N4", "N3", "N2", "N1"};

// Keeps one entry per day in the same order, so callers can index the counts and the days with the
// same i.
QList<int> countsOf(const QList<DayCount> &days)
{
    QList<int> counts;
    counts.reserve(days.size());
    for (const DayCount &day : days)
        counts.append(std::max(day.second, 0));
    return counts;
}

// The clamp keeps a bar inside its track: 12 of 10 gives 1.0, not 1.2. An empty whole gives 0
// instead of a division by zero.
double shareOf(qint64 part, qint64 whole)
{
    return whole > 0 ? std::clamp(static_cast<double>(part) / static_cast<double>(whole), 0.0, 1.0) : 0.0;
}

} // namespace

int percent(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return 0;
    // Adding half the divisor before dividing rounds without floating point: 1 of 8 is (200 + 8) /
    // 16 = 13, for 12.5. The result isn't capped, so 3 of 2 gives 150.
    return static_cast<int>((200 * part + whole) / (2 * whole));
}

int ratePercent(double rate)
{
    // Has to come before the clamp, which lets NaN through to lround, where the result is
    // unspecified.
    if (!std::isfinite(rate))
        return 0;
    return static_cast<int>(std::lround(std::clamp(rate, -1.0, 1.0) * 100));
}

int recallPercent(qint64 reps, qint64 lapses)
{
    if (reps <= 0)
        return 0;
    // Multiplying before dividing keeps the precision: 3 reviews with 1 lapse give 200 / 3 = 66.
    return static_cast<int>((reps - lapses) * 100 / reps);
}

int scaleOf(const QList<int> &counts)
{
    // Starting at 1 keeps the result usable as a divisor when the list is empty or all zeros.
    int scale = 1;
    for (int count : counts)
        scale = std::max(scale, count);
    return scale;
}

QList<ActivityBar> activityBars(const QList<DayCount> &days)
{
    const QList<int> counts = countsOf(days);
    const QList<double> heights = study::forecastBarHeights(counts, activityChartHeight);
    const qsizetype n = days.size();
    QList<ActivityBar> bars;
    bars.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        ActivityBar bar;
        bar.height = heights.value(i, 4);
        bar.today = i == n - 1;
        // Today takes precedence over the count, so the last column keeps its own fill even before
        // the first review of the day.
        bar.fill = bar.today ? ActivityBar::Today : counts[i] >= 1 ? ActivityBar::Active : ActivityBar::Idle;
        // Up to 14 columns are all labelled; beyond that every third is, counted from the oldest.
        // With 30 days the labels fall on indexes 0, 3 … 27, so today's column at 29 has none.
        if (n <= 14 || i % 3 == 0)
            bar.label = days[i].first.right(2);
        bars.append(bar);
    }
    return bars;
}

int activitySpacing(int periodDays)
{
    return periodDays < 15 ? 6 : 3;
}

ActivitySums activitySums(const QList<DayCount> &days)
{
    ActivitySums sums;
    for (int count : countsOf(days))
        sums.total += count;
    if (!days.isEmpty())
        sums.average = static_cast<double>(sums.total) / static_cast<double>(days.size());
    return sums;
}

QList<HeatCell> heatmapCells(const QList<DayCount> &days)
{
    const QList<int> counts = countsOf(days);
    // Scaled to the busiest day passed in, so the same count can look fainter once a busier day
    // joins the list.
    const double scale = scaleOf(counts);
    QList<HeatCell> cells;
    cells.reserve(heatmapDays);
    for (int i = 0; i < heatmapDays; ++i) {
        HeatCell cell;
        cell.index = i;
        const int count = counts.value(i, 0);
        cell.filled = count >= 1;
        // Reviewed days run from just above 0.25 to 1, clearly apart from the idle 0.12. With a
        // busiest day of 10, a count of 4 gives 4 · 0.75 / 10 + 0.25 = 0.55.
        cell.opacity = cell.filled ? count * 0.75 / scale + 0.25 : 0.12;
        // A list shorter than the grid leaves its trailing cells with an empty key and a zero
        // count.
        const QString key = i < days.size() ? days[i].first : QString();
        cell.tooltip = tr("%1: %2").arg(key, cardsText(count));
        cells.append(cell);
    }
    return cells;
}

QList<HeatCell> heatmapLegend()
{
    QList<HeatCell> swatches;
    int index = 0;
    for (double level : {0.12, 0.3, 0.55, 0.8, 1.0}) {
        HeatCell swatch;
        swatch.index = index++;
        // Only the first swatch falls below the threshold; its 0.12 is the opacity heatmapCells
        // gives an idle day.
        swatch.filled = level >= 0.2;
        swatch.opacity = level;
        swatches.append(swatch);
    }
    return swatches;
}

QString forecastLabel(int days, const QDateTime &now)
{
    if (days < 1)
        return QStringLiteral("nay");
    // Converts to local time before taking the date, since near midnight a UTC date can be a day
    // off. addDays carries over month ends: one day after 31 January is "01".
    const QDate date = now.toLocalTime().date().addDays(days);
    return QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

QList<ForecastBar> forecastBars(const QList<int> &forecast, const QDateTime &now)
{
    QList<int> counts;
    for (int count : forecast)
        counts.append(std::max(count, 0));
    const QList<double> heights = study::forecastBarHeights(counts, forecastChartHeight);
    QList<ForecastBar> bars;
    for (qsizetype k = 0; k < counts.size(); ++k) {
        ForecastBar bar;
        bar.count = counts[k];
        bar.height = heights.value(k, 4);
        bar.today = k == 0;
        bar.label = forecastLabel(static_cast<int>(k), now);
        bars.append(bar);
    }
    return bars;
}

GlossMaps glossMap(const QList<Card> &cards)
{
    GlossMaps map;
    for (const Card &card : cards) {
        // A card without glosses doesn't claim its key, so a later card with the same key can
        // still supply them.
        if (!card.glossI18n.isEmpty() && !map.contains(card.itemKey))
            map.insert(card.itemKey, card.glossI18n);
    }
    return map;
}

QList<ShareRow> coverageRows(const ProgressStats &stats)
{
    QList<ShareRow> rows;
    for (const KindRow &kind : kindRows) {
        ShareRow row;
        row.key = QLatin1String(kind.key);
        row.label = tr(kind.label);
        // A kind missing from the statistics counts as 0 of 0, so its row still appears, with an
        // empty bar.
        const auto [learned, total] = stats.coverageByKind.value(row.key, {0, 0});
        row.count = learned;
        row.total = total;
        row.share = shareOf(learned, total);
        rows.append(row);
    }
    return rows;
}

QList<ShareRow> stateRows(const ProgressStats &stats)
{
    QList<ShareRow> rows;
    for (const StateLabel &state : stateLabels) {
        ShareRow row;
        // The row without a vault state gets an empty key and a zero count, yet keeps its place in
        // the list.
        row.key = state.state ? QString::number(*state.state) : QString();
        row.label = tr(state.label);
        row.symbol = QLatin1String(state.symbol);
        row.count = state.state ? stats.byState.value(*state.state, 0) : 0;
        row.total = stats.total;
        row.share = shareOf(row.count, stats.total);
        rows.append(row);
    }
    return rows;
}

QList<LevelFigure> learnedLevels(const ProgressStats &stats)
{
    QList<LevelFigure> figures;
    for (const char *level : levels) {
        const int count = stats.learnedByLevel.value(QLatin1String(level), 0);
        if (count > 0)
            figures.append(LevelFigure{QLatin1String(level), count, false});
    }
    return figures;
}

QList<LevelFigure> examColumns(const QList<QPair<QString, int>> &best)
{
    QList<LevelFigure> columns;
    for (const auto &[level, value] : best)
        columns.append(LevelFigure{level, value, value >= 60});
    return columns;
}

QList<WeakRow> weakRows(const QList<WeakItem> &items)
{
    QList<WeakRow> rows;
    for (const WeakItem &item : items) {
        WeakRow row;
        row.id = item.id;
        row.term = item.term;
        const QString reading = item.reading.value_or(QString());
        if (reading != item.term)
            row.reading = reading;
        row.meaning = item.meaning.value_or(QString());
        row.level = item.level;
        row.reps = static_cast<int>(item.reps);
        row.lapses = static_cast<int>(item.lapses);
        row.recall = recallPercent(item.reps, item.lapses);
        // Matches by id, not position, so ids have to be unique in the list for exactly one row to
        // be marked last.
        row.last = !items.isEmpty() && item.id == items.last().id;
        rows.append(row);
    }
    return rows;
}

bool startUpLoadsDeck(const QList<Card> &deck)
{
    const auto has = [&](CardKind kind) {
        return std::any_of(deck.begin(), deck.end(), [kind](const Card &card) { return card.kind == kind; });
    };
    // True for an empty deck too; vocabulary cards have no influence on the answer.
    return !(has(CardKind::kanji) && has(CardKind::grammar));
}

Page skillPage(const QString &skill)
{
    return skillRow(skill).page;
}

std::optional<QString> skillFilter(const QString &skill)
{
    if (skillRow(skill).page == Page::Skill)
        return skill;
    return std::nullopt;
}

std::optional<CardKind> skillKind(const QString &skill)
{
    if (skill == QLatin1String("kanji"))
        return CardKind::kanji;
    if (skill == QLatin1String("grammar"))
        return CardKind::grammar;
    if (skill == QLatin1String("vocab"))
        return CardKind::vocab;
    return std::nullopt;
}

QString skillTitle(const QString &skill)
{
    return tr(skillRow(skill).title);
}

QString skillSubtitle(const QString &skill)
{
    return tr(skillRow(skill).subtitle);
}

QString studyTitle(const QString &skill, const QString &level)
{
    const SkillRow &row = skillRow(skill);
    // The overview and the pages without a study title end here, and the level goes unused.
    if (!row.studyTitle)
        return tr(QT_TRANSLATE_NOOP("StatsPage", "Weak items"));
    // The level is filled in after the lookup, because the translation is keyed by the text with
    // its %1; a translated text has to keep that marker.
    return tr(row.studyTitle).arg(level);
}

QList<Card> cardsOfKind(const QList<Card> &cards, CardKind kind)
{
    QList<Card> picked;
    for (const Card &card : cards) {
        if (card.kind == kind)
            picked.append(card);
    }
    return picked;
}

} // namespace tanviro::stats
