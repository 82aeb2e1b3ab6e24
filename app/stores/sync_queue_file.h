#pragma once

#include "records/sync.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace tanviro {

// Whose a sync queue is, and the service time of its last successful push.
struct QueueRecord
{
    QString ownerDigest; // an account's digest; empty: nobody's yet
    std::optional<QDateTime> lastSyncedAt;

    friend bool operator==(const QueueRecord &, const QueueRecord &) = default;
};

// What a queue file holds: its logs, and its record where it has one (a file
// written before the record was kept has none).
struct QueueContent
{
    std::vector<SyncReviewLog> logs;
    std::optional<QueueRecord> record;
    // The record cannot be read (the first element is neither a whole record
    // nor a whole log), or names an owner Tanviro never writes (neither null
    // nor an account's digest): nobody can show whose the logs are.
    bool recordDamaged = false;

    // Whether its logs may be those of the account `digest`: its record
    // names that account or nobody, or it has none.
    bool mayBeOf(const QString &digest) const;
};

// A queue file as read: what may be used of it, and whether the file itself
// is damaged and has to be kept aside, never written over.
struct QueueRead
{
    QueueContent content;
    bool damaged = false;
};

// The sync queue's file ("pending_sync.json"): one compact JSON array, dates
// as seconds since 1970. Its first element records whose queue it is and its
// last push time ({"queue_of": the lower-case hex SHA-256 of the account, or
// null, and "last_synced_at"}); the review logs follow. A queue of nobody's
// that was never pushed writes no record ("[]"), as files did before the
// record was kept.
//
// Whose a queue is, is read from its file alone: an account's digest names
// that account; null, or no record, names nobody (and a queue of nobody's
// hands its last push time to no account: whoever takes it asks for every
// state); a damaged record names no one, and none of its queue is used. Pure
// functions of bytes; any thread.
namespace SyncQueueFile {

// A last push time as a file or the settings keep it: a number of seconds
// since 1970 naming a time that a push can carry (the service's dates run
// from the year 1 to 9999). Anything else (not a number, not finite, a date
// no push can be sent with) is no time: the next push asks for every state,
// as a queue that was never pushed does.
std::optional<QDateTime> lastPushTime(const nlohmann::json &value);

// The content of a whole queue file; none when the bytes are not a JSON
// array. A log that does not decode costs only itself.
std::optional<QueueContent> decode(const QByteArray &bytes);

// The content of a queue file, whole or damaged (cut short, broken, not a
// JSON array): a damaged file gives every whole log it holds, before and
// after the damage, with its record when that is whole. A damaged record
// gives nothing: the file is damaged, and none of its logs, nor its last
// push time, is anybody's.
QueueRead read(const QByteArray &bytes);

// The file's bytes; none when a log cannot be written.
std::optional<QByteArray> encode(const QueueContent &content);

// Adds to `logs` the logs of `more` it lacks (by id), at its end.
void join(std::vector<SyncReviewLog> &logs, const std::vector<SyncReviewLog> &more);

// The content of the whole queue file at `path`; none when it cannot be
// read or is not a JSON array.
std::optional<QueueContent> decodeFile(const QString &path);

// Two queue files as one: the logs already there, then the arriving ones
// they lack (by id); the record of the one already there, else the arriving
// one's. None when either is not a whole queue or its record is damaged.
std::optional<QByteArray> merge(const QByteArray &present, const QByteArray &arriving);

} // namespace SyncQueueFile
} // namespace tanviro
