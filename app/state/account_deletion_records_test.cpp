#include "state/account_deletion_records.h"

#include "platform/files/settings_store.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

UserDTO accountOf(const QString &email, qint64 id, std::optional<QString> createdAt = std::nullopt)
{
    UserDTO user;
    user.id = id;
    user.email = email;
    user.createdAt = std::move(createdAt);
    return user;
}

// The account a record names is told by its id where the record and the
// reply both have one, else by its creation time; a record of an earlier
// version names none, and a reply with neither tells nothing.
TEST(AccountDeletionRecords, AnAccountIsToldByItsIdElseByItsCreationTime)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString earlier = QStringLiteral("2026-01-01T08:00:00Z");
    const QString later = QStringLiteral("2026-03-01T08:00:00Z");
    const struct
    {
        const char *name;
        AccountDeletionRecord record;
        UserDTO user;
        SameAccount same;
    } cases[] = {
        {"the same id", {x, 7, earlier}, accountOf(x, 7, later), SameAccount::yes},
        {"another id", {x, 7, earlier}, accountOf(x, 8, earlier), SameAccount::no},
        {"no id, the same creation time", {x, {}, earlier}, accountOf(x, 8, earlier), SameAccount::yes},
        {"no id in the reply, another time", {x, 7, earlier}, accountOf(x, 0, later), SameAccount::no},
        {"no id, no time in the reply", {x, {}, earlier}, accountOf(x, 8), SameAccount::unknown},
        {"a record that names no account", {x, {}, {}}, accountOf(x, 8, later), SameAccount::unknown},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(sameAccount(each.record, each.user), each.same);
    }
}

// Each address keeps its own record, whatever the case of its letters. The
// one address an earlier version kept as a text reads as its record, naming
// no account; it is kept beside a new one, and a start's restored session of
// that address names it.
TEST(AccountDeletionRecords, EachAddressKeepsItsOwnRecordAnEarlierVersionsOneAmongThem)
{
    InMemorySettingsStore settings;
    const QString key = QString::fromLatin1(AccountDeletionRecords::settingsKey);
    settings.setText(key, QStringLiteral("X@x.vn"));
    AccountDeletionRecords records(settings);
    EXPECT_EQ(records.find(QStringLiteral("x@X.vn")),
              (AccountDeletionRecord{QStringLiteral("X@x.vn"), {}, {}}));

    records.record(accountOf(QStringLiteral("y@x.vn"), 9));
    records.forget(QStringLiteral("z@x.vn"));
    EXPECT_EQ(records.find(QStringLiteral("x@x.vn")),
              (AccountDeletionRecord{QStringLiteral("X@x.vn"), {}, {}}));
    EXPECT_EQ(records.find(QStringLiteral("y@x.vn")),
              (AccountDeletionRecord{QStringLiteral("y@x.vn"), 9, {}}));

    records.identify(accountOf(QStringLiteral("x@x.vn"), 7, QStringLiteral("2026-01-01T08:00:00Z")));
    records.identify(accountOf(QStringLiteral("y@x.vn"), 10));
    EXPECT_EQ(records.find(QStringLiteral("x@x.vn")),
              (AccountDeletionRecord{QStringLiteral("X@x.vn"), 7, QStringLiteral("2026-01-01T08:00:00Z")}));
    EXPECT_EQ(records.find(QStringLiteral("y@x.vn"))->id, 9) << "a record that names its account keeps it";

    records.forget(QStringLiteral("Y@X.VN"));
    EXPECT_FALSE(records.find(QStringLiteral("y@x.vn")));
    EXPECT_TRUE(records.find(QStringLiteral("x@x.vn")));
    records.forget(QStringLiteral("x@x.vn"));
    EXPECT_FALSE(settings.value(key)) << "no record left: no key";
}

} // namespace
} // namespace tanviro
