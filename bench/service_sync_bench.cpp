// Sync through the local service stand-in: one device pushes 1k or 10k review
// logs spread over a fifth as many cards; for the pulls, one device reviews
// 10k or 40k cards once each, then a second device signs in and pulls every
// card state, through the client alone and through the application state
// (sign-in, first push, states written to its vault and review cache). The
// ratios show how each grows with the data and how the application's pull
// compares with the client's; the longest time the GUI thread was kept from
// its event loop during the pull is printed (gui_block_meter.h).

#include "gui_block_meter.h"
#include "ratio_reporter.h"

#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "local_service.h"
#include "platform/account/session_vault.h"
#include "platform/files/app_paths.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace tanviro;

const QString email = QStringLiteral("bench@example.vn");

// The stand-in on a thread of its own, as it would run in a process of its
// own: its work (password digests, encoding replies) never counts as the
// application's GUI thread being busy.
class ServiceThread
{
public:
    explicit ServiceThread(const QString &folder)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, folder] {
                m_service = std::make_unique<service::LocalService>(
                    service::LocalServiceOptions{folder + QStringLiteral("/service.sqlite"),
                                                 QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR), folder},
                    SystemClock::instance(), [](const QString &) {});
                m_service->start();
                m_baseUrl = m_service->baseUrl();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServiceThread()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_service.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ServiceThread(const ServiceThread &) = delete;
    ServiceThread &operator=(const ServiceThread &) = delete;

    const QUrl &baseUrl() const { return m_baseUrl; }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<service::LocalService> m_service;
    QUrl m_baseUrl;
};

// A fresh service on a temporary database with one signed-in device.
struct SyncBench
{
    SyncBench()
    {
        service = std::make_unique<ServiceThread>(folder.path());
        deviceA = std::make_unique<TanviroAPI>(service->baseUrl());
        auto signUp = deviceA->registerAccount(email, QStringLiteral("secret1"), QStringLiteral("Bench"),
                                               QStringLiteral("N5"), QStringLiteral("device-a"),
                                               QStringLiteral("macos"), QStringLiteral("A"),
                                               QStringLiteral("macOS"), false);
        deviceA->setSessionToken(QCoro::waitFor(signUp).sessionToken);
    }

    // `logs` reviews of `cards` cards, the card of each in turn.
    static SyncPushRequest pushOf(qint64 logs, qint64 cards, const QString &deviceId)
    {
        static const char *const grades[] = {"good", "hard", "easy", "again", "good"};
        SyncPushRequest request;
        request.clientId = deviceId;
        request.userId = email;
        request.deviceId = deviceId;
        request.deviceType = QStringLiteral("macos");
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
    std::unique_ptr<ServiceThread> service;
    std::unique_ptr<TanviroAPI> deviceA;
};

void BM_ServicePushLogs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SyncBench bench;
        SyncPushRequest request =
            SyncBench::pushOf(state.range(0), state.range(0) / 5, QStringLiteral("device-a"));
        state.ResumeTiming();
        auto push = bench.deviceA->syncPush(std::move(request));
        const SyncPushResponse response = QCoro::waitFor(push);
        state.PauseTiming();
        bench.service.reset();
        // A skipped run must not touch the timer again.
        if (response.logsAccepted != state.range(0)) {
            state.SkipWithError("not every log was accepted");
            break;
        }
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
        auto seed = bench.deviceA->syncPush(
            SyncBench::pushOf(state.range(0), state.range(0), QStringLiteral("device-a")));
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
        state.PauseTiming();
        bench.service.reset();
        if (static_cast<qint64>(response.updatedCards.size()) != state.range(0)) {
            state.SkipWithError("the second device did not get every card");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ServicePullStates)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Lets queued work (launch tasks, review-cache updates) finish.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The reviewed cards in the process's vault (the second device's).
qint64 reviewedInVault()
{
    const auto items = CoreBridge::vaultAll();
    if (!items)
        return -1;
    return std::count_if(items.value().cbegin(), items.value().cend(),
                         [](const VaultItemState &item) { return item.lastReviewUnix.has_value(); });
}

// A second device running the application state on fresh folders. The vault
// is one per process; this is the only model alive while it runs.
struct SecondDevice
{
    explicit SecondDevice(const QUrl &base) : api(base)
    {
        model = std::make_unique<AppModel>(
            AppModel::Environment{AppPaths::under(folder.path()), settings, SystemClock::instance(),
                                  sessionVault, std::nullopt, &api, nullptr, QStringLiteral("B")});
    }

    QTemporaryDir folder;
    InMemorySettingsStore settings;
    InMemorySessionVault sessionVault;
    TanviroAPI api;
    std::unique_ptr<AppModel> model;
};

void BM_AppModelPullStates(benchmark::State &state)
{
    const qint64 cards = state.range(0);
    bench::GuiBlockMeter meter;
    for (auto _ : state) {
        state.PauseTiming();
        SyncBench bench;
        // A verified account: the sign-in asks for no code.
        auto sending = bench.deviceA->sendVerificationCode(email);
        const std::optional<QString> code = QCoro::waitFor(sending);
        auto verifying = bench.deviceA->verifyEmailCode(email, code.value_or(QString()));
        QCoro::waitFor(verifying);
        auto seed = bench.deviceA->syncPush(SyncBench::pushOf(cards, cards, QStringLiteral("device-a")));
        QCoro::waitFor(seed);
        auto device = std::make_unique<SecondDevice>(bench.service->baseUrl());
        settle(20);
        state.ResumeTiming();
        meter.start();
        auto signIn = device->model->login(email, QStringLiteral("secret1"));
        QCoro::waitFor(signIn);
        // The reply's states reach the vault and the review cache off this thread.
        auto applying = device->model->finishPendingWork();
        QCoro::waitFor(applying);
        meter.stop();
        state.PauseTiming();
        const bool complete = device->model->isLoggedIn() && reviewedInVault() == cards;
        settle(20);
        device.reset();
        bench.service.reset();
        if (!complete) {
            state.SkipWithError("the second device's vault did not get every card");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cards);
    meter.report(state);
}
const bool pullPeer =
    tanviro::bench::RatioReporter::add_peer("BM_AppModelPullStates", "BM_ServicePullStates");
BENCHMARK(BM_AppModelPullStates)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
