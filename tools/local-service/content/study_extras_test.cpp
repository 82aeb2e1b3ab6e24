// The study extras of the sample content as the REST client gets them:
// collocations, sentence patterns and conversations filtered as the screens
// ask, the sound rules and diagnosis questions, and the text annotation.

#include "../testing/service_fixture.h"

#include "records/language_study.h"

namespace tanviro::service::testing {
namespace {

using StudyExtrasTest = ServiceFixture;

TEST_F(StudyExtrasTest, CollocationsFilterByWordLevelAndLesson)
{
    const struct
    {
        std::optional<QString> vocab;
        std::optional<QString> level;
        std::optional<qint64> lessonNo;
        qint64 limit;
        std::vector<qint64> expected; // ids, in file order
    } cases[] = {
        {QStringLiteral("読む"), std::nullopt, std::nullopt, 8, {3, 4, 5}},
        {QStringLiteral("読む"), QStringLiteral("N5"), std::nullopt, 8, {3, 4}},
        {QStringLiteral("読む"), QStringLiteral("N4"), std::nullopt, 8, {5}},
        {std::nullopt, QStringLiteral("N5"), 1, 200, {6, 7}},
        {std::nullopt, QStringLiteral("N5"), 2, 3, {1, 2, 3}},            // limit
        {QString(), QString(), std::nullopt, 200, {1, 2, 3, 4, 5, 6, 7}}, // empty texts filter nothing
        {QStringLiteral("読"), std::nullopt, std::nullopt, 8, {}},        // the whole word, not a part
        {QStringLiteral("電話"), std::nullopt, 2, 8, {}},
    };
    for (const auto &c : cases) {
        auto found = outcome(api->collocations(c.vocab, c.level, c.lessonNo, c.limit));
        ASSERT_TRUE(found.value);
        std::vector<qint64> ids;
        for (const CollocationDTO &collocation : *found.value)
            ids.push_back(collocation.id);
        EXPECT_EQ(ids, c.expected) << c.vocab.value_or(QString()).toStdString() << " "
                                   << c.level.value_or(QString()).toStdString() << " "
                                   << c.lessonNo.value_or(0);
    }
    EXPECT_EQ(send("GET", "/api/v1/collocations?lesson_no=two").status, 400);
}

} // namespace
} // namespace tanviro::service::testing
