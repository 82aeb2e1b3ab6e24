#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThread>

#include <memory>
#include <type_traits>
#include <utility>

namespace tanviro {

// The executor of a serialised object: one worker thread that runs posted work
// one piece at a time, in the order it was posted. Callers co_await the
// returned future. Destroying the worker waits for the work already posted, so
// a change asked for just before the owner goes away still happens.
//
// Keep the work object and the future in named locals in coroutines: GCC 12
// mishandles temporaries inside co_await expressions.
class SerialWorker
{
public:
    explicit SerialWorker(const QString &name) : m_thread(new QThread), m_context(new QObject)
    {
        m_thread->setObjectName(name);
        m_context->moveToThread(m_thread);
        QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
        m_thread->start();
    }

    ~SerialWorker()
    {
        QThread *thread = m_thread;
        QMetaObject::invokeMethod(
            m_context, [thread] { thread->quit(); }, Qt::QueuedConnection);
        m_thread->wait();
        delete m_thread;
    }

    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    // Queues `work` after everything posted before it; the future gives its result.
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
    QThread *m_thread;
    QObject *m_context;
};

} // namespace tanviro
