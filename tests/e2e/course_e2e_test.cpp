// The course section end to end: a learner signs up and opens Roadmap, whose
// column lists the default N5 book's lessons; the second book's chip brings
// that book's lessons and stores the choice. With the local service stopped,
// leaving the section and opening it again keeps the choice. With the
// service back, the level N4 (no lessons) shows the roadmap with N5 passed
// (course-roadmap.png), and N5's card opens its lesson list and lesson 1. In
// its workspace a word opens and steps to the next (lesson-workspace.png);
// "Continue lesson 1" studies two cards by keys, Back returns, and the
// service then holds exactly those two review logs. Then the first kanji's
// Break down opens its detail sheet and Close closes it, and one quiz answer
// locks its question (lesson-cards.png).

#include "json_file.h"
#include "platform/files/app_paths.h"
#include "service_process.h"
#include "service_rows.h"
#include "shell_run.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace tanviro::e2e {
namespace {

// The column's titles of the sample content's lessons of a course.
QString sampleTitles(const QString &courseId)
{
    const nlohmann::json lessons = readJson(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/lessons.json"));
    std::vector<std::pair<qint64, QString>> titles;
    for (const auto &lesson : lessons) {
        if (lesson.value("course_id", "") != courseId.toStdString())
            continue;
        const qint64 no = lesson.value("lesson_no", 0);
        QString title = QString::fromStdString(lesson.value("title", ""));
        if (title.isEmpty())
            title =
                QString::fromLatin1(lesson.value("is_review_block", false) ? "Block review %1" : "Lesson %1")
                    .arg(no);
        titles.emplace_back(no, title);
    }
    std::sort(titles.begin(), titles.end());
    QStringList list;
    for (const auto &entry : titles)
        list.append(entry.second);
    return list.join(QLatin1Char('|'));
}

// Every capture of the pattern's first group in the output, in order.
QStringList captures(const QString &output, const QString &pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator matches =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(output);
    while (matches.hasNext())
        found.append(matches.next().captured(1));
    return found;
}

TEST(CourseEndToEnd, BooksOfflineChoiceAndTheRoadmap)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run (the test's launcher)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("service.sqlite"));
    auto service = std::make_unique<ServiceProcess>(database);
    ASSERT_TRUE(service->started());
    const quint16 port = service->port();
    const Learner learner{QString::fromUtf8("Lê Văn Cường"), QStringLiteral("cuong.le@example.com"),
                          QStringLiteral("secret3")};
    const QString home = dir.filePath(QStringLiteral("home"));

    bool restarted = false;
    const ShellRunResult run = runShell(
        home, service->baseUrl(), learner,
        {QStringLiteral("sign-up"), QStringLiteral("course-open"), QStringLiteral("course-second-book"),
         QStringLiteral("service:stop"), QStringLiteral("course-reopen"), QStringLiteral("service:start"),
         QStringLiteral("course-reopen"), QStringLiteral("course-level:N4"),
         QStringLiteral("screenshot:course-roadmap.png"), QStringLiteral("course-open-lesson:N5"),
         QStringLiteral("lesson-expand-next"), QStringLiteral("screenshot:lesson-workspace.png"),
         QStringLiteral("lesson-study:1"), QStringLiteral("lesson-kanji-sheet"),
         QStringLiteral("lesson-quiz-answer"), QStringLiteral("screenshot:lesson-cards.png"),
         QStringLiteral("await-sync")},
        [&](const QString &request) {
            if (request == QLatin1String("service stop")) {
                service->stop();
            } else if (request == QLatin1String("service start")) {
                service = std::make_unique<ServiceProcess>(database, port);
                restarted = service->started();
            }
        });
    ASSERT_TRUE(run.passed) << run.output.toStdString();
    EXPECT_TRUE(restarted) << "the service came back on its port";

    const QStringList lists = captures(run.output, QStringLiteral("^course lessons (.*)$"));
    ASSERT_GE(lists.size(), 2) << run.output.toStdString();
    EXPECT_EQ(lists.at(0), QStringLiteral("jlpt-n5: ") + sampleTitles(QStringLiteral("jlpt-n5")));
    const QStringList chosen = captures(run.output, QStringLiteral("^course chose (\\S+)$"));
    ASSERT_EQ(chosen.size(), 1) << run.output.toStdString();
    const QString second = chosen.first();
    EXPECT_NE(second, QStringLiteral("jlpt-n5"));
    EXPECT_EQ(lists.at(1), second + QStringLiteral(": ") + sampleTitles(second));
    EXPECT_EQ(captures(run.output, QStringLiteral("^course choice (\\S*)$")), (QStringList{second, second}))
        << "the choice outlives an offline open";

    const QStringList graded = captures(run.output, QStringLiteral("^lesson graded (\\S+ \\S+)$"));
    ASSERT_EQ(graded.size(), 1) << run.output.toStdString();
    EXPECT_EQ(captures(run.output, QStringLiteral("^lesson expanded (\\S+) next \\S+$")).size(), 1)
        << run.output.toStdString();
    // The first kanji's sheet showed that kanji; one answer locked its question's four rows.
    const QStringList sheets = captures(run.output, QStringLiteral("^lesson kanji (.*)$"));
    ASSERT_EQ(sheets.size(), 1) << run.output.toStdString();
    const QStringList sheet = sheets.first().split(QLatin1Char(' '));
    ASSERT_EQ(sheet.size(), 5) << sheets.first().toStdString();
    EXPECT_EQ(sheet.at(2), sheet.at(0)) << sheets.first().toStdString();
    EXPECT_EQ(sheet.at(4), QStringLiteral("1")) << "closing cleared the kanji";
    EXPECT_EQ(captures(run.output, QStringLiteral("^lesson quiz locked (.*)$")),
              QStringList{QStringLiteral("4/4")})
        << run.output.toStdString();
    QStringList logs;
    for (const QString &key : graded.first().split(QLatin1Char(' ')))
        logs.append(key + QStringLiteral(":good"));
    EXPECT_EQ(serviceLogs(database), logs) << "the service holds exactly the lesson's two grades";

    const nlohmann::json settings = readJson(AppPaths::under(home).settingsFile());
    ASSERT_TRUE(settings.is_object()) << AppPaths::under(home).settingsFile().toStdString();
    EXPECT_EQ(settings.value("tanviro_course_choice", nlohmann::json()),
              nlohmann::json({{"N5", second.toStdString()}}));
}

} // namespace
} // namespace tanviro::e2e
