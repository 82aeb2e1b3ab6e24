/*
 * Checks which rows the vocab, kanji and grammar pools keep for level N5 and in what order. The
 * expected positions are zero-based indexes into the input list, not row ids, and follow the UTF-8
 * byte order of the text. Reordering the input rows therefore changes the expected numbers.
 */
#include "curriculum/build.h"
#include "curriculum/build_test_support.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::build {
namespace {

using namespace curriculum::testing;

TEST(Pools, HomographsKeepOneWordPerExpression)
{
    CourseInput input;
    // にち (6) is kept over ひ (5), so the smaller number does not decide between readings; between
    // the two うえ rows 3 wins over 9.
    input.vocab = {word(5, "日", "ひ"),         word(6, "日", "にち"), word(1, "人", "ひと"),
                   word(9, "上", "うえ"),       word(3, "上", "うえ"), word(4, "上", "かみ"),
                   word(2, "前", "まえ", "N4"), word(8, "後", "あと")};
    FreqTable freq;
    const VocabPool pool = vocab_pool(input, "N5", freq);
    // Expressions in byte order: 上 (E4 B8 8A), 人 (E4 BA BA), 後 (E5 BE 8C), 日 (E6 97 A5).
    EXPECT_EQ(pool.pool, (Positions{4, 2, 7, 1}));
    EXPECT_EQ(pool.excluded_homograph, 3u);
    const std::vector<std::pair<std::string, std::vector<std::string>>> dropped = {{"上", {"うえ", "かみ"}},
                                                                                   {"日", {"ひ"}}};
    EXPECT_EQ(pool.dropped_readings, dropped);
}

TEST(Pools, KanjiByteOrderAndNameOnlyExclusion)
{
    CourseInput input;
    // 亘 with 9 is the row the flag removes, while 丑 with no value stays; 円 is N4 and is left out
    // under both settings.
    input.kanji = {kanji("水"),
                   kanji("一"),
                   kanji("人"),
                   kanji("亘", "N5", {}, 9),
                   kanji("丑", "N5", {}, std::nullopt),
                   kanji("円", "N4")};
    const KanjiPool excluded = kanji_pool(input, "N5", true);
    EXPECT_EQ(excluded.pool, (Positions{1, 4, 2, 0}));
    EXPECT_EQ(excluded.excluded_jinmeiyou, 1u);
    const KanjiPool kept = kanji_pool(input, "N5", false);
    EXPECT_EQ(kept.pool.size(), 5u);
    EXPECT_EQ(kept.excluded_jinmeiyou, 0u);
}

TEST(Pools, GrammarKeepsTheBestSourcePerPattern)
{
    // The trailing underscore matters: "hand_authored_" ranks 0 and "hand_authored" 4.
    const std::pair<std::string, std::int64_t> ranks[] = {{"hand_authored_", 0},
                                                          {"hand_authored_n5", 0},
                                                          {"minna_n5", 1},
                                                          {"n5_grammar_vi_written", 2},
                                                          {"minna", 4},
                                                          {"hand_authored", 4},
                                                          {"abcdefghijklmnopqrstu", 4},
                                                          {"", 4}};
    for (const auto &[tag, rank] : ranks) {
        EXPECT_EQ(source_rank(tag), rank) << tag;
    }

    CourseInput input;
    // Rank comes first, so 〜て keeps position 1 without a number over position 0 with 14. At equal
    // rank a number beats none (〜た, position 3), and at equal numbers the smaller key wins (〜に,
    // ni1 at position 5).
    input.grammar = {grammar(1, "〜て", "te", "N5", 14, "minna_n5"),
                     grammar(2, "〜て", "te", "N5", {}, "hand_authored_x"),
                     grammar(3, "〜た", "ta", "N5", {}, "minna_n5"),
                     grammar(4, "〜た", "ta", "N5", 20, "minna_n5"),
                     grammar(5, "〜に", "ni2", "N5", 3, "minna_n5"),
                     grammar(6, "〜に", "ni1", "N5", 3, "minna_n5"),
                     grammar(7, "〜の", "no", "N4")};
    // Patterns in byte order: 〜た, 〜て, 〜に.
    EXPECT_EQ(grammar_pool(input, "N5"), (Positions{3, 1, 5}));
}

} // namespace
} // namespace tanviro::curriculum::build
