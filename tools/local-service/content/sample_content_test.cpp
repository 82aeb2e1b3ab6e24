// The sample content: every file decodes with the application's strict
// records and says nothing those records would drop, the course agrees with
// its lessons and the words, and searches find what a learner types.

#include "../testing/service_fixture.h"

#include "records/courses.h"
#include "records/dictionary.h"
#include "records/exam.h"
#include "records/practice_texts.h"
#include "store/content_store.h"

#include <set>

namespace tanviro::service::testing {
namespace {

nlohmann::json readContent(const char *name)
{
    QFile file(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    return nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

// Decodes a file strictly and checks that coding it again gives the file back,
// so a misspelt or unknown key cannot hide in it.
template <class T> std::vector<T> decodeExactly(const char *name)
{
    const nlohmann::json file = readContent(name);
    std::vector<T> records;
    try {
        records = wire::decode<std::vector<T>>(file);
    } catch (const RecordDecodeError &error) {
        ADD_FAILURE() << name << ": " << error.what();
        return {};
    }
    nlohmann::json again = nlohmann::json::array();
    for (const T &record : records)
        again.push_back(nlohmann::json::parse(record.toJson().dump()));
    EXPECT_EQ(again, file) << name;
    return records;
}

TEST(SampleContent, FilesDecodeExactlyAndAgreeWithEachOther)
{
    const auto words = decodeExactly<VocabDTO>("vocab.json");
    const auto kanji = decodeExactly<KanjiDTO>("kanji.json");
    const auto grammar = decodeExactly<GrammarDTO>("grammar.json");
    const auto courses = decodeExactly<CourseSummaryDTO>("courses.json");
    const auto lessons = decodeExactly<LessonWorkspaceDTO>("lessons.json");
    const auto exam = decodeExactly<ExamQuestionDTO>("exam.json");
    const auto reading = decodeExactly<ReadingPassageDTO>("reading.json");
    const auto listening = decodeExactly<ListeningPassageDTO>("listening.json");

    EXPECT_GE(words.size(), 40U);
    EXPECT_GE(kanji.size(), 8U);
    EXPECT_GE(grammar.size(), 6U);
    std::set<qint64> wordIds;
    for (const VocabDTO &word : words) {
        EXPECT_TRUE(wordIds.insert(word.id).second) << "duplicate word id " << word.id;
        EXPECT_TRUE(word.hanViet && !word.glossVi.isEmpty() && !word.glossEn.isEmpty() && word.exampleJa &&
                    word.exampleVi)
            << word.expression.toStdString();
        EXPECT_EQ(word.levels, QStringList{QStringLiteral("N5")});
    }

    ASSERT_EQ(courses.size(), 1U);
    const CourseSummaryDTO &course = courses[0];
    EXPECT_EQ(course.id, QStringLiteral("jlpt-n5"));
    EXPECT_EQ(course.totalLessons, 3);
    qint64 vocabCount = 0, kanjiCount = 0, grammarCount = 0;
    for (const LessonWorkspaceDTO &lesson : lessons) {
        EXPECT_EQ(lesson.courseId, course.id);
        vocabCount += static_cast<qint64>(lesson.vocab.size());
        kanjiCount += static_cast<qint64>(lesson.kanji.size());
        grammarCount += static_cast<qint64>(lesson.grammar.size());
        // Lesson words are the dictionary's words, so their cards share item keys.
        for (const LessonVocabItemDTO &item : lesson.vocab) {
            auto word = std::find_if(words.begin(), words.end(),
                                     [&](const VocabDTO &w) { return QString::number(w.id) == item.id; });
            ASSERT_NE(word, words.end()) << item.expr.toStdString();
            EXPECT_EQ(word->expression, item.expr);
            EXPECT_EQ(word->reading, item.reading);
            EXPECT_EQ(word->hanViet.value_or(QString()), item.hv);
        }
        for (const LessonQuizDTO &quiz : lesson.quiz)
            EXPECT_LT(quiz.correct, quiz.options.size()) << quiz.q.toStdString();
    }
    EXPECT_EQ(lessons.size(), 3U);
    EXPECT_EQ(course.vocabCount, vocabCount);
    EXPECT_EQ(course.kanjiCount, kanjiCount);
    EXPECT_EQ(course.grammarCount, grammarCount);

    std::set<QString> tasks;
    for (const ExamQuestionDTO &question : exam) {
        tasks.insert(question.task);
        EXPECT_GE(question.correctAnswer, 1);
        EXPECT_LE(question.correctAnswer, question.options.size()) << question.id;
    }
    EXPECT_GE(exam.size(), 10U);
    EXPECT_EQ(tasks.size(), 3U);
    ASSERT_EQ(reading.size(), 1U);
    EXPECT_FALSE(reading[0].questions.empty());
    for (const ComprehensionQuestionDTO &question : reading[0].questions)
        EXPECT_LT(question.answerIndex, question.options.size());
    ASSERT_EQ(listening.size(), 1U);
    EXPECT_LT(listening[0].answerIndex, listening[0].options.size());
}

TEST(SampleContent, ABrokenFileStopsTheServiceNamingTheFile)
{
    QTemporaryDir folder;
    for (const QString &name : QDir(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR)).entryList({"*.json"}))
        QFile::copy(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/") + name, folder.filePath(name));
    QFile broken(folder.filePath(QStringLiteral("grammar.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(R"([{"id":"one","level":"N5","pattern":"p","explanation_vi":"e","meaning_en":"m"}])");
    broken.close();

    ManualClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    try {
        LocalService service({folder.filePath(QStringLiteral("s.sqlite")), folder.path(), folder.path()},
                             clock);
        ADD_FAILURE() << "the broken file was accepted";
    } catch (const ContentError &error) {
        EXPECT_NE(std::string(error.what()).find("grammar.json"), std::string::npos) << error.what();
    }
}

using ContentRoutesTest = ServiceFixture;

TEST_F(ContentRoutesTest, VocabularySearch)
{
    const struct
    {
        const char *query;
        std::optional<QString> level;
        qint64 limit;
        std::vector<const char *> expected; // expressions, in order
    } cases[] = {
        {"がくせい", std::nullopt, 10, {"学生"}},
        {"THIÊN", std::nullopt, 10, {"天気"}},              // Hán Việt, any case
        {"thư viện", std::nullopt, 10, {"図書館"}},         // Vietnamese meaning
        {"station", QStringLiteral("N5"), 10, {"駅"}},      // English meaning
        {"học", std::nullopt, 3, {"学生", "学校", "大学"}}, // limit
        {"", std::nullopt, 2, {"学生", "先生"}},            // empty: every word, in file order
        {"", QStringLiteral("N4"), 10, {}},
        {"", QStringLiteral(""), 1, {"学生"}}, // an empty level is no filter
        {"zzz", std::nullopt, 10, {}},
    };
    for (const auto &c : cases) {
        auto found = outcome(api->searchVocab(QString::fromUtf8(c.query), c.level, c.limit, false));
        ASSERT_TRUE(found.value) << c.query;
        std::vector<std::string> expressions;
        for (const VocabDTO &word : *found.value)
            expressions.push_back(word.expression.toStdString());
        EXPECT_EQ(expressions, std::vector<std::string>(c.expected.begin(), c.expected.end())) << c.query;
    }

    auto all = outcome(api->searchVocab(QString(), QStringLiteral("N5"), 100, false));
    ASSERT_TRUE(all.value);
    EXPECT_EQ(all.value->size(), 40U);
    EXPECT_FALSE(all.value->front().exampleJa);
    auto withExamples = outcome(api->searchVocab(QStringLiteral("がくせい"), std::nullopt, 1, true));
    ASSERT_TRUE(withExamples.value && !withExamples.value->empty());
    EXPECT_TRUE(withExamples.value->front().exampleJa);
}

TEST_F(ContentRoutesTest, KanjiGrammarCoursesAndExams)
{
    auto water = outcome(api->searchKanji(QStringLiteral("thủy"), QStringLiteral("N5"), 5));
    ASSERT_TRUE(water.value && water.value->size() == 1U);
    EXPECT_EQ(water.value->front().ch, QStringLiteral("水"));
    auto want = outcome(api->searchGrammar(QStringLiteral("want"), std::nullopt, 5));
    ASSERT_TRUE(want.value && want.value->size() == 1U);
    EXPECT_EQ(want.value->front().pattern, QStringLiteral("〜たいです"));

    auto lessons = outcome(api->courseLessons(QStringLiteral("jlpt-n5")));
    ASSERT_TRUE(lessons.value);
    ASSERT_EQ(lessons.value->size(), 3U);
    auto second = outcome(api->lessonWorkspace(QStringLiteral("jlpt-n5"), 2));
    ASSERT_TRUE(second.value);
    EXPECT_EQ((*lessons.value)[1].vocabCount, static_cast<qint64>(second.value->vocab.size()));
    EXPECT_FALSE(second.value->deckCards(clock.now()).empty());

    auto tasks = outcome(api->examTasks(QStringLiteral("N5")));
    ASSERT_TRUE(tasks.value);
    qint64 total = 0;
    for (const ExamTaskSummaryDTO &task : *tasks.value)
        total += task.count;
    EXPECT_EQ(tasks.value->size(), 3U);
    auto grammarOnly = outcome(api->generateExam(QStringLiteral("N5"), 2, QStringLiteral("grammar_form")));
    ASSERT_TRUE(grammarOnly.value);
    ASSERT_EQ(grammarOnly.value->size(), 2U);
    EXPECT_EQ(grammarOnly.value->front().task, QStringLiteral("grammar_form"));
    auto whole = outcome(api->generateExam(QStringLiteral("N5"), 100, std::nullopt));
    ASSERT_TRUE(whole.value);
    EXPECT_EQ(static_cast<qint64>(whole.value->size()), total);

    auto passages = outcome(api->readingPassages(QStringLiteral("N5"), std::nullopt, 5, true));
    ASSERT_TRUE(passages.value);
    EXPECT_EQ(passages.value->size(), 1U);
    auto listening = outcome(api->listeningPassages(QStringLiteral("N5"), 5));
    ASSERT_TRUE(listening.value);
    EXPECT_EQ(listening.value->size(), 1U);
    auto passive = outcome(api->passiveNext(QStringLiteral("N5")));
    ASSERT_TRUE(passive.value && *passive.value);
    auto none = outcome(api->passiveNext(QStringLiteral("N1")));
    ASSERT_TRUE(none.value);
    EXPECT_FALSE(*none.value);
    auto dialogues = outcome(api->conversations(QStringLiteral("N5"), 5));
    ASSERT_TRUE(dialogues.value);
    EXPECT_TRUE(dialogues.value->empty());
}

} // namespace
} // namespace tanviro::service::testing
