#pragma once

#include "bridge/core_bridge.h"
#include "bridge/vault_batch.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tanviro {

class SerialWorker;

// The one worker thread that runs the vault's large jobs (a pull's states, a
// deck load's registrations, a reset, a deletion, the listings they need)
// away from the GUI thread, one at a time in the order asked. Each batch is
// one transaction of the library. The library serialises every vault call,
// so a grade recorded on the GUI thread while a batch runs waits for the
// batch and is stored after it; the vault's later-wins rule keeps the grade.
//
// Callers on the GUI thread co_await the answers; destroying the worker waits
// for the jobs already asked for.
class VaultWorker
{
public:
    VaultWorker();
    ~VaultWorker();
    VaultWorker(const VaultWorker &) = delete;
    VaultWorker &operator=(const VaultWorker &) = delete;

    QCoro::Task<BridgeResult<QList<VaultOperationAnswer>>> batch(QList<VaultOperation> operations);
    // Runs `work` on the vault's thread, in order with the other jobs: for a
    // job that also builds its batch or reads its answers, so that nothing
    // that grows with the job runs on the GUI thread. What `work` holds is
    // freed there too.
    QCoro::Task<void> run(std::function<void()> work);
    // Every card of the vault (CoreBridge::vaultAll).
    QCoro::Task<BridgeResult<QList<VaultItemState>>> all();
    // The cards due at `now` (CoreBridge::vaultDue).
    QCoro::Task<BridgeResult<QList<VaultItemState>>>
    due(std::optional<QString> level, std::optional<QString> itemType, quint32 limit, QDateTime now);

private:
    std::unique_ptr<SerialWorker> m_worker;
};

} // namespace tanviro
