/*
 * Holds the stores that the routes share, gives out change times and exam seeds, and ties a
 * request to its account. The stores sit on one database. Content is loaded before the annotator
 * is built from it. Authorization goes from token to session to account and ends by marking the
 * session as used.
 */
#include "service_context.h"

#include "platform/time/clock.h"
#include "text/sample_annotator.h"

#include <QRandomGenerator>

namespace tanviro::service {

ServiceContext::ServiceContext(ServiceDb &db, const Clock &clock, QString strokesDir,
                               std::function<void(const QString &)> notice,
                               std::function<quint64()> examSeeds)
    : accounts(db), progress(db), content(db), m_clock(clock), m_strokesDir(std::move(strokesDir)),
      m_notice(std::move(notice)), m_examSeeds(std::move(examSeeds))
{
    // Carries on from the newest stored change, so that a clock set back during a restart cannot
    // give an older stamp.
    m_lastStamp = progress.latestChangeMs();
}

void ServiceContext::loadContent(const QString &folder)
{
    // When reload throws, the next line is not reached and the previous annotator stays in use.
    content.reload(folder);
    m_annotator = sampleAnnotator(content);
}

quint64 ServiceContext::examSeed() const
{
    return m_examSeeds ? m_examSeeds() : QRandomGenerator::system()->generate64();
}

qint64 ServiceContext::nowMs() const
{
    return m_clock.now().toMSecsSinceEpoch();
}

qint64 ServiceContext::stamp()
{
    // With the last stamp at 1000 and the clock at 990 or 1000 this gives 1001; at 1500 it gives
    // 1500.
    m_lastStamp = std::max(nowMs(), m_lastStamp + 1);
    return m_lastStamp;
}

Account ServiceContext::authorize(const HttpRequest &request, const QString &named)
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer ") || header.size() <= 7)
        throw HttpFailure{401, "unauthorized"};
    const QString token = QString::fromLatin1(header.mid(7).trimmed());
    const std::optional<SessionInfo> session = accounts.session(token);
    if (!session)
        throw HttpFailure{401, "unauthorized"};
    if (session->state == SessionState::replaced)
        throw HttpFailure{401, "session_terminated_by_new_device"};
    if (session->state != SessionState::active)
        throw HttpFailure{401, "unauthorized"};

    // The address is tried first, and the text is read as an id only when no account has it as its
    // address.
    std::optional<Account> account = accounts.findByEmail(named);
    if (!account) {
        bool isNumber = false;
        const qint64 id = named.toLongLong(&isNumber);
        if (isNumber)
            account = accounts.findById(id);
    }
    if (!account || account->id != session->accountId)
        throw HttpFailure{403, "forbidden"};
    accounts.touchSession(token, nowMs());
    return *account;
}

} // namespace tanviro::service
