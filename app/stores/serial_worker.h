#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThread>

#include <memory>
#include <type_traits>

namespace tanviro {

// One worker thread that runs posted work one piece at a time, in the order
// it was posted: the executor of a serialised store. Callers co_await the
// future that post() gives (kept in a named local: GCC 12 mishandles
// temporaries inside co_await expressions). Destroying the worker waits for
// the work already posted.
class SerialWorker
{
public:
    explicit SerialWorker(const QString &name);
    ~SerialWorker();
    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    template <typename Work> QFuture<std::invoke_result_t<Work>> post(Work work)
    {
        using T = std::invoke_result_t<Work>;
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(
            m_context,
            [promise, work = std::move(work)]() mutable {
                if constexpr (std::is_void_v<T>) {
                    work();
                } else {
                    promise->addResult(work());
                }
                promise->finish();
            },
            Qt::QueuedConnection);
        return future;
    }

private:
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;
};

} // namespace tanviro
