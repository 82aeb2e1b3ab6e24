// Grammar-pattern texts, the matcher, and the searches that use them.
#include "corpus/pattern.h"
#include "corpus_test_support.h"
#include "text/text.h"

namespace tanviro::corpus::pattern {
namespace {

// A set with one entry per pattern from its first variant, anchored on its first part.
PatternSet set_of(const std::vector<std::string> &patterns)
{
    // `gaps` gets a byte for every pattern, but a pattern without literal parts gets no entry. The
    // two indexes can therefore differ, which is why each entry carries its pattern index.
    PatternSet set;
    set.patterns = patterns;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const auto gap = pattern_gap(patterns[i]);
        set.gaps.push_back(gap ? static_cast<std::uint8_t>(*gap) : kNoGap);
        const auto variants = pattern_variants(patterns[i]);
        if (variants.empty())
            continue;
        PatternEntry entry{literal_parts(variants.front()), {}, i};
        if (entry.parts.empty())
            continue;
        entry.anchor = entry.parts.front();
        const char32_t first = tanviro::decode_utf8(entry.anchor).code_point;
        // The size is read before the entry is added, so it is the index the entry is about to
        // take. Swapping these lines would store an index one too high.
        set.by_first_char[first].push_back(set.entries.size());
        set.entries.push_back(std::move(entry));
    }
    return set;
}

TEST(PatternText, VariantsPartsAndVerdicts)
{
    using Strings = std::vector<std::string>;
    EXPECT_EQ(pattern_variants("～ば～ほど / ～ほど"), (Strings{"～ば～ほど", "～ほど"}));
    EXPECT_EQ(pattern_variants(" a ｜b／／c| "), (Strings{"a", "b", "c"}));
    EXPECT_EQ(literal_parts("～ば～ほど"), (Strings{"ば", "ほど"}));
    EXPECT_EQ(literal_parts("N 〜 だけ"), (Strings{"N ", " だけ"}));
    EXPECT_EQ(literal_len("～ば～ほど / ～ほど"), 2u);
    EXPECT_EQ(literal_len(""), 0u);
    EXPECT_EQ(pattern_gap("～ながら"), std::nullopt);
    EXPECT_EQ(pattern_gap("～ほど"), PatternGap::TooShort);
    // Its 6 literal characters pass the length check, and then the Latin N fails the script check.
    EXPECT_EQ(pattern_gap("N + だけ"), PatternGap::NotJapanese);
    EXPECT_EQ(pattern_gap("Nだけ / ～だけで"), std::nullopt); // the second variant qualifies

    const PatternSet set = set_of({"～ほど", "～ながら", "N + だけ"});
    // Only ～ながら counts: ほど has 2 characters and the last pattern is not all Japanese.
    EXPECT_EQ(set.usable(), 1u);
    EXPECT_EQ(set.anchor_chars(1), 3u);
    EXPECT_EQ(set.anchor_chars(9), 0u);
}

TEST(PatternMatch, PartsNeedOneToTwelveKanaOrKanjiBetweenThem)
{
    const PatternSet set = set_of({"～ば～ほど"});
    // In the first sentence the gap is 読む. The mark 々 is allowed in a literal but not in a gap, as
    // U+3005 lies below the kana range.
    const std::pair<const char *, std::optional<std::size_t>> cases[] = {
        {"読めば読むほど面白い。", 0},
        {"ばあいうほど", 0},
        {"ばほど", std::nullopt},
        {"ばあいうえおかきくけこさしすほど", std::nullopt}, // 13 characters
        {"ばあいうえおかきくけこさしほど", 0},              // 12 characters
        {"ばあ、いほど", std::nullopt},
        {"ばabcほど", std::nullopt},
        {"ば々ほど", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[sentence, expected] : cases)
        EXPECT_EQ(set.first_match(sentence), expected) << sentence;
}

TEST(PatternMatch, TheLowestEntryFoundWins)
{
    const PatternSet set = set_of({"～ながら", "～ば～ほど", "～ながら～ても"});
    EXPECT_EQ(set.first_match("ながらく待ちました。"), 0u);
    // ば and ほど come earlier in this sentence, yet ながら wins because its entry is lower. Place in
    // the sentence does not count.
    EXPECT_EQ(set.first_match("見れば見るほどながら"), 0u);
    EXPECT_EQ(set.first_match("見れば見るほど"), 1u);
    EXPECT_EQ(set.first_match("\xFF読めば\xE3読むほど"), std::nullopt); // stray bytes are no gap
}

TEST(PatternMatch, ManyPartsStayFast)
{
    // Every part is "あ": without remembering failures this would try 12^20 gaps.
    PatternSet set;
    set.patterns = {"many"};
    set.gaps = {kNoGap};
    // The first part is found by scanning and the other 20 by the tail search. Over 40 kana that
    // leaves at most 40 positions times 20 parts to remember.
    set.entries.push_back(PatternEntry{std::vector<std::string>(21, "あ"), "あ", 0});
    set.by_first_char[U'あ'] = {0};
    std::string kana;
    for (int i = 0; i < 40; ++i)
        kana += "あ";
    EXPECT_EQ(set.first_match(kana), std::nullopt); // 21 parts with gaps need 41 characters
    EXPECT_EQ(set.first_match(kana + "あ"), 0u);
}

} // namespace
} // namespace tanviro::corpus::pattern

