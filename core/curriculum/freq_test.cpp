/*
 * Checks sentence counting on small hand-counted texts, then the Matcher beneath it against a
 * plain string search on random ones. The sentences come from in-memory walks, so a read failure
 * can be staged without a corpus.
 */
#include "curriculum/freq.h"
#include "curriculum/matcher.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace tanviro::curriculum {
namespace {

// The returned walk owns its texts and can outlive the argument.
freq::SentenceWalk sentences(std::vector<std::string> texts)
{
    return [texts = std::move(texts)](const std::function<void(std::string_view)> &visit) {
        for (const std::string &text : texts) {
            visit(text);
        }
        return std::optional<std::string>();
    };
}

TEST(SentenceFrequency, CountsEveryOverlappingAndNestedOccurrence)
{
    // あああ holds ああ twice, starting at the first and second character. 食べ物を食べた gives 食べ twice, with
    // 食べ物 and 物 nested around it once each. The empty string is left out, the second 食べ merged,
    // and 猫 kept at 0.
    const std::vector<std::string> expressions = {"ああ", "食べ物", "食べ", "物", "", "食べ", "猫"};
    const auto table = freq::count_sentences(expressions, sentences({"あああ", "食べ物を食べた"}), "stamp");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->corpus_stamp, "stamp");
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {"ああ", 2}, {"物", 1}, {"猫", 0}, {"食べ", 2}, {"食べ物", 1}};
    EXPECT_EQ(table->to_sorted_pairs(), expected);
    EXPECT_EQ(table->get(""), 0u);
    EXPECT_EQ(table->get("犬"), 0u);
    EXPECT_TRUE(FreqTable{}.to_sorted_pairs().empty());
}

TEST(SentenceFrequency, AFailingSentenceWalkGivesNoTable)
{
    const freq::SentenceWalk broken = [](const std::function<void(std::string_view)> &visit) {
        // One sentence is delivered before the failure, so there is a count to throw away.
        visit("日本");
        return std::optional<std::string>("disk I/O error");
    };
    const auto table = freq::count_sentences({"日本"}, broken, "s");
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().message(), "lỗi đọc kho: disk I/O error");
}

TEST(SentenceFrequency, MatcherAgreesWithANaiveSearchOnRandomTexts)
{
    std::mt19937 random(12345);
    // "a" followed by "b" spells the same text as "ab", and 日 and 本 begin with the same UTF-8
    // byte, which makes shared prefixes and overlaps frequent.
    const std::string alphabet[] = {"a", "b", "ab", "日", "本"};
    const auto random_text = [&](std::size_t max_parts) {
        std::string text;
        const std::size_t parts = random() % (max_parts + 1);
        for (std::size_t i = 0; i < parts; ++i) {
            text += alphabet[random() % std::size(alphabet)];
        }
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> patterns;
        for (int i = 0; i < 6; ++i) {
            patterns.push_back(random_text(3));
        }
        std::sort(patterns.begin(), patterns.end());
        patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
        const std::string text = random_text(12);

        std::map<std::uint32_t, std::uint32_t> expected;
        for (std::uint32_t p = 0; p < patterns.size(); ++p) {
            // Empty patterns do reach the Matcher here; the final comparison requires that it
            // reports none of them.
            if (patterns[p].empty()) {
                continue;
            }
            // Moves on by one byte, not by the pattern's length, so overlapping matches are found.
            for (std::size_t at = text.find(patterns[p]); at != std::string::npos;
                 at = text.find(patterns[p], at + 1)) {
                ++expected[p];
            }
        }
        std::map<std::uint32_t, std::uint32_t> found;
        Matcher(patterns).for_each_match(text, [&](std::uint32_t p, std::size_t end) {
            // The callback gets the offset just past the match, so the match begins at end minus
            // the pattern's length.
            EXPECT_EQ(text.compare(end - patterns[p].size(), patterns[p].size(), patterns[p]), 0);
            ++found[p];
        });
        EXPECT_EQ(found, expected) << text;
    }
}

} // namespace
} // namespace tanviro::curriculum
