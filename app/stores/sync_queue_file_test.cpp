/*
 * Checks how queue files are written, read, salvaged and joined. Files are built in memory, mostly
 * by fileOf, and some are then cut or spoilt byte by byte. Each test runs a table of cases in
 * which an absent optional stands for the refused outcome: a damaged owner, an unreadable record
 * or a merge that is not made. The checks look at the ids that survive as well as the flags,
 * because a damaged file may still give some of its logs.
 */
#include "stores/sync_queue_file.h"

#include "stores/account_files.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

const QString kDigest = AccountFiles::digestOf(QStringLiteral("x@x.vn"));
// The extra 250 ms show that fractions of a second survive: the file holds 1772352000.25, which a
// double represents exactly.
const QDateTime kPushed = QDateTime::fromMSecsSinceEpoch(1'772'352'000'250, Qt::UTC);

SyncReviewLog logOf(const char *id)
{
    return SyncReviewLog(QString::fromLatin1(id), QStringLiteral("vocab:1"), Rating::good,
                         QDateTime::fromMSecsSinceEpoch(1'772'352'930'250, Qt::UTC));
}

// Keeps the order of the logs, so comparing two lists of ids also checks the order in which logs
// were read or joined.
QStringList idsOf(const std::vector<SyncReviewLog> &logs)
{
    QStringList ids;
    for (const SyncReviewLog &log : logs)
        ids.append(log.id);
    return ids;
}

// A queue file of `head` (none: no record) and the logs `ids`.
QByteArray fileOf(std::optional<nlohmann::json> head, std::initializer_list<const char *> ids)
{
    // The array is put together here rather than by SyncQueueFile::encode, so a test can give it a
    // head that encode would not write, such as an owner that is a number.
    nlohmann::json array = nlohmann::json::array();
    if (head)
        array.push_back(*head);
    for (const char *id : ids)
        array.push_back(nlohmann::json(logOf(id).toJson(DateStrategy::secondsSince1970)));
    return QByteArray::fromStdString(array.dump());
}

