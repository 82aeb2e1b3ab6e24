#pragma once

#include <QCoro/QCoroTask>

class QNetworkReply;

namespace tanviro {

class Lifetime;

// Waits until `reply` has finished, and yields true. A network session that
// is destroyed first deletes its replies without finishing them: the wait
// then ends as well (see OwnedWait) and yields false, and the reply, gone,
// must not be touched again (nor deleted).
QCoro::Task<bool> replyFinished(QNetworkReply *reply);

// The same for a reply of an object's own session, tied to the object's life:
// when `life` ends first the wait yields false at once and the reply ends
// with it (its signals cut, its request dropped, deleted later; see
// DeleteLater), so it is not to be touched again either.
QCoro::Task<bool> replyFinished(QNetworkReply *reply, const Lifetime &life);

} // namespace tanviro
