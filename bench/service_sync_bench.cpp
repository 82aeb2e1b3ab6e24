// Sync through the local service stand-in: one device pushes 1k or 10k review
// logs spread over a fifth as many cards, then a second device signs in and
// pulls every card state. The ratios show how both grow with the data.

#include "api/tanviro_api.h"
#include "local_service.h"
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

const QString email = QStringLiteral("bench@example.vn");

// A fresh service on a temporary database with one signed-in device.
struct SyncBench
{
    SyncBench()
    {
        service = std::make_unique<service::LocalService>(
            service::LocalServiceOptions{folder.filePath(QStringLiteral("service.sqlite")),
                                         QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR), folder.path()},
            SystemClock::instance(), [](const QString &) {});
        service->start();
        deviceA = std::make_unique<TanviroAPI>(service->baseUrl());
        auto signUp = deviceA->registerAccount(email, QStringLiteral("secret1"), QStringLiteral("Bench"),
                                               QStringLiteral("N5"), QStringLiteral("device-a"),
                                               QStringLiteral("macos"), QStringLiteral("A"),
                                               QStringLiteral("macOS"), false);
        deviceA->setSessionToken(QCoro::waitFor(signUp).sessionToken);
    }

    static SyncPushRequest pushOf(qint64 logs, const QString &deviceId)
    {
        static const char *const grades[] = {"good", "hard", "easy", "again", "good"};
        SyncPushRequest request;
        request.clientId = deviceId;
        request.userId = email;
        request.deviceId = deviceId;
        request.deviceType = QStringLiteral("macos");
        const qint64 cards = std::max<qint64>(logs / 5, 1);
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
        for (qint64 i = 0; i < logs; ++i) {
            SyncReviewLog log;
            log.id = QStringLiteral("log-%1").arg(i);
            log.itemKey = QStringLiteral("vocab:%1").arg(i % cards);
            log.rating = QString::fromLatin1(grades[(i / cards) % 5]);
            log.reviewedAt = start.addSecs(i * 60);
            request.newLogs.push_back(std::move(log));
        }
        return request;
    }

    QTemporaryDir folder;
    std::unique_ptr<service::LocalService> service;
    std::unique_ptr<TanviroAPI> deviceA;
};

void BM_ServicePushLogs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SyncBench bench;
        SyncPushRequest request = SyncBench::pushOf(state.range(0), QStringLiteral("device-a"));
        state.ResumeTiming();
        auto push = bench.deviceA->syncPush(std::move(request));
        const SyncPushResponse response = QCoro::waitFor(push);
        if (response.logsAccepted != state.range(0))
            state.SkipWithError("not every log was accepted");
        state.PauseTiming();
        bench.service.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ServicePushLogs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ServicePullStates(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SyncBench bench;
        auto seed = bench.deviceA->syncPush(SyncBench::pushOf(state.range(0), QStringLiteral("device-a")));
        QCoro::waitFor(seed);
        TanviroAPI deviceB(bench.service->baseUrl());
        auto signIn =
            deviceB.login(email, QStringLiteral("secret1"), QStringLiteral("device-b"),
                          QStringLiteral("macos"), QStringLiteral("B"), QStringLiteral("macOS"), false);
        deviceB.setSessionToken(QCoro::waitFor(signIn).sessionToken);
        SyncPushRequest first;
        first.clientId = QStringLiteral("device-b");
        first.userId = email;
        state.ResumeTiming();
        auto pull = deviceB.syncPush(std::move(first));
        const SyncPushResponse response = QCoro::waitFor(pull);
        if (static_cast<qint64>(response.updatedCards.size()) != state.range(0) / 5)
            state.SkipWithError("the second device did not get every card");
        state.PauseTiming();
        bench.service.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) / 5);
}
BENCHMARK(BM_ServicePullStates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
