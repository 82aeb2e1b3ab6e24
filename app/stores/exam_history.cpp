#include "stores/exam_history.h"

#include "async/serial_worker.h"
#include "platform/files/app_paths.h"
#include "stores/documents_account.h"
#include "stores/record_file.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace tanviro {

namespace {

nlohmann::ordered_json resultsArray(const QList<ExamResult> &results)
{
    auto array = nlohmann::ordered_json::array();
    for (const ExamResult &result : results)
        array.push_back(result.toJson());
    return array;
}

// Two histories of one account as one, newest first: the results already
// there, then the arriving ones they lack (by id). None when either file holds
// anything that does not decode: both are then kept as they are.
std::optional<QByteArray> joinHistories(const QByteArray &present, const QByteArray &arriving)
{
    return joinRecordsByKey<ExamResult>(
        present, arriving, [](const ExamResult &result) { return result.id; },
        [](const ExamResult &a, const ExamResult &b) { return a.finishedAt > b.finishedAt; });
}

} // namespace

// Everything the worker thread owns. Touched only on that thread.
struct ExamHistory::State
{
    State(const QString &path, FileProblems *problems, const QString &accountDirectory)
        : name(QFileInfo(path).fileName()), problems(problems),
          account(accountDirectory, QFileInfo(path).absolutePath(), {name}, {{name, joinHistories}},
                  problems),
          file(account.pathOf(name), problems)
    {}

    QString name;
    FileProblems *problems;
    DocumentsAccount account;
    RecordFile file; // where the account's history is now (DocumentsAccount::pathOf)
    QList<ExamResult> results;
    bool loaded = false;
    qsizetype unwritten = 0; // results added since the file last took them all

    void readFile()
    {
        loaded = true;
        QList<ExamResult> decoded;
        const auto status =
            file.read([&](const nlohmann::json &element) { decoded.append(ExamResult::fromJson(element)); });
        // Results whose write failed are newer than the file and stay.
        if (status == RecordFile::ReadStatus::read && unwritten == 0)
            results = std::move(decoded);
    }

    void ensureLoaded()
    {
        if (!loaded)
            readFile();
    }

    // The file changed under the list: it is read anew (a missing file is
    // an empty history).
    void reread()
    {
        file = RecordFile(account.pathOf(name), problems);
        results.clear();
        unwritten = 0;
        readFile();
    }

    void persist()
    {
        if (file.write(resultsArray(results)))
            unwritten = 0;
    }

    // Moves what waits out of the way of the account's own file: once it is
    // in place, it is read there, or takes what the list holds.
    void retry()
    {
        if (account.retry()) {
            file = RecordFile(account.pathOf(name), problems);
            if (unwritten > 0)
                persist();
            else
                readFile();
        } else if (unwritten > 0) {
            persist();
        }
    }
};

ExamHistory::ExamHistory(std::optional<QString> filePath, FileProblems *problems,
                         std::optional<QString> accountDirectory)
    : m_filePath(filePath ? *filePath
                          : QDir(AppPaths::standard().supportDir).filePath(QLatin1String(fileName))),
      m_state(
          std::make_shared<State>(m_filePath, problems,
                                  accountDirectory.value_or(filePath ? QFileInfo(*filePath).absolutePath()
                                                                     : AppPaths::standard().documentsDir))),
      m_worker(std::make_unique<SerialWorker>(QStringLiteral("ExamHistory")))
{}

ExamHistory::~ExamHistory() = default;

QCoro::Task<void> ExamHistory::load()
{
    auto work = [state = m_state] { state->readFile(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> ExamHistory::add(ExamResult result)
{
    auto work = [state = m_state, result = std::move(result)] {
        state->ensureLoaded();
        state->results.prepend(result);
        if (state->results.size() > cap)
            state->results.resize(cap);
        state->unwritten = std::min(state->unwritten + 1, state->results.size());
        state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<QList<ExamResult>> ExamHistory::recent(int n)
{
    auto work = [state = m_state, n] {
        state->ensureLoaded();
        if (n <= 0)
            return QList<ExamResult>();
        return state->results.first(std::min<qsizetype>(n, state->results.size()));
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::optional<qint64>> ExamHistory::bestPercent(QString level)
{
    auto work = [state = m_state, level]() -> std::optional<qint64> {
        state->ensureLoaded();
        std::optional<qint64> best;
        for (const ExamResult &result : std::as_const(state->results)) {
            if (result.level == level)
                best = std::max(best.value_or(result.percent()), result.percent());
        }
        return best;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<qsizetype> ExamHistory::count()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->results.size();
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<qsizetype> ExamHistory::unsavedCount()
{
    // What an account that left keeps only in memory counts too.
    auto work = [state = m_state] { return state->unwritten + state->account.unsavedAside(state->name); };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ExamHistory::retryFailedWrite()
{
    auto work = [state = m_state] { state->retry(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> ExamHistory::clear()
{
    auto work = [state = m_state] {
        state->loaded = true;
        state->results.clear();
        state->unwritten = 0;
        state->file.remove();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> ExamHistory::claim(QString userId)
{
    auto work = [state = m_state, userId] {
        // What the file lacks goes into it before it may move aside.
        state->retry();
        // What still could not be written is the previous account's: it goes
        // where that account's files are set aside, never into this one's.
        const std::optional<QString> previous = state->account.digest();
        if (state->unwritten > 0 && previous && *previous != DocumentsAccount::digestOf(userId))
            state->account.keepAside(state->name, *previous,
                                     QByteArray::fromStdString(resultsArray(state->results).dump()),
                                     state->unwritten);
        if (state->account.claim(userId))
            state->reread();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> ExamHistory::forgetAccount(QString userId)
{
    auto work = [state = m_state, userId] {
        state->account.forget(userId);
        state->reread();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

} // namespace tanviro
