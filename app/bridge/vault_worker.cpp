/*
 * Runs vault calls on one serial worker and hands the answers back through coroutines. Each method
 * packs its arguments into a closure, posts it and awaits the future.
 */
#include "bridge/vault_worker.h"

#include "async/serial_worker.h"

#include <QCoro/QCoroFuture>

namespace tanviro {

VaultWorker::VaultWorker() : m_worker(std::make_unique<SerialWorker>(QStringLiteral("VaultWorker"))) {}

// Defaulted here because the header only forward-declares SerialWorker, and unique_ptr needs the
// complete type to delete it.
VaultWorker::~VaultWorker() = default;

QCoro::Task<BridgeResult<QList<VaultOperationAnswer>>> VaultWorker::batch(QList<VaultOperation> operations)
{
    // The closure owns the list, so the operations live until the job has run, whatever the caller
    // does with its own.
    auto work = [operations = std::move(operations)] { return CoreBridge::vaultBatch(operations); };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<void> VaultWorker::run(std::function<void()> work)
{
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<BridgeResult<QList<VaultItemState>>> VaultWorker::all()
{
    auto work = [] { return CoreBridge::vaultAll(); };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<BridgeResult<QList<VaultItemState>>>
VaultWorker::due(std::optional<QString> level, std::optional<QString> itemType, quint32 limit, QDateTime now)
{
    auto work = [level = std::move(level), itemType = std::move(itemType), limit, now] {
        return CoreBridge::vaultDue(level, itemType, limit, now);
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

} // namespace tanviro
