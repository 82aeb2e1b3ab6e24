// Passive mode at scale: a scheduler tick and a notification plan both order
// the whole deck, and a widget grade rewrites the whole queue file.
#include "bridge/bridge_calls.h"
#include "passive/passive_notifier.h"
#include "passive/passive_scheduler.h"
#include "passive/passive_snapshot.h"
#include "passive/widget_review_queue.h"
#include "platform/notifications/notification_center.h"
#include "platform/time/clock.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace tanviro;

namespace {

const QTimeZone kZone(QByteArrayLiteral("Asia/Ho_Chi_Minh"));
// Card times are UTC, as the vault and the review cache give them.
const QDateTime kNow = QDateTime(QDate(2025, 6, 10), QTime(9, 0), kZone).toUTC();

// A deck in which most cards are reviewed, so that the due order has work to do.
DueQueue deck(qsizetype size)
{
    QList<Card> cards;
    cards.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(i);
        card.expression = QStringLiteral("語%1").arg(i);
        card.reading = QStringLiteral("ご");
        card.meaning = QStringLiteral("word %1").arg(i);
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(kNow);
        if (i % 5 != 0) {
            card.memory.stability = 1.0 + static_cast<double>(i % 37);
            card.memory.lastReview = kNow.addSecs(-3600 * (i % 97));
            card.memory.due = kNow.addSecs(3600 * ((i % 11) - 5));
            card.memory.reps = 1 + i % 4;
        }
        cards.append(card);
    }
    return DueQueue(cards);
}

// A centre that keeps the plan in memory and always allows notifications.
class MemoryCenter final : public NotificationCenter
{
public:
    void setCategoryActions(const QString &, const QList<Action> &) override {}
    QCoro::Task<NotificationAuthorization> authorizationStatus() override
    {
        co_return NotificationAuthorization::authorized;
    }
    QCoro::Task<bool> requestAuthorization() override { co_return true; }
    QList<NotificationRequest> pendingRequests() const override { return m_plan; }
    bool add(const NotificationRequest &request) override
    {
        m_plan.append(request);
        return true;
    }
    void removePending(const QStringList &ids) override
    {
        m_plan.removeIf([&ids](const NotificationRequest &r) { return ids.contains(r.identifier); });
    }
    void removeAllPending() override { m_plan.clear(); }
    void removeDelivered(const QStringList &) override {}

private:
    QList<NotificationRequest> m_plan;
};

void BM_PassiveTick(benchmark::State &state)
{
    PassiveConfig config;
    config.dailyCap = std::numeric_limits<qint64>::max();
    ManualClock clock(kNow);
    qint64 handedOut = 0;
    PassiveScheduler scheduler(
        config, deck(state.range(0)), [&handedOut](const Card &) { ++handedOut; }, clock, kZone);
    for (auto _ : state)
        scheduler.tick(kNow);
    benchmark::DoNotOptimize(handedOut);
}
BENCHMARK(BM_PassiveTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PassivePlan(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("com.kestrio.tanviro.passive.debug=false"));
    ManualClock clock(kNow.addSecs(-2 * 3600));
    MemoryCenter center;
    const PassiveSnapshot snapshot{QString()};
    PassiveNotifier notifier(center, snapshot, clock, kZone, BridgeCalls::live());
    const DueQueue cards = deck(state.range(0));
    PassiveConfig config;
    config.includeImage = false;
    for (auto _ : state)
        QCoro::waitFor(notifier.reschedule(cards, config));
    if (center.pendingRequests().size() != PassiveNotifier::planSize)
        state.SkipWithError("the plan is not full");
}
BENCHMARK(BM_PassivePlan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WidgetAppend(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("widget_reviews.json"));
    const WidgetReviewQueue queue(path);
    // The queued grades, written at once (appending them one by one would
    // take a lock and a synced write each).
    nlohmann::json array = nlohmann::json::array();
    for (qint64 i = 0; i < state.range(0); ++i) {
        const double at = static_cast<double>(kNow.toSecsSinceEpoch() + i);
        array.push_back({{"itemKey", "vocab:" + std::to_string(i)}, {"rating", 3}, {"at", at}});
    }
    const std::string text = array.dump();
    const QByteArray queued(text.data(), static_cast<qsizetype>(text.size()));
    for (auto _ : state) {
        state.PauseTiming();
        QFile reset(path);
        reset.open(QIODevice::WriteOnly);
        reset.write(queued);
        reset.close();
        state.ResumeTiming();
        queue.append({QStringLiteral("kanji:日"), 1, kNow});
    }
}
BENCHMARK(BM_WidgetAppend)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
