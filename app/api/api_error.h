#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <string>

namespace tanviro {

// The one error of every call to the service. Thrown (as a C++ exception) by
// every TanviroAPI endpoint; screens show errorDescription() beside a retry.
//
// - transport: no usable HTTP reply; the message says why (no connection,
//   time-out, refused certificate, a refused redirect, "Not an HTTP response").
//   neverSent() tells the failures that show the request never left this
//   computer from those after which the service may have acted on it.
// - http: a status outside 200..299, or a reply that says it did not succeed;
//   carries the status and the start of the body exactly as received, so
//   callers can match words in it (a sign-out by the service, for example).
// - decoding: a successful reply that is not the expected record. The user
//   sees only a general text ("The data couldn't be read because ..."); what
//   exactly did not fit (a missing key, a date such as "invalid RFC3339 date:
//   ...") stays in detail() for logs and tests.
class APIError : public std::exception
{
public:
    enum class Kind { transport, http, decoding };

    static APIError transport(QString message);
    // A transport failure that shows the request never reached the service:
    // no connection to it could be made (refused, its host or proxy not
    // found) and no attempt of it went out before (the network layer's own
    // resend of a request whose connection closed is such an attempt), or
    // the request was given up before anything was sent.
    static APIError unsent(QString message);
    static APIError http(int status, QString body);
    static APIError decoding(QString message, QString detail = {});

    Kind kind() const { return m_kind; }
    // The HTTP status for `http`; 0 for the other kinds.
    int status() const { return m_status; }
    // The transport or decoding message, or the kept body text for `http`.
    const QString &message() const { return m_message; }
    // What exactly failed to decode; empty for the other kinds.
    const QString &detail() const { return m_detail; }
    // True only for unsent(): the service surely never saw the request. A
    // time-out or a connection dropped after the request went out says
    // nothing of what the service did with it.
    bool neverSent() const { return m_neverSent; }

    // The user-facing text: "Connection error: ...", "Error <status>: ..." or
    // "Data error: ...", run through the application's translations.
    QString errorDescription() const;

    // The user-facing text of any failure: errorDescription() for an
    // APIError, else the exception's own text.
    static QString describe(std::exception_ptr failure);

    const char *what() const noexcept override { return m_what.c_str(); }

    friend bool operator==(const APIError &a, const APIError &b)
    {
        return a.m_kind == b.m_kind && a.m_status == b.m_status && a.m_message == b.m_message;
    }

private:
    APIError(Kind kind, int status, QString message, QString detail = {});

    Kind m_kind;
    int m_status;
    QString m_message;
    QString m_detail;
    bool m_neverSent = false;
    std::string m_what;
};

// The body text an `http` error keeps: the body read as UTF-8 (empty when it
// is not valid UTF-8), cut to its first 300 user-perceived characters
// (grapheme clusters), so a cut never splits an accented letter or an emoji.
QString errorBodyText(const QByteArray &body);

inline constexpr int errorBodyCharacterLimit = 300;

} // namespace tanviro
