#pragma once

#include <QCoro/QCoroTask>

class QNetworkReply;

namespace tanviro {

// Waits until `reply` has finished, and yields true. A network session that
// is destroyed first deletes its replies without finishing them: the wait
// then ends as well (see OwnedWait) and yields false, and the reply, gone,
// must not be touched again (nor deleted).
QCoro::Task<bool> replyFinished(QNetworkReply *reply);

} // namespace tanviro
