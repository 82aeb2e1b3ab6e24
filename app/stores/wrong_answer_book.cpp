/*
 * Keeps missed exam questions and the times of removals in memory and mirrors both to two JSON
 * files. record(), resolve() and clear() follow one path: they change the entries and m_removed,
 * mark the touched ids in m_unwritten, pass the entries to setEntries(), which signals a change,
 * and end with save() and kick(). Loading needs openFiles() before readFiles(), because the paths
 * come from the account object. That object also receives the two join functions, which fold two
 * versions of a file into one.
 */
#include "stores/wrong_answer_book.h"

#include "platform/files/app_paths.h"
#include "platform/time/clock.h"
#include "stores/whole_seconds.h"

#include <QDir>

#include <algorithm>

namespace tanviro {

namespace {

// Two versions of one account's book as one: each question once, with its
// latest miss, the newest 300.
std::optional<QByteArray> joinEntries(const QByteArray &present, const QByteArray &arriving)
{
    return joinRecordFiles(present, arriving, [](const nlohmann::json &there, const nlohmann::json &coming) {
        QList<WrongAnswerEntry> entries;
        for (const nlohmann::json *array : {&there, &coming}) {
            for (const auto &element : *array) {
                WrongAnswerEntry entry = WrongAnswerEntry::fromJson(element, DateStrategy::iso8601);
                const auto found =
                    std::find_if(entries.begin(), entries.end(), [&](const WrongAnswerEntry &e) {
                        return e.question.id == entry.question.id;
                    });
                // The present version is walked first and the comparison is strict, so on equal
                // dates its entry stays. A later miss replaces the whole entry, wrongCount
                // included: counts 2 and 3 become the count of the later one, not 5.
                if (found == entries.end())
                    entries.append(std::move(entry));
                else if (entry.lastWrongAt > found->lastWrongAt)
                    *found = std::move(entry);
            }
        }
        WrongAnswerBook::keepNewest(entries);
        auto array = nlohmann::ordered_json::array();
        for (const WrongAnswerEntry &entry : std::as_const(entries))
            array.push_back(entry.toJson(DateStrategy::iso8601));
        return array;
    });
}

// Two versions of one account's removals as one: each question once, with
// its latest removal.
std::optional<QByteArray> joinRemovals(const QByteArray &present, const QByteArray &arriving)
{
    return joinRecordFiles(present, arriving, [](const nlohmann::json &there, const nlohmann::json &coming) {
        QHash<qint64, QDateTime> removed;
        for (const nlohmann::json *array : {&there, &coming}) {
            for (const auto &element : *array) {
                const qint64 id = wire::decode<qint64>(element.at("id"));
                const QDateTime at = wire::decodeDate(element.at("removedAt"), DateStrategy::iso8601);
                // The contains() test comes first because value() gives an invalid date for an
                // unknown id. With removals at 10:00 and 10:05 the id ends at 10:05, whichever
                // version holds it.
                if (!removed.contains(id) || removed.value(id) < at)
                    removed.insert(id, at);
            }
        }
        return WrongAnswerBook::removalsArray(removed);
    });
}

} // namespace

void WrongAnswerBook::keepNewest(QList<Entry> &entries)
{
    // Up to the cap the order is left alone. With 301 entries the list ends up newest first and
    // the one with the oldest miss is cut, so callers can't rely on any order of the book.
    if (entries.size() <= cap)
        return;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.lastWrongAt > b.lastWrongAt; });
    entries.resize(cap);
}

// m_account is built from m_directory, which works because m_directory is declared before it in
// the class. files() is static, so it can be called while the members are still being set up.
WrongAnswerBook::WrongAnswerBook(Clock &clock, std::optional<QString> directory, FileProblems *problems,
                                 QObject *parent)
    : QObject(parent), m_clock(clock), m_directory(directory.value_or(AppPaths::standard().documentsDir)),
      m_problems(problems), m_account(m_directory, m_directory, files(),
                                      {{QLatin1String(entriesFileName), joinEntries},
                                       {QLatin1String(removedFileName), joinRemovals}},
                                      problems)
{
    openFiles();
    readFiles();
}

QStringList WrongAnswerBook::files()
{
    return {QLatin1String(entriesFileName), QLatin1String(removedFileName)};
}

void WrongAnswerBook::openFiles()
{
    m_entriesFile = RecordFile(m_account.pathOf(QLatin1String(entriesFileName)), m_problems);
    m_removedFile = RecordFile(m_account.pathOf(QLatin1String(removedFileName)), m_problems);
}

void WrongAnswerBook::readFiles()
{
    QList<Entry> entries;
    m_entriesFile.read([&](const nlohmann::json &element) {
        entries.append(Entry::fromJson(element, DateStrategy::iso8601));
    });
    // The entries are gathered first and set in one go, so a reload signals at most once, and not
    // at all when the files hold what memory already has.
    setEntries(std::move(entries));
    // The loop below just inserts, so removals from an earlier read would linger without this.
    m_removed.clear();
    m_removedFile.read([&](const nlohmann::json &element) {
        const qint64 id = wire::decode<qint64>(element.at("id"));
        m_removed.insert(id, wire::decodeDate(element.at("removedAt"), DateStrategy::iso8601));
    });
}

int WrongAnswerBook::count(const QString &level) const
{
    return static_cast<int>(std::count_if(m_entries.cbegin(), m_entries.cend(),
                                          [&](const Entry &entry) { return entry.question.level == level; }));
}

