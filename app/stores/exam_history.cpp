#include "stores/exam_history.h"

#include "async/serial_worker.h"
#include "platform/files/app_paths.h"
#include "stores/record_file.h"

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace tanviro {

// Everything the worker thread owns. Touched only on that thread.
struct ExamHistory::State
{
    State(const QString &path, FileProblems *problems) : file(path, problems) {}

    RecordFile file;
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

    void persist()
    {
        auto array = nlohmann::ordered_json::array();
        for (const ExamResult &result : std::as_const(results))
            array.push_back(result.toJson());
        if (file.write(array))
            unwritten = 0;
    }
};

ExamHistory::ExamHistory(std::optional<QString> filePath, FileProblems *problems)
    : m_filePath(filePath ? *filePath
                          : AppPaths::standard().supportDir + QStringLiteral("/exam_history.json")),
      m_state(std::make_shared<State>(m_filePath, problems)),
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
    auto work = [state = m_state] { return state->unwritten; };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<void> ExamHistory::retryFailedWrite()
{
    auto work = [state = m_state] {
        if (state->unwritten > 0)
            state->persist();
    };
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

} // namespace tanviro
