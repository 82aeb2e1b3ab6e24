/*
 * Turns finished statistics, streak figures, exam results and service entries into the texts and
 * rows the dashboard shows. The functions keep no state and can be called in any order, but they
 * take their input's order as given: days oldest first, the exams and the leaderboard as they are
 * to be listed. Key figures are built through one helper that translates the title, while the
 * caller puts together value, unit and subtext. Counts of cards and percentages go through shared
 * helpers, so the same number reads alike on each page.
 */
#include "stats/stats_page_rules.h"

#include "pronunciation/graphemes.h"
#include "text/count_text.h"

#include <QLocale>

#include <algorithm>

namespace tanviro::stats {

namespace {

// In whole percent and inclusive: 60 passes, 59 does not.
constexpr int pagePassMark = 60;
// A share between 0 and 1, compared before rounding: 0.795 is shown as 80% but is still below the
// mark.
constexpr double pageGoodAccuracy = 0.8;

Kpi pageKpi(const char *title, const char *symbol, const char *tint, QString value, QString unit,
            QString subtext)
{
    // The title is translated here at run time, so callers wrap the literal in QT_TRANSLATE_NOOP
    // for the extraction tool, which cannot follow a variable. Symbol and tint are plain keys and
    // stay untranslated.
    return Kpi{tr(title),        QLatin1String(symbol), QLatin1String(tint),
               std::move(value), std::move(unit),       std::move(subtext)};
}

QString pagePercentText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

// A key figure's unit under a count of cards.
QString cardsUnit(qint64 count)
{
    // Gives the word alone, because the number already stands in the figure's value; cardsText()
    // gives both together.
    return countForm(count, tr("card"), tr("cards"));
}

int pageStateCount(const ProgressStats &stats, qint64 state)
{
    // A state that no card is in may be missing from the map and then reads 0.
    return stats.byState.value(state, 0);
}

struct PageRange
{
    int days;
    const char *label;
};

// The labels are only marked for translation here and looked up in rangeRows(), which lets the
// table be constexpr. The longest range is 12 × 7 = 84 days, so the day counts passed in should
// reach back that far.
constexpr PageRange pageRanges[] = {
    {7, QT_TRANSLATE_NOOP("StatsPage", "Last 7 days")},
    {14, QT_TRANSLATE_NOOP("StatsPage", "Last 14 days")},
    {30, QT_TRANSLATE_NOOP("StatsPage", "Last 30 days")},
    {84, QT_TRANSLATE_NOOP("StatsPage", "All (12 weeks)")},
};

QString pagePair(const ProgressStats &stats, const char *kind)
{
    // A kind missing from the coverage reads "0/0".
    const auto [learned, total] = stats.coverageByKind.value(QLatin1String(kind), {0, 0});
    return QStringLiteral("%1/%2").arg(learned).arg(total);
}

} // namespace

QList<Kpi> overviewKpis(const ProgressStats &stats, const StreakFigures &streak)
{
    const bool good = stats.accuracy >= pageGoodAccuracy;
    // Today's count is not capped at the goal, and the goal's number picks the plural: 25 reviews
    // against a goal of 20 read "Today 25/20 cards".
    return {
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Day streak"), "flame.fill", "accent",
                QString::number(streak.streak), countForm(streak.streak, tr("day"), tr("days")),
                tr("Today %1/%2").arg(QString::number(streak.todayCount), cardsText(streak.dailyGoal))),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Reviewed cards"), "rectangle.stack.fill", "accent",
                QString::number(stats.learned), cardsUnit(stats.learned),
                tr("%1 due today").arg(cardsText(stats.dueNow))),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Accuracy (SRS)"), "checkmark.seal.fill", "matcha",
                pagePercentText(ratePercent(stats.accuracy)), good ? tr("Good") : tr("Stable"),
                tr("Of %1 in vault").arg(cardsText(stats.total))),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Streak shield"), "shield.fill", "ochre",
                QString::number(streak.freezes), tr("shield"),
                countText(streak.dailyGoal, tr("Goal %1 card/day"), tr("Goal %1 cards/day"))),
    };
}

