#pragma once

#include "records/social.h"
#include "state/progress_stats.h"
#include "stats/stats_rows.h"
#include "stats/stats_rules.h"
#include "stores/exam_result.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <vector>

// The texts of the dashboard's pages, sidebar and friends card, as plain
// functions of what they show.
namespace tanviro::stats {

// The streak store's figures the overview shows.
struct StreakFigures
{
    int streak = 0;
    int todayCount = 0;
    int dailyGoal = 0;
    int freezes = 0;
};

// The overview's four key figures: streak, reviewed cards, accuracy, shields.
QList<Kpi> overviewKpis(const ProgressStats &stats, const StreakFigures &streak);
// A skill page's four: learned of total, due today, accuracy, learning and reviewing.
QList<Kpi> skillKpis(const ProgressStats &stats);
// The weak-items page's three: weak items, relearning, overall accuracy.
QList<Kpi> weakKpis(const ProgressStats &stats);
// The exam page's three: completed exams, the level's record, its wrong answers.
QList<Kpi> examKpis(int completed, const QList<QPair<QString, int>> &best, const QString &level,
                    int wrongAnswers);

// The time an exam took: whole minutes, then two-digit seconds ("12m34s");
// a negative time reads "0m00s".
QString examTime(qint64 seconds);
// The history rows, newest first as given; the last has no divider under it.
QList<ExamRow> examRows(const QList<ExamResult> &results);

// The sidebar's time ranges (7, 14, 30 and 84 days) with the cards reviewed
// in each, from the day counts of at least the last 84 days, oldest first;
// the range of `periodDays` is selected.
QList<RangeRow> rangeRows(const QList<DayCount> &days, int periodDays);
// The sidebar's seven skills with their figures; the one of `selectedSkill`
// (compared exactly) is selected.
QList<SkillLink> skillLinks(const ProgressStats &stats, int examCount, int boardCount,
                            const QString &selectedSkill);
// The weak-items card's review button: "Review 1 weak item", "Review 7 weak items".
QString weakReviewTitle(qsizetype count);
// The learned share of the goal panel's bar: 0 to 1, full above 100 %.
double goalShare(int learnedPercent);

// A typed friend code as it is sent: trimmed and upper-cased.
QString friendCode(const QString &input);
// Whether a code is sent: exactly six user-perceived characters.
bool sendableFriendCode(const QString &code);
// Whether the learner may accept or decline the challenge: a pending one sent to them.
bool answerableChallenge(const ChallengeEntryDTO &challenge);

// The leaderboard in the service's order; `userId` empty: signed out, no
// challenge buttons. `challenging` holds the friends a challenge is under way to.
QList<LeaderRow> leaderRows(const std::vector<WeeklyRankEntryDTO> &board, const QString &userId,
                            const QSet<QString> &challenging);
QList<ChallengeRow> challengeRows(const std::vector<ChallengeEntryDTO> &challenges);

} // namespace tanviro::stats
