/*
 * Turns a reply's finished signal into a coroutine result, and drops the reply when its owner's
 * life ends first.
 */
#include "async/reply_finished.h"

#include "async/delete_later.h"
#include "async/lifetime.h"
#include "async/owned_wait.h"

#include <QNetworkReply>
#include <QPointer>

namespace tanviro {

namespace {

QCoro::Task<bool> finishedOrGone(QNetworkReply *reply, const Lifetime *life)
{
    // A reply that has already finished will not emit the signal again, so waiting for it here
    // could last forever.
    if (reply->isFinished())
        co_return true;
    // Null after the wait if the reply itself was destroyed, which leaves nothing to delete.
    const QPointer<QNetworkReply> watched(reply);
    OwnedWait finished(reply);
    finished.finishOn(reply, &QNetworkReply::finished);
    if (life)
        finished.endWith(*life);
    if (co_await finished)
        co_return true;
    // The life ended first: the request goes with its owner and tells nothing more.
    if (watched)
        DeleteLater()(watched.data());
    co_return false;
}

} // namespace

QCoro::Task<bool> replyFinished(QNetworkReply *reply)
{
    return finishedOrGone(reply, nullptr);
}

QCoro::Task<bool> replyFinished(QNetworkReply *reply, const Lifetime &life)
{
    return finishedOrGone(reply, &life);
}

} // namespace tanviro
