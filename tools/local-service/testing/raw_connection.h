#pragma once

// One TCP connection to the in-process stand-in, for what the REST client
// would never send. The service answers on this thread: every wait runs an
// event loop, never blocks.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace tanviro::service::testing {

class RawConnection
{
public:
    explicit RawConnection(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received += m_socket.readAll(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }

    void send(const QByteArray &bytes) { m_socket.write(bytes); }
    void abort() { m_socket.abort(); }

    // The next whole answer (head and announced body); what came by then
    // when the connection closed or `ms` passed first.
    QByteArray answer(int ms = 10000)
    {
        qsizetype length = -1;
        waitFor(ms, [&] {
            length = answerLength();
            return length >= 0;
        });
        if (length < 0)
            return std::exchange(m_received, QByteArray());
        const QByteArray answer = m_received.left(length);
        m_received.remove(0, length);
        return answer;
    }

    // Whether the service closed the connection within `ms`.
    bool closedWithin(int ms)
    {
        return waitFor(ms, [&] { return m_socket.state() == QAbstractSocket::UnconnectedState; });
    }

    // Lets the service run for `ms`.
    static void pause(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    // The length of the whole answer at the front of what came, or -1.
    qsizetype answerLength() const
    {
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        if (end < 0)
            return -1;
        qsizetype body = 0;
        for (const QByteArray &line : m_received.left(end).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                body = line.mid(15).trimmed().toLongLong();
        }
        return m_received.size() >= end + 4 + body ? end + 4 + body : -1;
    }

    template <typename Done> bool waitFor(int ms, Done done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms || (m_socket.state() == QAbstractSocket::UnconnectedState))
                return done();
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

    QTcpSocket m_socket;
    QByteArray m_received;
};

} // namespace tanviro::service::testing
