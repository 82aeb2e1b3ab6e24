// The study extras of the sample content as the REST client gets them:
// collocations, sentence patterns and conversations filtered as the screens
// ask, the sound rules and diagnosis questions, and the text annotation.

#include "../testing/service_fixture.h"

#include "records/courses.h"
#include "records/language_study.h"
#include "records/practice_texts.h"

#include <set>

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

TEST_F(StudyExtrasTest, PatternsFilterByLevelAndLesson)
{
    const struct
    {
        std::optional<QString> level;
        std::optional<qint64> lessonNo;
        qint64 limit;
        std::vector<qint64> expected; // ids, in file order
    } cases[] = {
        {QStringLiteral("N5"), 1, 30, {2, 3}},
        {QStringLiteral("N5"), 2, 30, {1, 4}},
        {QStringLiteral("N4"), 1, 30, {6}},
        {std::nullopt, 1, 30, {2, 3, 6}},
        {QString(), std::nullopt, 30, {1, 2, 3, 4, 5, 6}}, // an empty level is no filter
        {QStringLiteral("N5"), std::nullopt, 2, {1, 2}},
        {QStringLiteral("N5"), 9, 30, {}},
    };
    for (const auto &c : cases) {
        auto found = outcome(api->sentencePatterns(c.level, c.lessonNo, c.limit));
        ASSERT_TRUE(found.value);
        std::vector<qint64> ids;
        for (const SentencePatternDTO &pattern : *found.value)
            ids.push_back(pattern.id);
        EXPECT_EQ(ids, c.expected) << c.level.value_or(QString()).toStdString() << " "
                                   << c.lessonNo.value_or(0);
    }
}

TEST_F(StudyExtrasTest, ConversationsRulesAndDiagnosisAreServed)
{
    auto talks = outcome(api->conversations(QStringLiteral("N5"), 5));
    ASSERT_TRUE(talks.value);
    std::set<QString> categories;
    for (const ConversationDTO &talk : *talks.value)
        categories.insert(talk.categoryName);
    EXPECT_GE(categories.size(), 2U);
    auto one = outcome(api->conversations(QStringLiteral("N5"), 1));
    ASSERT_TRUE(one.value);
    EXPECT_EQ(one.value->size(), 1U);
    auto none = outcome(api->conversations(QStringLiteral("N1"), 5));
    ASSERT_TRUE(none.value);
    EXPECT_TRUE(none.value->empty());

    auto rules = outcome(api->hanvietRules());
    ASSERT_TRUE(rules.value);
    EXPECT_FALSE(rules.value->empty());
    auto diagnosis = outcome(api->bottlenecks());
    ASSERT_TRUE(diagnosis.value);
    EXPECT_FALSE(diagnosis.value->empty());
}

// surface|reading|root form|han_viet|is_kanji of each token, "-" for an absent value.
std::vector<std::string> described(const std::vector<AnnotatedTokenDTO> &tokens)
{
    std::vector<std::string> lines;
    const QString absent = QStringLiteral("-");
    for (const AnnotatedTokenDTO &token : tokens) {
        lines.push_back(QStringList{token.surface, token.reading.value_or(absent),
                                    token.rootForm.value_or(absent), token.hanViet.value_or(absent),
                                    token.isKanji ? QStringLiteral("k") : QStringLiteral(".")}
                            .join(QLatin1Char('|'))
                            .toStdString());
    }
    return lines;
}

TEST_F(StudyExtrasTest, AnnotationReadsEveryWordAsMeCabDoesAndTakesTheSampleFactsOfItsDictionaryForm)
{
    const struct
    {
        const char *text;
        std::vector<std::string> expected;
    } cases[] = {
        // A conjugated verb keeps its reading and finds its sample word by its dictionary form.
        {"食べます", {"食べ|たべ|食べる|thực|k", "ます|ます|ます|-|."}},
        {"行きました", {"行き|いき|行く|hành|k", "まし|まし|ます|-|.", "た|た|た|-|."}},
        // One word, read as a whole.
        {"日曜日", {"日曜日|にちようび|日曜日|-|k"}},
        {"これは日本語の本です。",
         {"これ|これ|これ|-|.", "は|は|は|-|.", "日本語|にほんご|日本語|nhật bản ngữ|k", "の|の|の|-|.",
          "本|ほん|本|bản|k", "です|です|です|-|.", "。|。|。|-|."}},
        // A number and its counter are one word, read with its sound change, and take
        // the sample word they write; readings are hiragana.
        {"二人は休み", {"二人|ふたり|二人|nhị nhân|k", "は|は|は|-|.", "休み|やすみ|休み|hưu|k"}},
        {"10分", {"10分|じゅっぷん|10分|-|k"}},
        {"4時半", {"4時半|よじはん|4時半|-|k"}},
        {"何本", {"何本|なんぼん|何本|-|k"}},
        // A word in katakana is its own reading, whether MeCab knows it or not.
        {"レストランでパーティー",
         {"レストラン|レストラン|レストラン|-|.", "で|で|で|-|.", "パーティー|パーティー|パーティー|-|."}},
        {"コンビニ", {"コンビニ|コンビニ|コンビニ|-|."}},
        {"ズズズズ", {"ズズズズ|ズズズズ|-|-|."}},
        // A kanji that is no sample word takes its kanji entry.
        {"二は", {"二|に|二|nhị|k", "は|は|は|-|."}},
        // Words MeCab does not know stand alone; the space MeCab passes over stays;
        // a half-width mark is its own reading and root, as a full-width one is.
        {"私 A!", {"私|わたし|私|-|k", " |-|-|-|.", "A|-|-|-|.", "!|!|!|-|."}},
        {"𠮷水", {"𠮷|-|-|-|k", "水|みず|水|thủy|k"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        auto tokens = outcome(api->annotate(QString::fromUtf8(c.text)));
        ASSERT_TRUE(tokens.value) << c.text;
        EXPECT_EQ(described(*tokens.value), c.expected) << c.text;
    }

    auto sentence = outcome(api->annotate(QStringLiteral("学生です")));
    ASSERT_TRUE(sentence.value && !sentence.value->empty());
    const AnnotatedTokenDTO &student = sentence.value->front();
    EXPECT_EQ(student.rootForm, QStringLiteral("学生"));
    EXPECT_EQ(student.level, QStringLiteral("N5"));
    EXPECT_EQ(student.meaningVi, QStringLiteral("học sinh, sinh viên"));
    EXPECT_EQ(postJson("/api/v1/annotate", {{"text", 5}}).status, 400);
}

// Up to 20,000 characters are annotated; a longer text is refused at once.
TEST_F(StudyExtrasTest, AnnotationTakesAtMost20000Characters)
{
    const QString kanji = QStringLiteral("日");
    const QString astral = QStringLiteral("𠮷"); // two UTF-16 units, one character
    const struct
    {
        QString text;
        int status;
    } cases[] = {
        {kanji.repeated(20000), 200},          {astral.repeated(20000), 200},  {kanji.repeated(20001), 413},
        {astral.repeated(20000) + kanji, 413}, {kanji.repeated(4 << 20), 413},
    };
    for (const auto &c : cases) {
        const RawReply reply = postJson("/api/v1/annotate", {{"text", c.text.toStdString()}});
        EXPECT_EQ(reply.status, c.status) << c.text.size();
        if (c.status == 413) {
            EXPECT_EQ(reply.error(), "text_too_long");
        }
    }
}

} // namespace
} // namespace tanviro::service::testing
