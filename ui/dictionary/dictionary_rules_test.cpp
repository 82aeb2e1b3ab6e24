/*
 * Checks the dictionary's pure rules against records from the shared fixtures, without a service
 * or a window. The row tests compare whole MasterRow values, so a wrong subtitle or badge fails as
 * surely as a wrong title. The expected meanings follow from the way the fixtures build their
 * glosses out of the expression, character or pattern.
 */
#include "dictionary/dictionary_rules.h"
#include "dictionary/dictionary_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::dictionary;
using namespace tanviro::testing;

namespace {

TEST(DictionaryRows, TitlesSubtitlesMeaningsAndBadges)
{
    const QString vi = QStringLiteral("vi");
    struct Case
    {
        const char *name;
        MasterRow row;
        MasterRow expected;
    };
    // The fixtures' defaults matter here: a word gets N5 unless levels are given, a kanji is N5
    // and a grammar point N4. The word without a badge therefore passes an empty list explicitly.
    // The last two cases use the same grammar point and differ only in the language, which
    // switches the meaning from the Vietnamese explanation to the English text.
    const Case cases[] = {
        {"a word with its reading and first level",
         vocabRow(dictWord(1, "食べる", "たべる", std::nullopt, {"N5", "N4"}), vi),
         {"食べる", "たべる", "nghĩa 食べる", "N5"}},
        {"a kana word repeats no subtitle",
         vocabRow(dictWord(2, "ある", "ある"), vi),
         {"ある", "", "nghĩa ある", "N5"}},
        {"a word without levels has no badge",
         vocabRow(dictWord(3, "猫", "ねこ", std::nullopt, {}), vi),
         {"猫", "ねこ", "nghĩa 猫", ""}},
        {"kanji readings joined",
         kanjiRow(dictKanji("学", {"HỌC", "HẠC"}), vi),
         {"学", "HỌC・HẠC", "nghĩa 学", "N5"}},
        {"a kanji without readings", kanjiRow(dictKanji("々"), vi), {"々", "", "nghĩa 々", "N5"}},
        {"grammar never has a subtitle",
         grammarRow(dictGrammar(4, "〜たい"), vi),
         {"〜たい", "", "giải thích 〜たい", "N4"}},
        {"the gloss language picks the meaning",
         grammarRow(dictGrammar(4, "〜たい"), QStringLiteral("en")),
         {"〜たい", "", "meaning of 〜たい", "N4"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.row, c.expected) << c.name;
}

TEST(DictionaryRows, ShownItemIsTheSelectionElseTheFirst)
{
    // The id 6 occurs twice, at indexes 1 and 2, so the expected 1 shows that the search stops at
    // the first match.
    const std::vector<VocabDTO> words{dictWord(5, "a", "a"), dictWord(6, "b", "b"), dictWord(6, "c", "c")};
    const auto idOf = [](const VocabDTO &word) { return word.id; };
    EXPECT_EQ(shownIndex(words, std::optional<qint64>(6), idOf), 1u) << "the first match";
    EXPECT_EQ(shownIndex(words, std::optional<qint64>(9), idOf), 0u) << "no match";
    EXPECT_EQ(shownIndex(words, std::optional<qint64>(), idOf), 0u) << "no selection";
    // The empty vector is written with its type because the template deduces the item type from
    // it.
    EXPECT_EQ(shownIndex(std::vector<VocabDTO>(), std::optional<qint64>(5), idOf), std::nullopt)
        << "empty list";
}

TEST(DictionaryRows, TheModeOfAnyOtherValueIsGrammar)
{
    EXPECT_EQ(modeOf(0), Mode::vocab);
    EXPECT_EQ(modeOf(1), Mode::kanji);
    EXPECT_EQ(modeOf(2), Mode::grammar);
    // A negative value takes the same path as 2: it is neither 0 nor 1.
    EXPECT_EQ(modeOf(-1), Mode::grammar);
}

TEST(DictionaryCards, TheGrammarCardCarriesNoExample)
{
    GrammarDTO point = dictGrammar(12, "〜ながら");
    point.imageUrl = QStringLiteral("img/nagara.png");
    // The fixture already fills meaningEn with "meaning of 〜ながら". The expected "while" shows that
    // the entry in glossI18n wins over it.
    point.glossI18n = GlossMap{{QStringLiteral("en"), QStringLiteral("while")}};
    // A fixed time lets the card's memory be compared with a second MemoryState::fresh(now).
    const QDateTime now(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    const Card card = grammarCard(point, QStringLiteral("en"), now);
    EXPECT_EQ(card.itemKey, "grammar:12");
    EXPECT_EQ(card.kind, CardKind::grammar);
    EXPECT_EQ(card.expression, "〜ながら");
    EXPECT_EQ(card.reading, "〜ながら");
    EXPECT_EQ(card.meaning, "while");
    EXPECT_EQ(card.exampleVi, std::nullopt) << "unlike the study deck's grammar card";
    EXPECT_EQ(card.exampleJa, std::nullopt);
    EXPECT_EQ(card.hanViet, std::nullopt);
    EXPECT_EQ(card.imagePath, point.imageUrl);
    EXPECT_EQ(card.level, "N4");
    EXPECT_EQ(card.memory, MemoryState::fresh(now));
}

TEST(DictionaryCards, CollocationReadingOnlyWhenItDiffers)
{
    // The fixture leaves the reading unset, so one record passes through all three states: absent,
    // equal to the expression, and different from it.
    CollocationDTO collocation = dictCollocation(1, "ご飯を食べる");
    EXPECT_EQ(collocationReading(collocation), "");
    collocation.reading = QStringLiteral("ご飯を食べる");
    EXPECT_EQ(collocationReading(collocation), "");
    collocation.reading = QStringLiteral("ごはんをたべる");
    EXPECT_EQ(collocationReading(collocation), "ごはんをたべる");
}

} // namespace