TEST(SyncQueueFile, AQueueReadsBackAsItWasWritten)
{
    const struct
    {
        const char *name;
        std::optional<QueueRecord> record;
    } cases[] = {
        {"an account's, pushed", QueueRecord{kDigest, kPushed}},
        {"an account's, never pushed", QueueRecord{kDigest, std::nullopt}},
        {"nobody's, pushed", QueueRecord{QString(), kPushed}},
        {"logs alone", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QueueContent content{{logOf("A"), logOf("B")}, c.record};
        // Only the second log gets a duration, so the comparison of whole logs below covers a
        // field that logOf does not set.
        content.logs[1].durationMs = 900;
        const auto bytes = SyncQueueFile::encode(content);
        ASSERT_TRUE(bytes);
        // The file is one compact line, as dump() writes it without an indent.
        EXPECT_FALSE(bytes->contains('\n'));
        const QueueRead read = SyncQueueFile::read(*bytes);
        EXPECT_FALSE(read.damaged);
        EXPECT_EQ(read.content.logs, content.logs);
        // For the case of logs alone this also requires that no record appears: an absent record
        // must not come back as an empty one.
        EXPECT_EQ(read.content.record, content.record);
    }
    EXPECT_EQ(SyncQueueFile::encode({}), QByteArray("[]"));
}

// Only an account's digest as Tanviro writes it, or null, names an owner; a
// record of any other owner is damaged and gives nothing of its queue.
TEST(SyncQueueFile, AnOwnerOfAnotherFormGivesNothing)
{
    const struct
    {
        const char *name;
        nlohmann::json owner;
        // An empty string here is a valid outcome, the owner read from null, and differs from no
        // value at all.
        std::optional<QString> digest; // none: damaged
    } cases[] = {
        {"an account's digest", kDigest.toStdString(), kDigest},
        {"null", nullptr, QString()},
        {"a path", "x/../../y", std::nullopt},
        {"a digest in capitals", kDigest.toUpper().toStdString(), std::nullopt},
        {"a number", 5, std::nullopt},
        {"an object", nlohmann::json::object(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The time and both logs are valid in every case, so the form of the owner alone decides
        // the result.
        const QueueRead read = SyncQueueFile::read(
            fileOf(nlohmann::json{{"queue_of", c.owner}, {"last_synced_at", 1772352000}}, {"A", "B"}));
        // These bytes are well-formed JSON throughout; read still reports the file as damaged when
        // recordOf rejects the owner.
        EXPECT_EQ(read.damaged, !c.digest);
        EXPECT_EQ(read.content.recordDamaged, !c.digest);
        if (c.digest) {
            ASSERT_TRUE(read.content.record);
            EXPECT_EQ(read.content.record->ownerDigest, *c.digest);
            EXPECT_EQ(read.content.record->lastSyncedAt, QDateTime::fromSecsSinceEpoch(1772352000, Qt::UTC));
            EXPECT_EQ(idsOf(read.content.logs), (QStringList{"A", "B"}));
        } else {
            EXPECT_FALSE(read.content.record);
            // A and B could be decoded, but without a readable owner they are withheld.
            EXPECT_TRUE(read.content.logs.empty());
        }
    }
}

// The first element of a queue file is its record, or a log of a queue
// written without one. Anything else there is a record that cannot be read:
// nobody can show whose the logs are, so none of them, nor a last push time,
// is given; damage after a whole first element costs only what it touches.
TEST(SyncQueueFile, ARecordThatCannotBeReadGivesNothing)
{
    const QByteArray digest = kDigest.toLatin1();
    // Dropping the opening bracket leaves text that can follow a first element written by hand,
    // comma included.
    const QByteArray logs = fileOf(std::nullopt, {"A", "B"}).mid(1); // the logs and the closing bracket
    // One character of the digest is replaced, so its length stays the same. The NUL is added as a
    // QByteArray of one byte because a string literal converted to bytes would end at it.
    const QByteArray withNul = "[{\"queue_of\":\"" + digest.left(9) + QByteArray(1, '\0') + digest.mid(10) +
                               "\",\"last_synced_at\":1772352000}," + logs;
    // The cases fall into two groups. Where the first element is lost or of another shape, nothing
    // is given, although A or B may be whole. Where it is whole, damage costs one log: spoiling B
    // in A, B, C leaves A and C, and cutting 20 bytes off A, B leaves A.
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<QStringList> ids; // none: the record cannot be read
        bool recorded;
    } cases[] = {
        {"a time with no value", "[{\"queue_of\":\"" + digest + "\",\"last_synced_at\":}," + logs,
         std::nullopt, false},
        {"an invalid UTF-8 byte in the owner",
         "[{\"last_synced_at\":1772352000,\"queue_of\":\"" + digest.left(9) + "\xff" + digest.mid(10) +
             "\"}," + logs,
         std::nullopt, false},
        {"a raw NUL in the owner", withNul, std::nullopt, false},
        {"a time of 1e400", "[{\"last_synced_at\":1e400,\"queue_of\":\"" + digest + "\"}," + logs,
         std::nullopt, false},
        {"a first element of another shape", "[{\"last_synced_at\":1772352000}," + logs, std::nullopt, false},
        {"a file of logs alone whose first log is cut",
         "[{\"id\":\"A\",\"item_key\":" + logs.mid(logs.indexOf(",{")), std::nullopt, false},
        {"not an array", R"({"queue_of":null})", std::nullopt, false},
        {"a whole record, then a broken log",
         fileOf(nlohmann::json{{"queue_of", digest.toStdString()}}, {"A", "B", "C"})
             .replace("\"B\"", "\"B\xff\""),
         QStringList{"A", "C"}, true},
        {"logs alone, the second one cut", fileOf(std::nullopt, {"A", "B"}).chopped(20), QStringList{"A"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QueueRead read = SyncQueueFile::read(c.bytes);
        // Every case counts as damaged, even those that still give logs, since the file itself
        // must then be kept aside.
        EXPECT_TRUE(read.damaged);
        EXPECT_EQ(read.content.recordDamaged, !c.ids);
        EXPECT_EQ(idsOf(read.content.logs), c.ids.value_or(QStringList()));
        EXPECT_EQ(read.content.record.has_value(), c.recorded);
        // When the record cannot be read, mayBeOf has to refuse the account; for the other cases
        // this check asks nothing.
        EXPECT_FALSE(read.content.mayBeOf(kDigest) && !c.ids);
    }
}

TEST(SyncQueueFile, TwoQueuesJoinWithoutALogTwiceAndKeepTheRecordInPlace)
{
    const nlohmann::json ofX{{"queue_of", kDigest.toStdString()}, {"last_synced_at", 1772352000}};
    // This owner is a string but not a digest, so decode succeeds with recordDamaged set, and
    // merge has to refuse on that flag.
    const nlohmann::json damaged{{"queue_of", "x/../y"}};
    const struct
    {
        const char *name;
        QByteArray present;
        QByteArray arriving;
        std::optional<QStringList> ids; // none: not joined
        std::optional<QueueRecord> record;
    } cases[] = {
        {"both recorded", fileOf(ofX, {"A", "B"}), fileOf(nlohmann::json{{"queue_of", nullptr}}, {"B", "C"}),
         QStringList{"A", "B", "C"},
         QueueRecord{kDigest, QDateTime::fromSecsSinceEpoch(1772352000, Qt::UTC)}},
        {"the record arrives", fileOf(std::nullopt, {"A"}), fileOf(ofX, {"C"}), QStringList{"A", "C"},
         QueueRecord{kDigest, QDateTime::fromSecsSinceEpoch(1772352000, Qt::UTC)}},
        {"neither recorded", fileOf(std::nullopt, {"A"}), fileOf(std::nullopt, {"A"}), QStringList{"A"},
         std::nullopt},
        {"a damaged owner in place", fileOf(damaged, {"A"}), fileOf(ofX, {"C"}), std::nullopt, std::nullopt},
        {"a damaged owner arriving", fileOf(ofX, {"A"}), fileOf(damaged, {"C"}), std::nullopt, std::nullopt},
        {"not a queue in place", "not a queue", fileOf(ofX, {"C"}), std::nullopt, std::nullopt},
        {"a queue cut short arriving", fileOf(ofX, {"A"}), fileOf(ofX, {"C"}).chopped(1), std::nullopt,
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case A, B and B, C give A, B, C, and the record in place wins over the
        // arriving null owner. The file short of its closing bracket is refused although its log
        // is whole, because merge reads with decode and does not salvage.
        const auto merged = SyncQueueFile::merge(c.present, c.arriving);
        // Stops the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(merged.has_value(), c.ids.has_value());
        if (!merged)
            continue;
        // Reading back with the strict decode also shows that the joined bytes form one whole
        // array.
        const auto content = SyncQueueFile::decode(*merged);
        ASSERT_TRUE(content);
        EXPECT_EQ(idsOf(content->logs), *c.ids);
        EXPECT_EQ(content->record, c.record);
    }
}

} // namespace
} // namespace tanviro
