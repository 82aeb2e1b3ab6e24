#pragma once

// The local stand-in for the Tanviro service: the service's REST endpoints
// under "/api/v1" and the stroke files, on 127.0.0.1 only, over one SQLite
// database and the sample content. It adds nothing to the application, which
// only sees a service at its base URL.
//
// Runs on the thread that creates it (its event loop serves one request at a
// time). Bodies above the limit, odd heads, connections that stay silent and
// connections past the cap are dealt with before any route sees them
// (http/guarded_tcp_server.h). Every request gets an answer: bad input a JSON {"error": reason}
// with its status (a date without a written form, year 1 to 9999 in UTC:
// 400 "date_out_of_range", and nothing of the request is kept), an
// unexpected failure 500; the service goes on serving.

#include "http/guarded_tcp_server.h"
#include "http/route_table.h"

#include <QAbstractHttpServer>
#include <QUrl>

#include <functional>
#include <memory>

namespace tanviro {
class Clock;
}

namespace tanviro::service {

class ServiceDb;
class ServiceContext;

struct LocalServiceOptions
{
    QString dbPath;     // created with its tables when missing
    QString contentDir; // the sample content's JSON files
    QString strokesDir; // holds hanzi-writer-data-jp/ and hanzi-writer-data/
    // The seed of each mock exam's draw; none: a random seed per request.
    std::function<quint64()> examSeeds = {};
    // Timeouts and caps of the connections (http/guarded_tcp_server.h).
    ConnectionLimits connections = {};
};

class LocalService : public QAbstractHttpServer
{
public:
    // Opens the database and loads the content; throws StorageError or
    // ContentError. `notice` receives what the operator must see (one-time
    // codes); by default it goes to stderr.
    LocalService(const LocalServiceOptions &options, const Clock &clock,
                 std::function<void(const QString &)> notice = {}, QObject *parent = nullptr);
    ~LocalService() override;

    // Listens on 127.0.0.1 (port 0: a free one); returns the port, 0 on failure.
    quint16 start(quint16 port = 0);
    // "http://127.0.0.1:<port>" and that with "/api/v1".
    QUrl origin() const;
    QUrl baseUrl() const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpAnswer answer(const QHttpServerRequest &request);

    ConnectionLimits m_limits;
    quint16 m_port = 0;
    std::unique_ptr<ServiceDb> m_db;
    std::unique_ptr<ServiceContext> m_context;
    RouteTable m_routes;
};

} // namespace tanviro::service
