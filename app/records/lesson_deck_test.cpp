/*
 * Checks how a lesson's vocabulary, kanji and grammar records become review cards, singly through
 * card() and together through deckCards(). Small builders supply records with only the basic texts
 * filled, and the tests then set the extra fields they are about. Cards are made at one fixed
 * moment, so their fresh memory state can be compared exactly. The kinds treat empty text
 * differently, and the tests pin those differences down.
 */
#include "records/courses.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

// Fixed and in UTC, so that MemoryState::fresh(deckNow) does not depend on the machine's clock or
// time zone.
const QDateTime deckNow(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);

LessonVocabItemDTO lessonWord(const QString &id)
{
    LessonVocabItemDTO item;
    item.id = id;
    item.expr = "先生";
    item.reading = "せんせい";
    item.meaning = "giáo viên";
    return item;
}

LessonKanjiItemDTO lessonKanji(const QString &kun, const QString &on)
{
    LessonKanjiItemDTO item;
    item.ch = "先";
    item.kun = kun;
    item.on = on;
    item.meaning = "trước";
    return item;
}

LessonGrammarItemDTO lessonGrammar(std::vector<LessonGrammarExampleDTO> examples)
{
    LessonGrammarItemDTO item;
    item.id = "g1";
    item.pattern = "〜てください";
    item.meaning = "hãy ...";
    item.examples = std::move(examples);
    return item;
}

TEST(LessonDeck, CardsComeInKindOrderThenReplyOrderWithoutMerging)
{
    LessonWorkspaceDTO lesson;
    EXPECT_TRUE(lesson.deckCards(deckNow).empty());

    // Filled in the reverse of the expected order, which shows that the deck goes by kind and not
    // by assignment. The two words share id 9, and both must survive as vocab:9.
    lesson.grammar = {lessonGrammar({})};
    lesson.kanji = {lessonKanji("さき", "セン")};
    lesson.vocab = {lessonWord("9"), lessonWord("9")};
    const auto deck = lesson.deckCards(deckNow);
    std::vector<QString> keys;
    for (const auto &card : deck)
        keys.push_back(card.itemKey);
    EXPECT_EQ(keys, (std::vector<QString>{"vocab:9", "vocab:9", "kanji:先", "grammar:g1"}));
    for (const auto &card : deck) {
        SCOPED_TRACE(card.itemKey.toStdString());
        EXPECT_EQ(card.level, "");
        EXPECT_EQ(card.memory, MemoryState::fresh(deckNow));
    }
}

TEST(LessonDeck, KanjiReadingPutsKunBeforeOn)
{
    struct Case
    {
        const char *kun;
        const char *on;
        const char *expected;
    };
    // The separator appears only between two non-empty readings; a single reading stands bare, and
    // two empty ones give an empty text rather than a lone dot.
    const Case cases[] = {
        {"さき", "セン", "さき ・ セン"}, {"", "セン", "セン"}, {"さき", "", "さき"}, {"", "", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(lessonKanji(c.kun, c.on).card(deckNow).reading, QString::fromUtf8(c.expected));
    }
}

TEST(LessonDeck, EmptyTextsBecomeNoneWhereTheCardSaysSo)
{
    LessonVocabItemDTO item = lessonWord("1");
    item.exVi = "Thầy giáo";
    item.mnemonic = "";
    const Card vocabCard = item.card(deckNow);
    EXPECT_FALSE(vocabCard.hanViet.has_value());
    // The example halves are judged separately: only the Vietnamese one was set, so the Japanese
    // one is none.
    EXPECT_FALSE(vocabCard.exampleJa.has_value());
    EXPECT_EQ(vocabCard.exampleVi, QStringLiteral("Thầy giáo"));
    EXPECT_EQ(vocabCard.mnemonic, QStringLiteral("")); // a word keeps its mnemonic as received
    EXPECT_TRUE(vocabCard.glossI18n.isEmpty());
    EXPECT_FALSE(vocabCard.pos.has_value());

    item.hv = " ";
    item.glossI18n = GlossMap{{"en", "teacher"}};
    EXPECT_EQ(item.card(deckNow).hanViet, QStringLiteral(" ")); // blanks are characters
    EXPECT_EQ(item.card(deckNow).glossI18n, (GlossMap{{"en", "teacher"}}));
    // An English gloss travels beside the Vietnamese meaning and does not replace it.
    EXPECT_EQ(item.card(deckNow).meaning, "giáo viên");

    LessonKanjiItemDTO lessonKanjiItem = lessonKanji("さき", "セン");
    lessonKanjiItem.hv = "TIÊN";
    lessonKanjiItem.imageUrl = "/k.png";
    const Card kanjiCard = lessonKanjiItem.card(deckNow);
    EXPECT_FALSE(kanjiCard.mnemonic.has_value()); // a kanji's empty mnemonic is none
    EXPECT_EQ(kanjiCard.hanViet, QStringLiteral("TIÊN"));
    EXPECT_EQ(kanjiCard.imagePath, QStringLiteral("/k.png"));
    EXPECT_TRUE(kanjiCard.glossI18n.isEmpty());
}

TEST(LessonDeck, GrammarCardTakesOnlyTheFirstExample)
{
    const Card none = lessonGrammar({}).card(deckNow);
    EXPECT_EQ(none.reading, "");
    EXPECT_FALSE(none.exampleJa.has_value());
    EXPECT_FALSE(none.exampleVi.has_value());

    // The first example's Japanese text is empty, and the card keeps it as a present, empty value
    // instead of moving on to the second example.
    LessonGrammarItemDTO item = lessonGrammar({{"", "Hãy ngồi."}, {"立ってください。", "Hãy đứng."}});
    item.reading = "てください";
    const Card card = item.card(deckNow);
    EXPECT_EQ(card.reading, "てください");
    EXPECT_EQ(card.exampleJa, QStringLiteral(""));
    EXPECT_EQ(card.exampleVi, QStringLiteral("Hãy ngồi."));
    EXPECT_FALSE(card.imagePath.has_value());
    EXPECT_FALSE(card.hanViet.has_value());
}

} // namespace
} // namespace tanviro