QList<Kpi> skillKpis(const ProgressStats &stats)
{
    const bool good = stats.accuracy >= pageGoodAccuracy;
    // Coverage is rounded, so 1 of 8, or 12.5%, shows as 13%, and an empty group shows 0%. Below
    // the accuracy mark this page says "Needs review" where the overview says "Stable".
    return {
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Learned / Total"), "checkmark.circle.fill", "matcha",
                QStringLiteral("%1/%2").arg(stats.learned).arg(stats.total),
                pagePercentText(percent(stats.learned, stats.total)), tr("Coverage of this skill group")),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Due today"), "clock.badge.exclamationmark", "accent",
                QString::number(stats.dueNow), cardsUnit(stats.dueNow), tr("Needs review per FSRS schedule")),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Accuracy"), "target", "navy",
                pagePercentText(ratePercent(stats.accuracy)), good ? tr("Good") : tr("Needs review"),
                countText(stats.weakItems.size(), tr("%1 weak item"), tr("%1 weak items"))),
        // The vault keeps no learning step: its studied cards are the ones being learned and
        // reviewed. A forgotten card, back in relearning, is not counted.
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Learning / Reviewing"), "sparkles", "ochre",
                QString::number(pageStateCount(stats, vaultStateStudied)),
                cardsUnit(pageStateCount(stats, vaultStateStudied)),
                countText(pageStateCount(stats, vaultStateNew), tr("%1 unopened card left"),
                          tr("%1 unopened cards left"))),
    };
}

QList<Kpi> weakKpis(const ProgressStats &stats)
{
    // The first figure is the length of the weak list, which the statistics cut at ten, so 14
    // lapsed cards still read 10. Relearning comes from the state map instead, so the two figures
    // need not agree.
    return {
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Total weak items"), "exclamationmark.triangle.fill", "sakura",
                QString::number(stats.weakItems.size()), cardsUnit(stats.weakItems.size()),
                tr("Cards with lapses > 0 in the vault")),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Relearning"), "arrow.counterclockwise", "ochre",
                QString::number(pageStateCount(stats, vaultStateRelearning)),
                cardsUnit(pageStateCount(stats, vaultStateRelearning)), tr("FSRS Relearning state")),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Overall accuracy"), "checkmark.seal.fill", "matcha",
                pagePercentText(ratePercent(stats.accuracy)), QStringLiteral("SRS"),
                tr("Vault-wide recall rate")),
    };
}

QList<Kpi> examKpis(int completed, const QList<QPair<QString, int>> &best, const QString &level,
                    int wrongAnswers)
{
    // Stays 0 for a level without a result: with only N5 and N3 in `best`, N4 shows 0%. If a level
    // were listed twice, its first entry would count.
    int record = 0;
    const auto found =
        std::find_if(best.begin(), best.end(), [&](const auto &pair) { return pair.first == level; });
    if (found != best.end())
        record = found->second;
    // The record's subtext spells out the 60, so a change of pagePassMark has to be made there
    // too.
    QList<Kpi> kpis = {
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Completed exams"), "doc.text.fill", "accent",
                QString::number(completed), countForm(completed, tr("exam"), tr("exams")),
                tr("Saved in exam history")),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "%1 record"), "trophy.fill", "matcha", pagePercentText(record),
                tr("points"), tr("Standard pass mark ≥ 60%")),
        pageKpi(QT_TRANSLATE_NOOP("StatsPage", "Wrong-answer book (%1)"), "book.closed.fill", "sakura",
                QString::number(wrongAnswers), countForm(wrongAnswers, tr("question"), tr("questions")),
                tr("Auto-collected on exam submit")),
    };
    // The titles had to be translated with "%1" still in them, since the marked literal is what
    // the lookup goes by; the level is filled in afterwards. The indexes follow the order of the
    // list above and must move with it.
    kpis[1].title = kpis[1].title.arg(level);
    kpis[2].title = kpis[2].title.arg(level);
    return kpis;
}

