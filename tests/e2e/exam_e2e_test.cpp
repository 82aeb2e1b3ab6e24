// The Exams section end to end: a learner signs up; in a second start (a new
// account's wrong-answer book follows the account from its first sign-in)
// signs in and opens Exams, where an N5 practice exam starts; answers it by
// keys and by mouse with one wrong answer, reads the result
// (exam-result.png), reviews it and comes back twice, and syncs. Afterwards
// the local service holds one review log per question that names a study
// item (the miss graded again, the others good) and the miss once in the
// wrong-answer book. Then, from "New exam", the set-up view: a question type
// without wrong answers, 10 questions and the whole sheet, answered rightly
// and submitted from the exam column; "New exam" again shows the result and
// the level's record (exam-setup.png); the column's search finds "pháp" and
// starts that type, two of its questions are answered, and after a visit to
// Progress the same exam is back on the third. The exam history holds both
// results. The same run then
// opens the dictionary: finds 食べる with its collocations (dictionary.png),
// lists the level's kanji, conjugates 食べる, taps カ on the kana chart and
// opens the Sino-Vietnamese rules. Last, with N3 picked in the sidebar,
// Reading lists every level's passages (N3 has none) and the first passage
// is answered to its banner (reading.png); Kaiwa, likewise on every level,
// speaks a turn (dialogue.png).

#include "json_file.h"
#include "platform/files/app_paths.h"
#include "service_rows.h"
#include "signed_up_learner.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tanviro::e2e {
namespace {

// The review logs the exam should have sent for these questions of the
// sample content: good, or again for the miss, for each key reference that
// names a vocabulary, kanji or grammar item.
QStringList expectedLogs(const QStringList &ids, const QString &missed)
{
    const nlohmann::json content = readJson(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/exam.json"));
    QStringList logs;
    for (const QString &id : ids) {
        for (const auto &question : content) {
            if (QString::number(question.value("id", qint64(-1))) != id || !question.contains("key_ref"))
                continue;
            const QString key = QString::fromStdString(question["key_ref"].get<std::string>());
            if (key.startsWith(QLatin1String("vocab:")) || key.startsWith(QLatin1String("kanji:")) ||
                key.startsWith(QLatin1String("grammar:")))
                logs.append(key + (id == missed ? QStringLiteral(":again") : QStringLiteral(":good")));
        }
    }
    logs.sort();
    return logs;
}

class ExamEndToEnd : public SignedUpLearner
{
protected:
    ExamEndToEnd()
        : SignedUpLearner({QString::fromUtf8("Lê Văn Cường"), QStringLiteral("cuong.le@example.com"),
                           QStringLiteral("secret3")})
    {}
};

TEST_F(ExamEndToEnd, AnExamByKeysAndMouseReachesTheHistoryAndTheService)
{
    // The question types are searched for "pháp" as some input methods send it: "a", then the
    // combining acute.
    const ShellRunResult run = start({QStringLiteral("sign-in"),
                                      QStringLiteral("take-exam"),
                                      QStringLiteral("screenshot:exam-result.png"),
                                      QStringLiteral("review-exam:2"),
                                      QStringLiteral("sync-now"),
                                      QStringLiteral("await-sync"),
                                      QStringLiteral("new-exam"),
                                      QStringLiteral("setup-exam"),
                                      QStringLiteral("submit-exam-from-column"),
                                      QStringLiteral("new-exam"),
                                      QStringLiteral("screenshot:exam-setup.png"),
                                      QString::fromUtf16(u"search-exams:pha\u0301p"),
                                      QStringLiteral("exam-away-and-back:progress"),
                                      QString::fromUtf8("dictionary-search:食べる"),
                                      QStringLiteral("screenshot:dictionary.png"),
                                      QStringLiteral("dictionary-kanji"),
                                      QString::fromUtf8("dictionary-conjugate:食べる"),
                                      QStringLiteral("dictionary-kana"),
                                      QStringLiteral("dictionary-rules"),
                                      QStringLiteral("reading-fallback:N3"),
                                      QStringLiteral("screenshot:reading.png"),
                                      QStringLiteral("dialogue-turn:1"),
                                      QStringLiteral("screenshot:dialogue.png")});
    ASSERT_TRUE(run.passed) << run.output.toStdString();

    static const QRegularExpression line(QStringLiteral("exam questions (\\S+) missed (\\d+)"));
    const QRegularExpressionMatch taken = line.match(run.output);
    ASSERT_TRUE(taken.hasMatch()) << run.output.toStdString();
    const QStringList ids = taken.captured(1).split(QLatin1Char(','));
    const QString missed = taken.captured(2);

    static const QRegularExpression setUp(QStringLiteral("exam set up (\\S+) (\\d+)"));
    const QRegularExpressionMatch second = setUp.match(run.output);
    ASSERT_TRUE(second.hasMatch()) << run.output.toStdString();
    const std::string code = second.captured(1).toStdString();
    EXPECT_EQ(second.captured(2), "10");
    const auto firstPercent = (ids.size() - 1) * 100 / ids.size();
    EXPECT_TRUE(run.output.contains(QStringLiteral("exam history 1 record N5 record: %1%").arg(firstPercent)))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("exam history 2 record N5 record: 100%")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("exam search started grammar_form")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("exam kept 2/")) &&
                run.output.contains(QStringLiteral(" at QUESTION 3 / ")))
        << run.output.toStdString();
    for (const char *printed : {"dictionary found 食べる collocations 2", "dictionary kanji 日",
                                "dictionary conjugated 食べる Ichidan 15 forms, first 食べます",
                                "dictionary kana カ ka", "dictionary rules 5"})
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(printed))) << printed << "\n"
                                                                     << run.output.toStdString();
    // N3 has no passages or dialogues: both sections list every level's.
    for (const char *printed : {"reading level N3 lists 2 of N5", "reading banner 2/2 correct",
                                "dialogue n5-kaiwa-1 turn 1 speaker.wave.2.fill"})
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(printed))) << printed << "\n"
                                                                     << run.output.toStdString();

    const nlohmann::json history =
        readJson(QDir(AppPaths::under(home).supportDir).filePath(QStringLiteral("exam_history.json")));
    ASSERT_TRUE(history.is_array() && history.size() == 2) << history.dump();
    EXPECT_EQ(history[0]["taskFilter"], code);
    EXPECT_EQ(history[0]["total"], 10);
    EXPECT_EQ(history[0]["correct"], 10);
    EXPECT_EQ(history[1]["total"], ids.size());
    EXPECT_EQ(history[1]["correct"], ids.size() - 1);
    EXPECT_EQ(history[1]["level"], "N5");
    EXPECT_FALSE(history[1].contains("taskFilter"));

    const QStringList expected = expectedLogs(ids, missed);
    EXPECT_FALSE(expected.isEmpty()) << "the sample exam names study items";
    QDeadlineTimer deadline(15000);
    QStringList logs = serviceLogs(database);
    while (logs.size() < expected.size() && !deadline.hasExpired()) {
        QThread::msleep(200);
        logs = serviceLogs(database);
    }
    logs.sort();
    EXPECT_EQ(logs, expected) << "one log per question that names a study item, and no more";

    const QList<QStringList> wrong = serviceRows(database, "SELECT question_id, body FROM wrong_answers");
    ASSERT_EQ(wrong.size(), 1);
    EXPECT_EQ(wrong[0][0], missed);
    EXPECT_EQ(nlohmann::json::parse(wrong[0][1].toStdString()).value("wrongCount", 0), 1) << "missed once";
}

} // namespace
} // namespace tanviro::e2e
