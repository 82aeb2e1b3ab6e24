#pragma once

#include "stores/exam_result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tanviro {

class FileProblems;
class SerialWorker;

// The results of finished mock exams, newest first and at most 100, in one
// JSON file ("exam_history.json" in the support folder: a compact array,
// newest first).
//
// A serialised object: every operation runs on the history's own worker
// thread, one at a time in call order; callers on any thread with an event
// loop co_await the result. No operation reports an error.
//
// The file is read before the first operation of any kind, so an add() before
// the launch load() keeps the results already in the file. A record that does
// not decode is skipped and the rest kept (the original file is copied aside
// before it is first rewritten); a file that is not a JSON array is renamed
// aside and never written over. A write that fails keeps the results in
// memory (a later load() does not replace them): the next result writes them
// all, or retryFailedWrite. Destroying the history waits for the operations
// already queued.
//
// The file belongs to one account, as the notebook does, and is recorded in
// the notebook's record beside it (DocumentsAccount): when another account
// signs in, the file is set aside under the digest of its owner
// ("exam_history.<digest>.json") and that account's own comes back; two
// histories of one account that meet are joined (each result once, newest
// first). A file that cannot be set aside stays its owner's: the account
// signed in keeps its history where it is set aside (or in memory) until
// retryFailedWrite has moved the other's out of the way. A file kept from
// before the history followed accounts goes with the notebook in place: to
// the account the record names, or, with nobody recorded yet, to the first
// account that signs in.
class ExamHistory
{
public:
    static constexpr qsizetype cap = 100;

    static constexpr const char *fileName = "exam_history.json";

    // Without a location the file is <data>/tanviro/exam_history.json. The
    // record of whose file it is lies in `accountDirectory`: by default the
    // documents folder without a location, the file's own folder with one.
    // Creating the history reads that record, neither writes nor reads the
    // file. Its file problems go to `problems` (when given), which must
    // outlive it.
    explicit ExamHistory(std::optional<QString> filePath = std::nullopt, FileProblems *problems = nullptr,
                         std::optional<QString> accountDirectory = std::nullopt);
    ~ExamHistory();
    ExamHistory(const ExamHistory &) = delete;
    ExamHistory &operator=(const ExamHistory &) = delete;

    const QString &filePath() const { return m_filePath; }

    // Reads the file again; its results replace the list when it holds an
    // array. A missing or unreadable file leaves the list as it is.
    QCoro::Task<void> load();
    // Puts the result first, keeps the newest 100 and writes the file.
    QCoro::Task<void> add(ExamResult result);
    // The first n results, newest first; an empty list for n <= 0.
    QCoro::Task<QList<ExamResult>> recent(int n);
    // The best percent among the results of exactly this level (case counts).
    QCoro::Task<std::optional<qint64>> bestPercent(QString level);
    QCoro::Task<qsizetype> count();
    // How many results the file lacks because its writes failed.
    QCoro::Task<qsizetype> unsavedCount();
    // Writes the file again when results are missing from it, and moves
    // another account's file out of the way of this account's own.
    QCoro::Task<void> retryFailedWrite();
    // Empties the list and deletes the file.
    QCoro::Task<void> clear();

    // Makes the history that of `userId`: another account's file goes aside,
    // the one this account had set aside comes back (joined with a file in
    // place that nobody owned), and the list is read again. Results the file
    // lacks are written first.
    QCoro::Task<void> claim(QString userId);
    // Once the service has deleted the account `userId`: its file in place
    // and every copy set aside for it are deleted, and the list is empty.
    // Other accounts' set-aside files stay.
    QCoro::Task<void> forgetAccount(QString userId);

private:
    struct State;

    QString m_filePath;
    std::shared_ptr<State> m_state;
    std::unique_ptr<SerialWorker> m_worker;
};

} // namespace tanviro