QString examTime(qint64 seconds)
{
    // Clamped first, because the remainder of a negative number is negative: -30 would read
    // "0m-30s". Minutes are not carried into hours, so 3600 gives "60m00s", and the padding to two
    // digits turns 65 into "1m05s".
    const qint64 time = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1m%2s").arg(time / 60).arg(time % 60, 2, 10, QLatin1Char('0'));
}

QList<ExamRow> examRows(const QList<ExamResult> &results)
{
    QList<ExamRow> rows;
    rows.reserve(results.size());
    for (const ExamResult &result : results) {
        const qint64 percent = result.percent();
        ExamRow row;
        row.id = result.id.toString(QUuid::WithoutBraces);
        row.percent = QString::number(percent) + QLatin1Char('%');
        // The check of the total keeps an exam without questions from getting the pass colour,
        // whatever percent() returns for it.
        row.tint = result.total >= 1 && percent >= pagePassMark ? QStringLiteral("matcha")
                                                                : QStringLiteral("accent");
        // An exam without a task filter is titled as a mixed one.
        row.title = tr("JLPT %1 · %2").arg(result.level, result.taskFilter.value_or(tr("Mixed exam")));
        // Chained arg() calls are fine here: the inserted texts are digits and a time, so none
        // brings in a "%" marker that a later call would fill.
        row.detail =
            tr("%1/%2 correct · Time %3").arg(result.correct).arg(result.total).arg(examTime(result.seconds));
        // Converted to the local zone for display; the month's name follows the application's
        // default locale.
        row.date = QLocale().toString(result.finishedAt.toLocalTime(), QStringLiteral("d MMM yyyy HH:mm"));
        // Compared by id, not by position, so ids must be unique: an earlier row with the last
        // one's id would lose its divider too.
        row.last = result.id == results.last().id;
        rows.append(row);
    }
    return rows;
}

QList<RangeRow> rangeRows(const QList<DayCount> &days, int periodDays)
{
    QList<RangeRow> rows;
    for (const PageRange &range : pageRanges) {
        int total = 0;
        // With fewer days than the range the start stays at 0 and the row sums what there is. With
        // 84 days the 7-day range starts at index 77 and takes 77 to 83.
        const qsizetype first = std::max<qsizetype>(days.size() - range.days, 0);
        // A negative count is taken as 0, so it cannot lower the total.
        for (qsizetype i = first; i < days.size(); ++i)
            total += std::max(days[i].second, 0);
        // A period that is not in the table leaves each row unselected.
        rows.append(RangeRow{range.days, tr(range.label), cardsText(total), range.days == periodDays});
    }
    return rows;
}

QList<SkillLink> skillLinks(const ProgressStats &stats, int examCount, int boardCount,
                            const QString &selectedSkill)
{
    // The key serves twice, as the link's identity and as what the selected skill is compared
    // with.
    const auto link = [&](const char *key, const char *dot, const char *label, QString value) {
        return SkillLink{QLatin1String(key), QLatin1String(dot), tr(label), std::move(value),
                         selectedSkill == QLatin1String(key)};
    };
    // The overview's percentage is not capped: 12 learned of 8 reads "150%", while goalShare()
    // keeps the bar within its length. An empty board still reads "1 person", as the learner
    // counts. The order matters to callers that pick a link by index, such as 4 for the weak
    // items.
    return {
        link("all", "accent", QT_TRANSLATE_NOOP("StatsPage", "Overview"),
             pagePercentText(percent(stats.learned, stats.total))),
        link("vocab", "matcha", QT_TRANSLATE_NOOP("StatsPage", "Vocabulary (Goi)"), pagePair(stats, "vocab")),
        link("kanji", "navy", QT_TRANSLATE_NOOP("StatsPage", "Kanji"), pagePair(stats, "kanji")),
        link("grammar", "ochre", QT_TRANSLATE_NOOP("StatsPage", "Grammar (Bunpou)"),
             pagePair(stats, "grammar")),
        link("weak", "sakura", QT_TRANSLATE_NOOP("StatsPage", "Weak items"),
             cardsText(stats.weakItems.size())),
        link("exam", "accent", QT_TRANSLATE_NOOP("StatsPage", "JLPT exams"),
             countText(examCount, tr("%1 exam"), tr("%1 exams"))),
        link("social", "navy", QT_TRANSLATE_NOOP("StatsPage", "Friends & Leaderboard"),
             countText(std::max(boardCount, 1), tr("%1 person"), tr("%1 people"))),
    };
}

