#pragma once

// The stand-in's TCP server: it keeps the HTTP server serving whatever its
// clients do. Each connection's request stream is checked ahead of the HTTP
// server (http/request_stream.h) and refused, with the connection closed,
// when it breaks a limit; a connection whose head has not arrived within the
// head timeout, or that stays idle (nothing read or written) longer than the
// idle timeout between requests or inside a body, is closed; and the open
// connections are kept below the process's descriptor limit: at the cap, the
// newest connection is answered 503 {"error":"too_many_connections"} and
// closed, so that a flood of idle connections never stops the service from
// accepting (and answering) new ones.

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

namespace tanviro::service {

struct ConnectionLimits
{
    qint64 maxBodyBytes = 16 * 1024 * 1024;
    std::chrono::milliseconds headTimeout{10'000};
    std::chrono::milliseconds idleTimeout{60'000};
    // Open connections at most; 0: as many as the descriptor limit leaves
    // room for (connectionCap).
    int maxConnections = 0;
};

// The connections a process may keep open under its descriptor limit (the
// soft RLIMIT_NOFILE), leaving room for its own files and for refusals.
int connectionCap();

// The descriptor limit raised towards its hard ceiling, up to `wanted`
// descriptors; the limit in force afterwards.
qint64 raiseDescriptorLimit(qint64 wanted);

class GuardedTcpServer : public QTcpServer
{
public:
    explicit GuardedTcpServer(ConnectionLimits limits, QObject *parent = nullptr);

    // Connections handed to the HTTP server and not closed yet.
    int openConnections() const { return m_open; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void refuseBusy(qintptr descriptor);

    ConnectionLimits m_limits;
    int m_cap = 0;
    int m_open = 0;
    QList<QPointer<QTcpSocket>> m_refusals; // 503 answers still lingering, oldest first
};

} // namespace tanviro::service
