#pragma once

// The service side of a sync push: store the new logs, move the cards, and
// answer what changed since the device last synced.

#include "records/sync.h"
#include "store/progress_store.h"

namespace tanviro::service {

// Applies `request` for the account at service time `nowMs`:
// - device card updates win over the stored state when their "updated_at" is
//   later;
// - logs are kept once per id; each new log with a known grade moves its
//   card one FSRS step, oldest review first, but only when it is later than
//   the card's update time (the last writer wins);
// - the reply holds the cards and deletions the service changed after
//   "last_synced_at" by its own clock (all when none), never by device times.
SyncPushResponse applySyncPush(ProgressStore &progress, qint64 accountId, const SyncPushRequest &request,
                               qint64 nowMs);

} // namespace tanviro::service
