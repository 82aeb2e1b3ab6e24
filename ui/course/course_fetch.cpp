/*
 * Runs each service request in a coroutine that turns an exception into a logged warning and
 * std::nullopt, so callers test an optional and need no try block. The fetch functions share
 * logFailure(), called from inside their catch blocks. pruneStaleChoice() sends nothing: it
 * compares a list already received with the stored choice.
 */
#include "course/course_fetch.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "course/course_rules.h"
#include "state/app_model.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCourse, "com.kestrio.tanviro.course")

namespace tanviro::course {

namespace {

// Logs the exception being handled.
void logFailure(const char *what, const QString &courseId)
{
    // The bare rethrow lets one helper sort out the type of the caller's active exception. It must
    // be called from a catch block, as a throw with no exception in flight ends the program
    // through std::terminate.
    try {
        throw;
    } catch (const APIError &error) {
        qCWarning(lcCourse).noquote() << what << courseId << error.errorDescription() << error.detail();
    } catch (const std::exception &error) {
        qCWarning(lcCourse).noquote() << what << courseId << error.what();
    } catch (...) {
        qCWarning(lcCourse).noquote() << what << courseId;
    }
}

} // namespace

QCoro::Task<std::optional<std::vector<CourseSummaryDTO>>> fetchCourses(TanviroAPI &api)
{
    try {
        auto request = api.courses();
        co_return co_await request;
    } catch (...) {
        logFailure("the course list failed:", QString());
    }
    co_return std::nullopt;
}

// The id is taken by value so that the coroutine frame owns a copy; a reference could dangle while
// the request is awaited, and the catch block still needs the text.
QCoro::Task<std::optional<std::vector<CourseLessonDTO>>> fetchLessons(TanviroAPI &api, QString courseId)
{
    try {
        auto request = api.courseLessons(courseId);
        co_return co_await request;
    } catch (...) {
        logFailure("the lessons failed:", courseId);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::vector<RootBottleneckDTO>>> fetchBottlenecks(TanviroAPI &api)
{
    try {
        auto request = api.bottlenecks();
        co_return co_await request;
    } catch (...) {
        logFailure("the root questions failed:", QString());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<LessonWorkspaceDTO>> fetchWorkspace(TanviroAPI &api, QString courseId,
                                                              qint64 lessonNo)
{
    try {
        auto request = api.lessonWorkspace(courseId, lessonNo);
        co_return co_await request;
    } catch (...) {
        // Lesson 3 of jlpt-n5 is logged as jlpt-n5/3.
        logFailure("the lesson failed:", QStringLiteral("%1/%2").arg(courseId).arg(lessonNo));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::vector<SentencePatternDTO>>> fetchPatterns(TanviroAPI &api, QString level,
                                                                          qint64 lessonNo, qint64 limit)
{
    try {
        auto request = api.sentencePatterns(level, lessonNo, limit);
        co_return co_await request;
    } catch (...) {
        logFailure("the sentence patterns failed:", QStringLiteral("%1/%2").arg(level).arg(lessonNo));
    }
    co_return std::nullopt;
}

void pruneStaleChoice(AppModel &model, const QString &level, const std::vector<CourseSummaryDTO> &sent)
{
    // With no stored choice selectCourse() is not called at all. An empty list makes a stored
    // choice stale, so callers must not pass one that stands for a failed request.
    if (choiceIsStale(model.courseChoice(), level, sent))
        model.selectCourse(std::nullopt, level);
}

} // namespace tanviro::course
