// Course books and lessons, and words, as the fake service sends them.
#pragma once

#include "api/testing/fake_service.h"
#include "records/courses.h"
#include "records/dictionary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace tanviro::testing {

// The fake service's paths of the course list and of three books' lessons.
inline const QByteArray coursesPath = "/api/v1/courses";
inline const QByteArray n5Lessons = "/api/v1/courses/jlpt-n5/lessons";
inline const QByteArray n4Lessons = "/api/v1/courses/jlpt-n4/lessons";
inline const QByteArray kpLessons = "/api/v1/courses/kp-n5/lessons";

inline nlohmann::json courseJson(const QString &id, const QString &level,
                                 const QString &title = QStringLiteral("Book"), int lessons = 25)
{
    return {{"id", id.toStdString()}, {"level", level.toStdString()}, {"title", title.toStdString()},
            {"description_vi", ""},   {"total_lessons", lessons},     {"vocab_count", 800},
            {"kanji_count", 300},     {"grammar_count", 90}};
}

inline QByteArray coursesJson(std::initializer_list<nlohmann::json> courses)
{
    return QByteArray::fromStdString(nlohmann::json(courses).dump());
}

// Lessons of the given numbers, titled "<prefix> <n>".
inline QByteArray lessonsJson(const QString &prefix, std::initializer_list<int> numbers)
{
    nlohmann::json lessons = nlohmann::json::array();
    for (int n : numbers) {
        lessons.push_back({{"lesson_no", n},
                           {"title", QStringLiteral("%1 %2").arg(prefix).arg(n).toStdString()},
                           {"description_vi", ""},
                           {"vocab_count", 3},
                           {"kanji_count", 2},
                           {"grammar_count", 1},
                           {"is_review_block", false}});
    }
    return QByteArray::fromStdString(lessons.dump());
}

// A vocabulary search reply of `count` N5 words from id `first` on: "語<id>"
// read "ご<id>", meaning "nghĩa <id>".
inline QByteArray wordsJson(int count, int first = 1)
{
    nlohmann::json array = nlohmann::json::array();
    for (int i = first; i < first + count; ++i) {
        VocabDTO word;
        word.id = i;
        word.expression = QStringLiteral("語%1").arg(i);
        word.reading = QStringLiteral("ご%1").arg(i);
        word.glossVi = {QStringLiteral("nghĩa %1").arg(i)};
        word.levels = {QStringLiteral("N5")};
        array.push_back(nlohmann::json(word.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// A kanji search reply of the N5 characters, each meaning "chữ".
inline QByteArray kanjiJson(const QStringList &characters)
{
    nlohmann::json array = nlohmann::json::array();
    for (const QString &ch : characters) {
        KanjiDTO kanji;
        kanji.ch = ch;
        kanji.level = QStringLiteral("N5");
        kanji.meaningsVi = {QStringLiteral("chữ")};
        array.push_back(nlohmann::json(kanji.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// The workspace of N5 lesson `lessonNo` with `words` words ("語<lessonNo><nn>").
inline QByteArray workspaceJson(qint64 lessonNo, int words)
{
    LessonWorkspaceDTO lesson;
    lesson.courseId = QStringLiteral("jlpt-n5");
    lesson.lessonNo = lessonNo;
    lesson.title = QStringLiteral("L%1").arg(lessonNo);
    for (int i = 1; i <= words; ++i) {
        const qint64 id = lessonNo * 100 + i;
        LessonVocabItemDTO word;
        word.id = QString::number(id);
        word.expr = QStringLiteral("語%1").arg(id);
        word.reading = QStringLiteral("ご%1").arg(id);
        word.meaning = QStringLiteral("nghĩa %1").arg(id);
        lesson.vocab.push_back(word);
    }
    return QByteArray::fromStdString(nlohmann::json(lesson.toJson()).dump());
}

// How many requests the fake service has had for `path`.
inline int requestsTo(const FakeService &fake, const QByteArray &path)
{
    int count = 0;
    for (const RecordedRequest &request : fake.requests())
        count += request.rawPath == path ? 1 : 0;
    return count;
}

} // namespace tanviro::testing