QList<ExamQuestionDTO> WrongAnswerBook::questions(const std::optional<QString> &level) const
{
    QList<Entry> chosen;
    for (const Entry &entry : m_entries) {
        if (!level || entry.question.level == *level)
            chosen.append(entry);
    }
    // Sorts a copy, oldest first, as the book's own order isn't by date. Misses with the same date
    // keep their order in the book.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Entry &a, const Entry &b) { return a.lastWrongAt < b.lastWrongAt; });
    QList<ExamQuestionDTO> questions;
    questions.reserve(chosen.size());
    for (const Entry &entry : std::as_const(chosen))
        questions.append(entry.question);
    return questions;
}

void WrongAnswerBook::record(const QList<ExamQuestionDTO> &questions,
                             const QList<std::optional<int>> &answers)
{
    if (questions.isEmpty())
        return;
    // Works on a copy so that setEntries() can compare old with new and signal once for the whole
    // exam. m_removed and m_unwritten are changed directly.
    QList<Entry> entries = m_entries;
    bool changed = false;
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const ExamQuestionDTO &question = questions.at(k);
        std::optional<int> picked;
        if (k < answers.size())
            picked = answers.at(k);
        // Tests whether an option was picked, not whether its index is nonzero: option 0 is a
        // valid answer. An unanswered question, or one past the end of a shorter `answers`, counts
        // as a miss.
        const bool right = picked && *picked == question.correctIndex();
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry &entry) { return entry.question.id == question.id; });
        const QDateTime now = wholeSeconds(m_clock.now());
        if (right) {
            // A right answer to a question outside the book leaves no removal. An exam made up of
            // such answers writes nothing and ends before save().
            if (found == entries.end())
                continue;
            m_unwritten.insert(question.id);
            entries.erase(found);
            m_removed.insert(question.id, now);
        } else if (found != entries.end()) {
            // The latest pick replaces the earlier one, and none clears it. An entry missed twice
            // before goes to wrongCount 3, while its stored question stays as it was.
            found->picked = picked ? std::optional<qint64>(*picked) : std::nullopt;
            found->wrongCount += 1;
            found->lastWrongAt = now;
            m_removed.remove(question.id);
            m_unwritten.insert(question.id);
        } else {
            entries.append(Entry{question, picked ? std::optional<qint64>(*picked) : std::nullopt, 1, now});
            m_removed.remove(question.id);
            m_unwritten.insert(question.id);
        }
        changed = true;
    }
    if (!changed)
        return;
    keepNewest(entries);
    setEntries(std::move(entries));
    save();
    kick();
}

void WrongAnswerBook::resolve(qint64 questionId)
{
    QList<Entry> entries = m_entries;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry &entry) { return entry.question.id == questionId; });
    // Returning here keeps an unknown id from leaving a removal behind.
    if (found == entries.end())
        return;
    entries.erase(found);
    m_removed.insert(questionId, wholeSeconds(m_clock.now()));
    m_unwritten.insert(questionId);
    setEntries(std::move(entries));
    save();
    kick();
}

void WrongAnswerBook::clear()
{
    // Taken once, so that the whole book shares one removal time.
    const QDateTime now = wholeSeconds(m_clock.now());
    for (const Entry &entry : std::as_const(m_entries)) {
        m_removed.insert(entry.question.id, now);
        m_unwritten.insert(entry.question.id);
    }
    setEntries({});
    save();
    kick();
}

nlohmann::ordered_json WrongAnswerBook::removalsArray(const QHash<qint64, QDateTime> &removed)
{
    QList<qint64> ids = removed.keys();
    // QHash has no fixed order; sorting makes equal removals give the same array.
    std::sort(ids.begin(), ids.end());
    auto array = nlohmann::ordered_json::array();
    for (qint64 id : std::as_const(ids)) {
        array.push_back(nlohmann::ordered_json{
            {"id", id}, {"removedAt", wire::encodeDate(removed.value(id), DateStrategy::iso8601)}});
    }
    return array;
}

QByteArray WrongAnswerBook::entriesBytes() const
{
    auto array = nlohmann::ordered_json::array();
    for (const Entry &entry : std::as_const(m_entries))
        array.push_back(entry.toJson(DateStrategy::iso8601));
    return QByteArray::fromStdString(array.dump());
}

bool WrongAnswerBook::saveRemovals()
{
    return m_removedFile.write(removalsArray(m_removed));
}

void WrongAnswerBook::save()
{
    // The removals first: a book written without them would let the service
    // bring the removed questions back.
    const bool removals = saveRemovals();
    // The entries are written on the left of `||`, so that write is tried even when the removals
    // failed. Swapping the operands would skip it. One failure is enough to set m_unsaved.
    m_unsaved = !m_entriesFile.write(entriesBytes()) || !removals;
    // The ids stay after a failure, so unsavedCount() goes on counting them until a later save()
    // gets both files written.
    if (!m_unsaved)
        m_unwritten.clear();
}

void WrongAnswerBook::retryFailedWrite()
{
    // Another account's file that held a place has gone aside: the book's
    // own is there now, and what it holds goes there.
    if (m_account.retry()) {
        // The paths may differ now, so the files are reopened before anything is written or read.
        // Unsaved changes in memory win over the disk; reading first would lose them.
        openFiles();
        if (m_unsaved)
            save();
        else
            readFiles();
        return;
    }
    if (m_unsaved)
        save();
}

// Callers pass a changed copy: editing m_entries in place would make the comparison find no
// difference, and entriesChanged() would not be sent.
void WrongAnswerBook::setEntries(QList<Entry> entries)
{
    if (m_entries == entries)
        return;
    m_entries = std::move(entries);
    Q_EMIT entriesChanged();
}

void WrongAnswerBook::setSyncing(bool on)
{
    if (m_syncing == on)
        return;
    m_syncing = on;
    Q_EMIT syncingChanged();
}

void WrongAnswerBook::setDirty(bool on)
{
    if (m_dirty == on)
        return;
    m_dirty = on;
    Q_EMIT dirtyChanged();
}

} // namespace tanviro
