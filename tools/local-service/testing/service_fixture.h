/*
 * Gives each test a service of its own and two ways to reach it: the typed `api` client, and
 * `send`, which builds a request by hand and returns its status and body. SetUp fills the folder
 * and then calls startService, which a test can call again, after resetting `service`, to restart
 * over the same database. The service answers on the test's own thread, so `send` waits in an
 * event loop instead of blocking.
 */
#pragma once

// The stand-in in-process on a free port, over a temporary database, the
// sample content and a stroke folder with one small file, with a manual clock
// and a raw HTTP helper for requests the REST client would never send.

#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "local_service.h"
#include "platform/time/clock.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tanviro::service::testing {

using tanviro::testing::outcome;

struct RawReply
{
    // Stays 0 when the request ended without an HTTP status, for instance when the connection
    // failed.
    int status = 0;
    QByteArray body;

    nlohmann::json json() const
    {
        // Parses without exceptions: a body that is not JSON gives a discarded value, which the
        // caller can test.
        return nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    }
    std::string error() const
    {
        const nlohmann::json parsed = json();
        // The check for an object comes first because value() throws on any other type. A
        // discarded or non-object body therefore reads as an empty error.
        return parsed.is_object() ? parsed.value("error", std::string()) : std::string();
    }
};

inline constexpr char strokeFixture[] = R"({"strokes":["M 0 0 L 10 10"],"medians":[[[0,0],[10,10]]]})";

class ServiceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("strokes/hanzi-writer-data-jp"));
        QFile stroke(folder.filePath(QStringLiteral("strokes/hanzi-writer-data-jp/学.json")));
        ASSERT_TRUE(stroke.open(QIODevice::WriteOnly));
        stroke.write(strokeFixture);
        // Closing writes the buffered bytes out, so the file is whole before the service starts.
        stroke.close();
        startService();
    }

    void startService()
    {
        // The seed is handed over as a function, so a test can change `examSeed` while the service
        // runs.
        service = std::make_unique<LocalService>(
            LocalServiceOptions{
                folder.filePath(QStringLiteral("service.sqlite")), QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR),
                folder.filePath(QStringLiteral("strokes")), [this] { return examSeed; }, limits},
            clock, [this](const QString &text) { notices.append(text); });
        ASSERT_NE(service->start(), 0);
        api = std::make_unique<TanviroAPI>(service->baseUrl());
    }

    // `path` is the escaped path after the origin ("/api/v1/health").
    RawReply send(const QByteArray &method, const QByteArray &path, const QByteArray &body = {},
                  const QByteArray &token = {}, bool clientHeader = true)
    {
        // The path is joined in its escaped form and parsed strictly, so the escapes a test wrote
        // are not quietly repaired.
        QNetworkRequest request(QUrl::fromEncoded(service->origin().toEncoded() + path, QUrl::StrictMode));
        // Redirects are not followed, so a test sees the 3xx status itself.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (clientHeader)
            request.setRawHeader("x-tanviro-client", "tanviro-apple");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        RawReply raw{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return raw;
    }

    RawReply postJson(const QByteArray &path, const nlohmann::json &body, const QByteArray &token = {})
    {
        return send("POST", path, QByteArray::fromStdString(body.dump()), token);
    }

    // A password account signed in on a "macos" device; its UserDTO carries the token.
    UserDTO signUp(const QString &email, const QString &deviceId = QStringLiteral("device-a"))
    {
        auto done = outcome(api->registerAccount(email, QStringLiteral("secret1"), QStringLiteral("An"),
                                                 QStringLiteral("N5"), deviceId, QStringLiteral("macos"),
                                                 QStringLiteral("Mac"), QStringLiteral("macOS"), true));
        EXPECT_TRUE(done.value) << (done.error ? done.error->errorDescription().toStdString() : "");
        return done.value.value_or(UserDTO{});
    }

    // Gives an empty array when the user has no token, and `send` then leaves the Authorization
    // header out.
    static QByteArray tokenOf(const UserDTO &user) { return user.sessionToken.value_or(QString()).toUtf8(); }

    // Members are destroyed in reverse order, so the client and the service go before the clock,
    // the notices and the folder that the service works with. Keep `service` below them.
    QTemporaryDir folder;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    QStringList notices;
    quint64 examSeed = 1; // the seed of every mock exam's draw
    ConnectionLimits limits;
    std::unique_ptr<LocalService> service;
    std::unique_ptr<TanviroAPI> api;
    QNetworkAccessManager network;
};

} // namespace tanviro::service::testing
