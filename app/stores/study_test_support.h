#pragma once

#include "bridge/bridge_calls.h"
#include "bridge/core_bridge.h"
#include "models/card.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <functional>

namespace tanviro::testing {

inline const QDateTime kStudyNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

inline Card studyCard(const QString &id, const QString &meaning = {},
                      const QString &level = QStringLiteral("N5"))
{
    Card card;
    card.itemKey = QStringLiteral("vocab:") + id;
    card.kind = CardKind::vocab;
    card.expression = QStringLiteral("語") + id;
    card.reading = QStringLiteral("ご");
    card.meaning = meaning.isNull() ? QStringLiteral("meaning ") + id : meaning;
    card.level = level;
    card.memory = MemoryState::fresh(kStudyNow.addDays(-1));
    return card;
}

// The bridge as a session sees it, with switches: whether the vault counts as
// open, and whether every call fails as a broken library would. Calls that do
// not fail go to the real core library. Counts the vault writes it is asked for.
class ScriptedBridge final : public BridgeCalls
{
public:
    bool ready = false;
    bool failing = false;
    int vaultWrites = 0; // upserts, applies and deletes
    // Runs after each review the vault took: what a slow write lets happen meanwhile.
    std::function<void()> afterReview;

    bool vaultReady() const override { return ready; }
    BridgeResult<FsrsNextState> vaultReview(const Card &card, Rating rating, const QDateTime &now) override
    {
        if (failing)
            return broken();
        auto reviewed = CoreBridge::vaultReview(card, rating, now);
        if (afterReview)
            afterReview();
        return reviewed;
    }
    BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory,
                                              const QDateTime &now) override
    {
        if (failing)
            return broken();
        return CoreBridge::calculateFsrs(rating, memory, now);
    }
    BridgeResult<bool> vaultUpsert(const Card &card) override
    {
        ++vaultWrites;
        if (failing)
            return broken();
        return CoreBridge::vaultUpsert(card);
    }
    BridgeResult<std::optional<VaultItemState>> vaultState(const QString &type, const QString &key) override
    {
        if (failing)
            return broken();
        return CoreBridge::vaultState(type, key);
    }
    BridgeResult<bool> vaultApply(const QString &type, const QString &key, const CardSyncDTO &state) override
    {
        ++vaultWrites;
        if (failing)
            return broken();
        return CoreBridge::vaultApply(type, key, state);
    }
    BridgeResult<bool> vaultDelete(const QString &type, const QString &key) override
    {
        ++vaultWrites;
        if (failing)
            return broken();
        return CoreBridge::vaultDelete(type, key);
    }

private:
    static CoreBridgeError broken()
    {
        return CoreBridgeError::libraryError(QStringLiteral("disk I/O error"));
    }
};

} // namespace tanviro::testing
