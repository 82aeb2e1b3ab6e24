#pragma once

// What every route of the stand-in works with: the stores, the clock and
// where codes and stroke files go.

#include "http/http_exchange.h"
#include "store/account_store.h"
#include "store/content_store.h"
#include "store/progress_store.h"
#include "text/annotator.h"

#include <QDateTime>

#include <functional>

namespace tanviro {
class Clock;
}

namespace tanviro::service {

class ServiceContext
{
public:
    // `examSeeds` gives the seed of each mock exam's draw; none: a random one.
    ServiceContext(ServiceDb &db, const Clock &clock, QString strokesDir,
                   std::function<void(const QString &)> notice, std::function<quint64()> examSeeds = {});

    AccountStore accounts;
    ProgressStore progress;
    ContentStore content;

    // Replaces the content with the files of `folder` (ContentStore::reload)
    // and builds the annotator over it.
    void loadContent(const QString &folder);
    // The annotator over the content loaded last.
    const Annotator &annotator() const { return m_annotator; }

    const QString &strokesDir() const { return m_strokesDir; }

    // The service clock in milliseconds since 1970.
    qint64 nowMs() const;
    // A change time: the service clock, but always later than the one
    // before (also across restarts), so "changed after" never misses a change.
    qint64 stamp();

    // The seed of the next mock exam's draw.
    quint64 examSeed() const;

    // Tells the person running the service something (one-time codes).
    void notice(const QString &text) const { m_notice(text); }

    // The account that the request's bearer token belongs to, which must be
    // the one `named` (an e-mail address or an account id) names. Throws
    // HttpFailure: 401 without a token, for an unknown or ended one, and
    // {"error":"session_terminated_by_new_device"} for a replaced one; 403
    // when the token belongs to another account.
    Account authorize(const HttpRequest &request, const QString &named);

private:
    const Clock &m_clock;
    QString m_strokesDir;
    std::function<void(const QString &)> m_notice;
    std::function<quint64()> m_examSeeds;
    Annotator m_annotator;
    qint64 m_lastStamp = 0;
};

} // namespace tanviro::service
