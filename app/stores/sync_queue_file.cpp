/*
 * Turns the bytes of a queue file into its record and logs, and back. Strict reading (decode, and
 * through it decodeFile and merge) refuses bytes that are not one whole JSON array, while read
 * also salvages elements from broken ones. Both paths end in decodeElements, which decides whether
 * the record can be relied on. Its recordDamaged flag has to be checked before any log is used,
 * since only read empties the content itself.
 */
#include "stores/sync_queue_file.h"

#include "coding/json_salvage.h"
#include "coding/wire_dates.h"
#include "stores/account_files.h"

#include <QFile>
#include <QSet>

#include <utility>

#include <nlohmann/json.hpp>

namespace tanviro {

namespace {

// Having this key is what makes an object a record, so a review log must never gain a field of the
// same name.
constexpr char ownerField[] = "queue_of";
constexpr char lastSyncedField[] = "last_synced_at";

// The record of a queue file's element, if it is one; `damaged` tells an
// owner of another form.
std::optional<QueueRecord> recordOf(const nlohmann::json &element, bool &damaged)
{
    // The key is checked before it is looked up below, because operator[] on a const JSON object
    // requires the key to exist.
    if (!element.is_object() || !element.contains(ownerField))
        return std::nullopt;
    QueueRecord record;
    if (const auto &owner = element[ownerField]; owner.is_string()) {
        const QString digest = QString::fromStdString(owner.get<std::string>());
        if (AccountFiles::isDigest(digest))
            record.ownerDigest = digest;
        else
            damaged = true;
    } else if (!owner.is_null()) {
        // The record is still returned with an empty owner, which alone would read as nobody's;
        // only the flag tells the two apart.
        damaged = true;
    }
    // A time that cannot be used is left out without marking the record damaged, so the owner
    // still counts.
    if (const auto at = element.find(lastSyncedField); at != element.end())
        record.lastSyncedAt = SyncQueueFile::lastPushTime(*at);
    return record;
}

// The logs and the record of a queue's elements; `firstWhole` tells whether
// the first of them is the array's first element. That one is the record,
// or a log of a queue written without one: anything else there (cut short,
// broken, of another shape) is a record that cannot be read. Any later
// element that does not decode costs only itself.
QueueContent decodeElements(const nlohmann::json &array, bool firstWhole)
{
    QueueContent content;
    content.recordDamaged = !firstWhole;
    bool first = firstWhole;
    for (const auto &element : array) {
        // The flag is cleared here, before the continue below, so that only element 0 can count as
        // the first.
        const bool isFirst = std::exchange(first, false);
        bool damaged = false;
        if (auto record = recordOf(element, damaged)) {
            // The first record found wins. Later ones are skipped along with any damage of theirs,
            // and are not tried as logs.
            if (!content.record) {
                content.record = std::move(record);
                content.recordDamaged = content.recordDamaged || damaged;
            }
            continue;
        }
        try {
            content.logs.push_back(SyncReviewLog::fromJson(element, DateStrategy::secondsSince1970));
        } catch (const std::exception &) {
            // For a broken X in [X, A, B], A and B are still collected but the flag is set; a
            // broken element after the first leaves it alone.
            content.recordDamaged = content.recordDamaged || isFirst;
        }
    }
    return content;
}

// The whole JSON array of the bytes; none when they are not one.
std::optional<nlohmann::json> wholeArray(const QByteArray &bytes)
{
    try {
        nlohmann::json parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
        if (parsed.is_array())
            return parsed;
    } catch (const nlohmann::json::exception &) {
    }
    return std::nullopt;
}

} // namespace

// An empty owner fits every digest, so a queue of nobody's may be taken by whichever account asks.
bool QueueContent::mayBeOf(const QString &digest) const
{
    return !recordDamaged && (!record || record->ownerDigest.isEmpty() || record->ownerDigest == digest);
}

namespace SyncQueueFile {

std::optional<QDateTime> lastPushTime(const nlohmann::json &value)
{
    try {
        QDateTime at = wire::decodeDate(value, DateStrategy::secondsSince1970);
        // The text is dropped: the call is made for its exception, which turns away a date that
        // decodes but cannot be written for a push.
        wire::encodeDate(at, DateStrategy::rfc3339);
        return at;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QueueContent> decode(const QByteArray &bytes)
{
    const auto array = wholeArray(bytes);
    if (!array)
        return std::nullopt;
    return decodeElements(*array, true);
}

QueueRead read(const QByteArray &bytes)
{
    QueueRead read;
    if (const auto array = wholeArray(bytes)) {
        read.content = decodeElements(*array, true);
    } else {
        read.damaged = true;
        std::size_t leading = 0;
        // With no whole element at the start, the record's place is lost, and whatever was found
        // further on is refused below.
        if (const auto elements = wholeArrayElements(bytes, &leading))
            read.content = decodeElements(*elements, leading > 0);
        else
            read.content.recordDamaged = true;
    }
    // Well-formed JSON can end here too, for example when the owner is a number. The reset also
    // clears the flag, so it is set again.
    if (read.content.recordDamaged) {
        read.damaged = true;
        read.content = {};
        read.content.recordDamaged = true;
    }
    return read;
}

std::optional<QByteArray> encode(const QueueContent &content)
{
    nlohmann::json array = nlohmann::json::array();
    try {
        if (const auto &record = content.record) {
            nlohmann::json head = nlohmann::json::object();
            head[ownerField] = record->ownerDigest.isEmpty()
                                   ? nlohmann::json(nullptr)
                                   : nlohmann::json(record->ownerDigest.toStdString());
            // Dividing by 1000.0 keeps the fraction: 1772352000250 ms is written as 1772352000.25.
            if (record->lastSyncedAt)
                head[lastSyncedField] =
                    static_cast<double>(record->lastSyncedAt->toMSecsSinceEpoch()) / 1000.0;
            array.push_back(std::move(head));
        }
        for (const SyncReviewLog &log : content.logs)
            array.push_back(nlohmann::json(log.toJson(DateStrategy::secondsSince1970)));
    } catch (const std::exception &) {
        // One log that throws gives up the whole output, so a caller never gets bytes that
        // silently lack a log.
        return std::nullopt;
    }
    return QByteArray::fromStdString(array.dump());
}

// Joining B and C to A and B gives A, B, C; the B already in place is the one kept.
void join(std::vector<SyncReviewLog> &logs, const std::vector<SyncReviewLog> &more)
{
    QSet<QString> ids;
    for (const SyncReviewLog &log : logs)
        ids.insert(log.id);
    for (const SyncReviewLog &log : more) {
        if (!ids.contains(log.id))
            logs.push_back(log);
    }
}

std::optional<QueueContent> decodeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

std::optional<QByteArray> merge(const QByteArray &present, const QByteArray &arriving)
{
    auto content = decode(present);
    const auto more = decode(arriving);
    if (!content || !more || content->recordDamaged || more->recordDamaged)
        return std::nullopt;
    join(content->logs, more->logs);
    // A record in place stays even when it names nobody and the arriving one names an account.
    if (!content->record)
        content->record = more->record;
    return encode(*content);
}

} // namespace SyncQueueFile
} // namespace tanviro