namespace tanviro::corpus::testing {
namespace {

TEST_F(CorpusTest, SearchesSentencePatternsByFoldedText)
{
    const Corpus c = opened(database());
    EXPECT_EQ(c.patterns_matching("   ").size(), 3u);
    // Trimming and folding turn the query into `khang dinh`, so case, marks and outer spaces make
    // no difference.
    const auto found = c.patterns_matching(" Khẳng ĐỊNH ");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->id, 5);
    EXPECT_TRUE(c.patterns_matching("Ngữ pháp").empty());
}

TEST_F(CorpusTest, CombinesSentencesWithTheirPatterns)
{
    // Row d holds neither pattern, e has no text and f ends in an invalid byte. None of them
    // appears in the result or makes the call fail.
    const Corpus c = opened(database(
        {"DELETE FROM sentences; INSERT INTO sentences VALUES "
         "('a', '読めば読むほど本が好き', NULL, NULL, 11), ('b', '本を読みながら歩く', 'vi', NULL, 9),"
         "('c', '本を見ながら', 'vi', NULL, 6), ('d', '本だけ', 'vi', NULL, 3), ('e', NULL, 'vi', NULL, 3),"
         "('f', CAST(x'e69cacff' AS TEXT), 'vi', NULL, 3), ('g', 'テレビを見ながら本を読む', '  ', NULL, "
         "12);"}));
    const pattern::PatternSet set = pattern::set_of({"～ば～ほど", "～ながら"});
    const auto combined = c.combined_sentences({"本", 10, 8, 60}, set);
    ASSERT_TRUE(combined) << combined.error().display();
    // With the window 8 to 60, b (9) comes before c (6), which is outside but kept. g (12) is
    // inside and still last, since its translation of two spaces counts as none.
    std::vector<std::string> order;
    for (const auto &s : *combined)
        order.push_back(s.sentence.id + ":" + std::to_string(s.pattern_index));
    // Pattern 0 first whatever its translation; then translated, inside the window, shorter.
    EXPECT_EQ(order, (std::vector<std::string>{"a:0", "b:1", "c:1", "g:1"}));
    // The second value caps the results: the four matches are cut to 2.
    EXPECT_EQ(c.combined_sentences({"本", 2, 8, 60}, set)->size(), 2u);
    EXPECT_TRUE(c.combined_sentences({"本", 10, 8, 60}, pattern::PatternSet{})->empty());
    // A blank word finds nothing here, unlike the blank query of patterns_matching, which returns
    // everything.
    EXPECT_TRUE(c.combined_sentences({" ", 10, 8, 60}, set)->empty());

    const Corpus broken = opened(database({"DELETE FROM sentences; INSERT INTO sentences VALUES "
                                           "('a', '本を読みながら', 'vi', NULL, NULL);"}));
    // The NULL in the last column is an error, while the NULL sentence of row e above was passed
    // over.
    const auto failed = broken.combined_sentences({"本", 10, 8, 60}, set);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind(), Error::Kind::Sqlite);
}

} // namespace
} // namespace tanviro::corpus::testing
