#include "async/reply_finished.h"

#include "async/owned_wait.h"

#include <QNetworkReply>

namespace tanviro {

QCoro::Task<bool> replyFinished(QNetworkReply *reply)
{
    if (reply->isFinished())
        co_return true;
    OwnedWait finished(reply);
    finished.finishOn(reply, &QNetworkReply::finished);
    co_return co_await finished;
}

} // namespace tanviro
