/*
 * Runs the corpus-to-input copy on a loaded test database and compares each kanji and vocabulary
 * row with the row at the same index in the source. It then checks values that the row helpers
 * derive from the copied fields, how homographs and words without a level come through, and that
 * the revision stamp repeats. The index comparisons depend on the copy keeping both order and row
 * count.
 */
#include "corpus/corpus_test_support.h"
#include "curriculum/rules/input.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::rules {
namespace {

class RuleInputFromCorpus : public corpus::testing::CorpusTest
{
};

TEST_F(RuleInputFromCorpus, CopiesEveryRowInCorpusOrder)
{
    const auto loaded = opened(database());
    const auto input = RuleInput::from_corpus(loaded);

    // A size mismatch must end the test here, since the loop indexes loaded.kanji with positions
    // taken from input.kanji.
    ASSERT_EQ(input.kanji.size(), loaded.kanji.size());
    for (std::size_t i = 0; i < input.kanji.size(); ++i) {
        const auto &row = input.kanji[i];
        const auto &source = loaded.kanji[i];
        EXPECT_EQ(row.glyph, source.character);
        EXPECT_EQ(row.level, source.level);
        EXPECT_EQ(row.freq, source.freq);
        EXPECT_EQ(row.strokes, source.strokes);
        EXPECT_EQ(row.on_readings, source.on_readings);
        EXPECT_EQ(row.han_viet, source.han_viet);
        EXPECT_EQ(row.radicals, source.radicals);
        EXPECT_EQ(row.meanings_en, source.meanings_en);
        EXPECT_EQ(row.meanings_vi, source.meanings_vi);
    }
    // One known character ties the raw copy to the helpers: canonical_han_viet reads the copied
    // han_viet list and component_glyphs the copied radicals.
    const auto study =
        std::find_if(input.kanji.begin(), input.kanji.end(), [](const auto &k) { return k.glyph == "学"; });
    // A fatal check, because the next lines dereference the iterator.
    ASSERT_NE(study, input.kanji.end());
    EXPECT_EQ(study->canonical_han_viet(), "học");
    EXPECT_EQ(study->component_glyphs(), std::vector<std::string>{"子"});

    ASSERT_EQ(input.vocab.size(), loaded.vocab.size());
    for (std::size_t i = 0; i < input.vocab.size(); ++i) {
        EXPECT_EQ(input.vocab[i].expression, loaded.vocab[i].expression);
        EXPECT_EQ(input.vocab[i].reading, loaded.vocab[i].reading);
        EXPECT_EQ(input.vocab[i].pos, loaded.vocab[i].pos);
        EXPECT_EQ(input.vocab[i].common, loaded.vocab[i].common);
        EXPECT_EQ(input.vocab[i].level, std::string(loaded.vocab[i].owner_level().value_or("")));
    }
    // Homograph rows stay apart; a word without levels has an empty level.
    EXPECT_EQ(std::count_if(input.vocab.begin(), input.vocab.end(),
                            [](const auto &v) { return v.expression == "見る"; }),
              2);
    EXPECT_TRUE(std::any_of(input.vocab.begin(), input.vocab.end(),
                            [](const auto &v) { return v.expression == "見る" && v.level.empty(); }));
    // A second copy of the same corpus must stamp the same, so the revision depends on content and
    // not on the particular RuleInput object.
    EXPECT_EQ(input.corpus_rev(), RuleInput::from_corpus(loaded).corpus_rev());
}

} // namespace
} // namespace tanviro::curriculum::rules
