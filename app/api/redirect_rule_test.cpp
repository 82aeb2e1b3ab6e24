/*
 * Pins down the redirect rules with tables of addresses, without any network. The first test
 * covers hops that are followed, the second those that must throw a transport error, the third
 * which addresses may receive the token. The functions under test keep no state, so the rows do
 * not depend on one another.
 */
#include "api/api_error.h"
#include "api/redirect_rule.h"
#include "api/testing/qt_printers.h"

#include <gtest/gtest.h>

using tanviro::APIError;

// Compares address, method and body flag of the next hop for a set of allowed redirects.
TEST(RedirectRule, NextHopKeepsOrDropsMethodAndBody)
{
    const QUrl from(QStringLiteral("https://api.example.vn/api/v1/saved"));
    struct Case
    {
        QByteArray method;
        int status;
        QByteArray location;
        QByteArray url;
        QByteArray nextMethod;
        bool keepsBody;
    };
    // The POST with 302 to another host passes because it turns into a GET and drops its body
    // first. The GET with 308 to another host passes although keepsBody stays true, since the
    // origin check leaves GET out.
    const Case cases[] = {
        {"GET", 302, "/api/v2/saved", "https://api.example.vn/api/v2/saved", "GET", true},
        {"POST", 307, "saved2", "https://api.example.vn/api/v1/saved2", "POST", true},
        {"GET", 308, "https://other.vn/x", "https://other.vn/x", "GET", true},
        {"POST", 302, "https://other.vn/x", "https://other.vn/x", "GET", false},
        {"POST", 301, "/a", "https://api.example.vn/a", "GET", false},
        {"POST", 302, "/a", "https://api.example.vn/a", "GET", false},
        {"DELETE", 303, "/a", "https://api.example.vn/a", "GET", false},
        {"DELETE", 302, "/a", "https://api.example.vn/a", "DELETE", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method.toStdString() + " " + std::to_string(c.status));
        const tanviro::RedirectHop hop = tanviro::redirectHop(from, c.method, c.status, c.location);
        EXPECT_EQ(hop.url.toEncoded(), c.url);
        EXPECT_EQ(hop.method, c.nextMethod);
        EXPECT_EQ(hop.keepsBody, c.keepsBody);
    }
}

TEST(RedirectRule, RefusesDowngradesAndOtherSchemes)
{
    const QUrl secure(QStringLiteral("https://api.example.vn/api/v1/x"));
    // The first address differs from the source in its scheme alone, so it tests the step down to
    // http. The last has the right scheme but no host.
    for (const QByteArray &location :
         {QByteArray("http://api.example.vn/api/v1/x"), QByteArray("file:///etc/passwd"),
          QByteArray("ftp://api.example.vn/x"), QByteArray("http://")}) {
        SCOPED_TRACE(location.toStdString());
        try {
            tanviro::redirectHop(secure, "GET", 302, location);
            // Reached when nothing was thrown; without this line a redirect wrongly followed would
            // pass unnoticed.
            ADD_FAILURE() << "followed";
        } catch (const APIError &error) {
            EXPECT_EQ(error.kind(), APIError::Kind::transport);
        }
    }
    // A body (a password, say) is never carried on to another origin.
    for (const QByteArray &method : {QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")}) {
        SCOPED_TRACE(method.toStdString());
        try {
            tanviro::redirectHop(secure, method, 307, "https://other.vn/login");
            ADD_FAILURE() << "followed";
        } catch (const APIError &error) {
            EXPECT_EQ(error.kind(), APIError::Kind::transport);
        }
    }
    // Plain http may move to https.
    EXPECT_EQ(tanviro::redirectHop(QUrl(QStringLiteral("http://a.vn/x")), "GET", 301, "https://a.vn/x")
                  .url.scheme(),
              QStringLiteral("https"));
}

TEST(RedirectRule, TokenOnlyForTheServiceOrigin)
{
    const QUrl origin(QStringLiteral("https://api.example.vn"));
    struct Case
    {
        const char *url;
        bool carries;
    };
    // A host in other letter case and an explicit 443, the default port of https, still count as
    // the same origin. Another port, scheme or subdomain does not, nor does a longer host name
    // that merely begins with the service's own.
    const Case cases[] = {
        {"https://api.example.vn/api/v1/x", true},       {"https://API.example.vn:443/other", true},
        {"https://api.example.vn:8443/api/v1/x", false}, {"http://api.example.vn/api/v1/x", false},
        {"https://cdn.example.vn/api/v1/x", false},      {"https://api.example.vn.evil.io/api/v1/x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(tanviro::mayCarryToken(QUrl(QString::fromLatin1(c.url)), origin), c.carries);
    }
}
