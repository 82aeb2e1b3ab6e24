#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace tanviro {

class FileProblems;

// A store's JSON file that holds one array of records, read record by record
// so that one bad record costs only itself.
//
// - A missing file reads as no records.
// - A file that cannot be opened or is not a JSON array (an empty file
//   included: what a cut-short write leaves) is renamed aside
//   (setAsideUnreadable) and never written over.
// - When some records were rejected, the original file is copied aside (same
//   suffix) before it is first rewritten or removed, so nothing is lost.
// Set-asides, copies and writes are told to the FileProblems given.
// Not thread-safe: used by one store on one thread.
class RecordFile
{
public:
    enum class ReadStatus { missing, read, setAside };

    explicit RecordFile(QString path = {}, FileProblems *problems = nullptr)
        : m_path(std::move(path)), m_problems(problems)
    {}

    const QString &path() const { return m_path; }
    // Forgets what an earlier read found: the file was replaced under it.
    void reset() { m_copyBeforeWrite = false; }

    // Hands every element of the array to `take` in file order; an element
    // for which `take` throws is skipped.
    ReadStatus read(const std::function<void(const nlohmann::json &)> &take);
    // Replaces the file atomically; false when the write failed (or the
    // file has no path).
    bool write(const nlohmann::ordered_json &array);
    bool write(const QByteArray &bytes);
    // Deletes the file (a missing file is fine).
    void remove();

private:
    void keepOriginal();

    QString m_path;
    FileProblems *m_problems = nullptr;
    bool m_copyBeforeWrite = false; // records were skipped: keep the original once
};

// A file of one array of texts (ids), read into a set; non-text elements are
// skipped. Written sorted, so equal sets give equal files.
QSet<QString> readTextSet(RecordFile &file);
bool writeTextSet(RecordFile &file, const QSet<QString> &texts);
QByteArray textSetBytes(const QSet<QString> &texts);

// Two versions of one such file as one, as `join` makes it of their arrays
// (the one already there, the one arriving); none when either is not a JSON
// array or `join` throws (a record that does not decode): both are then kept.
std::optional<QByteArray> joinRecordFiles(
    const QByteArray &present, const QByteArray &arriving,
    const std::function<nlohmann::ordered_json(const nlohmann::json &, const nlohmann::json &)> &join);
// Two versions of one file of texts as one: every text of either.
std::optional<QByteArray> joinTextSets(const QByteArray &present, const QByteArray &arriving);

// Two versions of one file of `Record`s (Record::fromJson, toJson) as one:
// the records already there, then the arriving ones whose key (`keyOf`) they
// lack, the newest first by `newer`; none where a record does not decode.
template <typename Record, typename KeyOf, typename Newer>
std::optional<QByteArray> joinRecordsByKey(const QByteArray &present, const QByteArray &arriving, KeyOf keyOf,
                                           Newer newer)
{
    return joinRecordFiles(present, arriving, [&](const nlohmann::json &there, const nlohmann::json &coming) {
        QList<Record> records;
        QSet<std::decay_t<decltype(keyOf(std::declval<const Record &>()))>> keys;
        for (const nlohmann::json *array : {&there, &coming}) {
            for (const auto &element : *array) {
                Record record = Record::fromJson(element);
                if (!keys.contains(keyOf(record))) {
                    keys.insert(keyOf(record));
                    records.append(std::move(record));
                }
            }
        }
        std::stable_sort(records.begin(), records.end(), newer);
        auto array = nlohmann::ordered_json::array();
        for (const Record &record : std::as_const(records))
            array.push_back(record.toJson());
        return array;
    });
}

} // namespace tanviro
