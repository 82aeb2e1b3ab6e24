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

// Each address keeps its own record, whatever the case of its letters. The
// one address an earlier version kept as a text reads as its record, naming
// no account, and is kept beside a new one.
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

    records.forget(QStringLiteral("Y@X.VN"));
    EXPECT_FALSE(records.find(QStringLiteral("y@x.vn")));
    EXPECT_TRUE(records.find(QStringLiteral("x@x.vn")));
    records.forget(QStringLiteral("x@x.vn"));
    EXPECT_FALSE(settings.value(key)) << "no record left: no key";
}

} // namespace
} // namespace tanviro
