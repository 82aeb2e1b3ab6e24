/*
 * Acts as a second client of the same account, so that a run can meet a change it didn't make
 * itself. testSignIn returns an API object that already carries a session, and saveWordElsewhere
 * pushes one fixed word through it.
 */
#include "saved_elsewhere.h"

#include "api/testing/await_outcome.h"

#include <QDateTime>

namespace tanviro::e2e {

std::unique_ptr<TanviroAPI> testSignIn(const QUrl &base, const Learner &learner)
{
    auto api = std::make_unique<TanviroAPI>(base);
    const auto user = testing::outcome(api->login(learner.email, learner.password, QStringLiteral("e2e-test"),
                                                  QStringLiteral("e2e-check"), QStringLiteral("test"),
                                                  QStringLiteral("Linux"), false));
    // Null covers both a failed login and one without a session token, so callers must check
    // before use.
    if (!user.value || !user.value->sessionToken)
        return nullptr;
    api->setSessionToken(user.value->sessionToken);
    return api;
}

QString saveWordElsewhere(TanviroAPI &api, const QString &email)
{
    SavedItemDTO book;
    // The id joins kind and key with a colon, so the three fields must change together.
    book.id = QString::fromUtf8("vocab:本");
    book.kind = QStringLiteral("vocab");
    book.key = book.title = QString::fromUtf8("本");
    book.subtitle = QString::fromUtf8("ほん");
    book.meaning = QString::fromUtf8("sách");
    book.level = QStringLiteral("N5");
    // Whole seconds, as the application keeps them.
    book.addedAt = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    const auto pushed = testing::outcome(api.savedPush(email, {book}));
    // An empty string means success; anything else is the reason for the failure.
    if (pushed.value)
        return QString();
    return pushed.error ? pushed.error->message() : QStringLiteral("the push failed");
}

} // namespace tanviro::e2e