QString weakReviewTitle(qsizetype count)
{
    // A plain text, as the button has always shown it.
    return countText(count, QStringLiteral("Review %1 weak item"), QStringLiteral("Review %1 weak items"));
}

double goalShare(int learnedPercent)
{
    // Dividing by 100.0 keeps the fraction, so 13 gives 0.13; 150 is held at 1 and a negative
    // share at 0.
    return std::clamp(learnedPercent / 100.0, 0.0, 1.0);
}

QString friendCode(const QString &input)
{
    // Only the ends are trimmed: "\tab 12c\n" becomes "AB 12C", and the inner space counts as a
    // character in sendableFriendCode().
    return input.trimmed().toUpper();
}

bool sendableFriendCode(const QString &code)
{
    // Counts what a reader sees as characters, not code units: an E with a combining accent is two
    // units but one character. Meant for the result of friendCode(), since blanks at the ends
    // would be counted. Which characters they are is not checked.
    return graphemeCount(code) == 6;
}

bool answerableChallenge(const ChallengeEntryDTO &challenge)
{
    // Both words are compared with their case, so "Pending" is not answerable.
    return challenge.status == QLatin1String("pending") && challenge.direction == QLatin1String("incoming");
}

QList<LeaderRow> leaderRows(const std::vector<WeeklyRankEntryDTO> &board, const QString &userId,
                            const QSet<QString> &challenging)
{
    QList<LeaderRow> rows;
    rows.reserve(static_cast<qsizetype>(board.size()));
    for (std::size_t i = 0; i < board.size(); ++i) {
        const WeeklyRankEntryDTO &entry = board[i];
        LeaderRow row;
        row.userId = entry.userId;
        // The rank is the position in the list counted from 1, so two friends with equal counts
        // still get different ranks.
        row.rank = QStringLiteral("#%1").arg(i + 1);
        row.name = entry.name;
        row.cards = cardsText(entry.cards7d);
        row.first = i == 0;
        row.isSelf = entry.isSelf;
        // `userId` only tells whether someone is signed in; which row is the learner's own comes
        // from the entry's flag.
        row.challengeable = !entry.isSelf && !userId.isEmpty();
        row.challenging = challenging.contains(entry.userId);
        rows.append(row);
    }
    return rows;
}

QList<ChallengeRow> challengeRows(const std::vector<ChallengeEntryDTO> &challenges)
{
    QList<ChallengeRow> rows;
    rows.reserve(static_cast<qsizetype>(challenges.size()));
    for (const ChallengeEntryDTO &challenge : challenges) {
        ChallengeRow row;
        row.id = challenge.id;
        // The plural follows the number of days: 7 gives "vs Lan (7 days)", 1 gives "vs Lan (1
        // day)".
        row.title = tr("vs %1 (%2)")
                        .arg(challenge.opponentName, countText(challenge.days, tr("%1 day"), tr("%1 days")));
        // One pass, so a name holding "%1" stays as it is.
        row.score = tr("Score: You %1 — %2 %3 • %4")
                        .arg(QString::number(challenge.myScore), QString::number(challenge.theirScore),
                             challenge.opponentName, challenge.status);
        row.answerable = answerableChallenge(challenge);
        rows.append(row);
    }
    return rows;
}

} // namespace tanviro::stats
