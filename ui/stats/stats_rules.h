#pragma once

#include "state/progress_stats.h"
#include "stats/stats_rows.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The dashboard's figures, as plain functions of their inputs.
namespace tanviro::stats {

// The dashboard's text `text` (marked with QT_TRANSLATE_NOOP("StatsPage", ...))
// in the learner's language.
QString tr(const char *text);

// The card states the vault keeps, as its scheduler writes them: never
// reviewed, last graded hard, good or easy (shown as "Study"), last graded
// again (shown as "Relearn"). It keeps no learning step, so "Learning" holds
// no card; `ProgressStats::byState` counts by these codes.
inline constexpr int vaultStateNew = 0;
inline constexpr int vaultStateStudied = 1;
inline constexpr int vaultStateRelearning = 2;

// A day's review count as the streak store keeps it: the day key, the count.
using DayCount = QPair<QString, int>;

// part ÷ whole as a whole percent, halves rounded up, in integers; 0 when
// the whole is 0 or less.
int percent(qint64 part, qint64 whole);
// A 0-to-1 rate as a whole percent, halves away from zero; 0 when not finite.
int ratePercent(double rate);
// The share of reviews recalled, truncated: (reps − lapses)·100 ÷ reps; 0
// without repetitions.
int recallPercent(qint64 reps, qint64 lapses);

// The largest count, but at least 1.
int scaleOf(const QList<int> &counts);

// The activity chart's columns over the streak store's day counts, oldest
// first; the last is today.
QList<ActivityBar> activityBars(const QList<DayCount> &days);
// Space between the activity chart's columns.
int activitySpacing(int periodDays);
struct ActivitySums
{
    int total = 0;
    double average = 0;
};
ActivitySums activitySums(const QList<DayCount> &days);

// The heatmap's cells over the last 84 days, oldest first.
QList<HeatCell> heatmapCells(const QList<DayCount> &days);
// The legend's swatches, faint to full.
QList<HeatCell> heatmapLegend();

// A forecast column's day: "nay" today (or before), else the two-digit day of
// the month `days` days after `now`'s date.
QString forecastLabel(int days, const QDateTime &now);
QList<ForecastBar> forecastBars(const QList<int> &forecast, const QDateTime &now);

// The gloss tables of the cached cards by item key; the first card wins.
GlossMaps glossMap(const QList<Card> &cards);

// Learned of total per kind, vocabulary, kanji and grammar in that order.
QList<ShareRow> coverageRows(const ProgressStats &stats);
// The vault's items per state: new, learning (none), relearn, study.
QList<ShareRow> stateRows(const ProgressStats &stats);
// The learned items of each level N5 to N1 that has any.
QList<LevelFigure> learnedLevels(const ProgressStats &stats);
// The best exam percents, in the order given.
QList<LevelFigure> examColumns(const QList<QPair<QString, int>> &best);
QList<WeakRow> weakRows(const QList<WeakItem> &items);

// Whether the dashboard loads the deck before its first refresh: unless the
// deck holds both kanji and grammar cards.
bool startUpLoadsDeck(const QList<Card> &deck);

// The page shown for a skill key; an unknown key is the overview.
enum class Page { Overview, Skill, Weak, Exam, Social };
Page skillPage(const QString &skill);
// The kind the statistics narrow to: the three content skills only.
std::optional<QString> skillFilter(const QString &skill);
std::optional<CardKind> skillKind(const QString &skill);
QString skillTitle(const QString &skill);
QString skillSubtitle(const QString &skill);
// The pushed study screen's title on a skill's page at a level.
QString studyTitle(const QString &skill, const QString &level);

// The cards of the skill's kind, in the order given.
QList<Card> cardsOfKind(const QList<Card> &cards, CardKind kind);

} // namespace tanviro::stats
