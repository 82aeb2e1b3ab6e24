#pragma once

// Small fixtures shared by the tests of the learner stores (exams, saved
// items, wrong answers): questions, service replies and file helpers.

#include "api/testing/await_outcome.h"
#include "api/testing/fake_service.h"
#include "api/testing/qt_printers.h"
#include "coding/wire_json.h"
#include "records/exam.h"
#include "records/saved_items.h"
#include "records/wrong_book.h"
#include "stores/exam_result.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

namespace tanviro {

// A finished exam as a failed expectation names it.
inline void PrintTo(const ExamResult &result, std::ostream *out)
{
    *out << result.level.toStdString() << ' ' << result.correct << '/' << result.total << " finished "
         << result.finishedAt.toString(Qt::ISODateWithMs).toStdString() << " ("
         << result.id.toString(QUuid::WithoutBraces).toStdString() << ')';
}

} // namespace tanviro

namespace tanviro::testing {

inline QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc());
}

// A question with `options` options whose right one is `correct` (from 1).
inline ExamQuestionDTO question(qint64 id, const QString &task = QStringLiteral("vocab"),
                                const QString &label = QStringLiteral("Vocabulary"), qint64 correct = 1,
                                const QString &level = QStringLiteral("N5"), int options = 4)
{
    ExamQuestionDTO q;
    q.id = id;
    q.level = level;
    q.task = task;
    q.taskLabel = label;
    q.questionTitle = QStringLiteral("Title");
    q.question = QStringLiteral("Q%1").arg(id);
    for (int i = 0; i < options; ++i)
        q.options.append(QStringLiteral("option %1").arg(i));
    q.correctAnswer = correct;
    q.explanationVi = QStringLiteral("giải thích");
    return q;
}

inline QByteArray jsonBytes(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

inline QByteArray questionsJson(const std::vector<ExamQuestionDTO> &questions)
{
    return jsonBytes(wire::encode(questions));
}

inline QByteArray savedReply(const std::vector<SavedItemDTO> &items)
{
    return jsonBytes(SavedPullResponse{items}.toJson(DateStrategy::rfc3339));
}

inline QByteArray wrongReply(const std::vector<WrongAnswerEntry> &items)
{
    return jsonBytes(WrongBookResponse{items}.toJson(DateStrategy::rfc3339));
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The names in `dir` that start with `prefix` (set-aside copies and the like).
inline QStringList filesStartingWith(const QString &dir, const QString &prefix)
{
    return QDir(dir).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
}

// Lets queued events and finished replies run until `done` holds (or 5 s).
template <typename Done> bool settle(Done done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Counts the requests of one method and raw path the service received.
inline int countRequests(const FakeService &service, const QByteArray &method, const QByteArray &rawPath)
{
    int n = 0;
    for (const RecordedRequest &request : service.requests())
        n += request.method == method && request.rawPath == rawPath ? 1 : 0;
    return n;
}

} // namespace tanviro::testing
