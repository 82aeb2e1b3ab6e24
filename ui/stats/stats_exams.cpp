/*
 * Reads the exam history into two kept lists and turns them into rows for QML. load gathers both
 * lists in locals across its awaits and commits them together, while columns, rows and kpis build
 * their answer anew on each call. kpis also depends on the selected level and the wrong-answer
 * book, so changes there raise pageChanged, and changed is forwarded to it.
 */
#include "stats/stats_exams.h"

#include "state/app_model.h"
#include "stats/stats_page_rules.h"
#include "stats/stats_rules.h"
#include "stores/exam_history.h"
#include "stores/wrong_answer_book.h"

namespace tanviro {

namespace {

constexpr const char *statsExamLevels[] = {"N5", "N4", "N3", "N2", "N1"};

} // namespace

StatsExams::StatsExams(QObject *parent) : QObject(parent)
{
    connect(this, &StatsExams::changed, this, &StatsExams::pageChanged);
}

void StatsExams::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app) {
        disconnect(m_app, nullptr, this, nullptr);
        // The book is a sender of its own, so disconnecting the application alone would leave this
        // connection in place.
        disconnect(&m_app->wrongBook(), nullptr, this, nullptr);
    }
    m_app = app;
    if (m_app) {
        connect(m_app, &AppModel::selectedLevelChanged, this, &StatsExams::pageChanged);
        connect(&m_app->wrongBook(), &WrongAnswerBook::entriesChanged, this, &StatsExams::pageChanged);
    }
    Q_EMIT pageChanged();
}

QVariantList StatsExams::columns() const
{
    return stats::variants(stats::examColumns(m_best));
}

QVariantList StatsExams::rows() const
{
    return stats::variants(stats::examRows(m_recent));
}

QVariantList StatsExams::kpis() const
{
    const QString level = m_app ? m_app->selectedLevel() : QString();
    const int wrong = m_app ? m_app->wrongBook().count(level) : 0;
    return stats::variants(stats::examKpis(count(), m_best, level, wrong));
}

QCoro::Task<bool> StatsExams::load(std::function<bool()> current)
{
    QPointer<StatsExams> self(this);
    QPointer<AppModel> app = m_app;
    const auto kept = [&] { return self && app && current(); };
    if (!app)
        co_return false;
    QList<QPair<QString, int>> best;
    for (const char *level : statsExamLevels) {
        auto asking = app->examHistory().bestPercent(QLatin1String(level));
        const std::optional<qint64> percent = co_await asking;
        if (!kept())
            co_return false;
        // A level without a result is left out, not listed as 0: with 80 at N5 and 62 at N3 only,
        // the list is N5 80, N3 62.
        if (percent)
            best.append({QLatin1String(level), static_cast<int>(*percent)});
    }
    auto listing = app->examHistory().recent(recentCount);
    QList<ExamResult> recent = co_await listing;
    if (!kept())
        co_return false;
    // No await lies between the two moves and the signal, so a reader never sees lists from
    // different loads.
    m_best = std::move(best);
    m_recent = std::move(recent);
    Q_EMIT changed();
    co_return true;
}

} // namespace tanviro
