/*
 * Starts a named thread with a context object living in it, and on destruction queues the quit
 * behind posted work before joining and deleting the thread.
 */
#include "stores/serial_worker.h"

namespace tanviro {

SerialWorker::SerialWorker(const QString &name) : m_thread(new QThread), m_context(new QObject)
{
    m_thread->setObjectName(name);
    m_context->moveToThread(m_thread);
    // The context belongs to the worker thread, so it is deleted there as the thread finishes.
    QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread->start();
}

SerialWorker::~SerialWorker()
{
    // Quit only after the work already posted has run.
    QThread *thread = m_thread;
    QMetaObject::invokeMethod(
        m_context, [thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
    delete m_thread;
}

} // namespace tanviro
