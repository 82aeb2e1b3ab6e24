/*
 * Checks the measuring tools on small groups whose votes can be counted by hand, then the fast
 * leave-one-out vote against a slow direct count on generated groups. The shuffle, the member
 * orders and the distinct count are tested for ties, repeats and missing ranks. The last test
 * covers the assembler that consumes these orders: how it removes duplicates, stamps a group and
 * reports what it merged.
 */
#include "curriculum/rules/assembly.h"
#include "curriculum/rules/measure.h"
#include "curriculum/rules/rules_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tanviro::curriculum::rules::axes {
namespace {

using namespace rules::testing;
using Strings = std::vector<std::string>;

TEST(RuleMeasure, MeaningWordsAndMajority)
{
    const auto row = with_meanings(kanji("日"), {"the Sun", "day; sun", "sun-light"});
    // "the" is dropped, and the later forms of sun add nothing because the word is already listed.
    // The hyphen splits sun-light, which leaves light as the only new word.
    EXPECT_EQ(meaning_words(row), (Strings{"sun", "day", "light"}));
    EXPECT_TRUE(meaning_words(kanji("日")).empty());
    // The capital A goes as well, since words are lower-cased before the stop list is asked. "at"
    // is not on that list and remains.
    EXPECT_EQ(meaning_words(with_meanings(kanji("x"), {"A of to in on as be or the and for with at"})),
              (Strings{"at"}));

    EXPECT_EQ(majority({{"bank", 1}, {"river", 2}, {"water", 2}}), "river");
    EXPECT_EQ(majority({}), std::nullopt);
}

TEST(RuleMeasure, LeaveOneOutMeaning)
{
    const auto a = with_meanings(kanji("河"), {"river water"});
    const auto b = with_meanings(kanji("湖"), {"lake water"});
    const auto c = with_meanings(kanji("池"), {"pond, water"});
    // Whichever row is held out, water keeps two votes and the other words at most one, so each
    // guess is water and each is a hit.
    EXPECT_EQ(loo_meaning({{&a, &b, &c}}), std::make_pair(std::uint64_t{3}, std::uint64_t{3}));

    const auto x = with_meanings(kanji("一"), {"one"});
    const auto y = with_meanings(kanji("二"), {"two"});
    const auto z = with_meanings(kanji("三"), {"three"});
    // No word is shared. Holding out 一 leaves three and two with one vote each, the tie goes to
    // three, and the guess misses. The other two rows miss in the same way, so there are 3 trials
    // and no hit.
    EXPECT_EQ(loo_meaning({{&x, &y, &z}}), std::make_pair(std::uint64_t{0}, std::uint64_t{3}));

    const auto twin = with_meanings(kanji("河"), {"stream"});
    // Both rows are the same character, so neither has another glyph to vote for it and no trial
    // is counted.
    EXPECT_EQ(loo_meaning({{&a, &twin}}), std::make_pair(std::uint64_t{0}, std::uint64_t{0}));
    // A row without words gets no guess from a mate without words either; singletons are skipped.
    const auto bare = kanji("空");
    const auto hole = kanji("穴");
    EXPECT_EQ(loo_meaning({{&bare, &hole}, {&a}}).second, 0u);
}

// The one-pass vote against the plain definition: one count map per held-out row.
TEST(RuleMeasure, LeaveOneOutVoteMatchesThePlainDefinition)
{
    // A fixed seed makes each run produce the same 200 groups, so a failing round can be repeated.
    // The unsigned multiplication wraps by definition.
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    const Strings glyphs{"一", "二", "三", "四"};
    const Strings words{"a1", "b2", "c3", "d4", "e5"};
    for (int round = 0; round < 200; ++round) {
        // Between 0 and 6 rows, so groups too small to vote occur too. With only four glyphs to
        // draw from, larger groups are bound to repeat some.
        std::vector<RuleKanjiRow> rows(next(7));
        std::vector<Strings> labels;
        for (auto &row : rows) {
            row.glyph = glyphs[next(4)];
            Strings own;
            // Up to two draws per row, with repeats skipped, so labels are distinct within a row
            // as they are from meaning_words. A row may also have none.
            for (std::uint32_t n = next(3); n > 0; --n) {
                const auto &word = words[next(5)];
                if (std::find(own.begin(), own.end(), word) == own.end()) {
                    own.push_back(word);
                }
            }
            labels.push_back(own);
        }
        KanjiRows group;
        // The pointers are taken once rows is complete, since growing the vector would invalidate
        // them.
        for (const auto &row : rows) {
            group.push_back(&row);
        }
        std::uint64_t hits = 0;
        std::uint64_t trials = 0;
        // The size condition mirrors the rule that a group under two rows gives no trials.
        for (std::size_t held = 0; rows.size() >= 2 && held < rows.size(); ++held) {
            std::map<std::string, std::uint64_t> counts;
            for (std::size_t other = 0; other < rows.size(); ++other) {
                // Skips every row of the held-out glyph, not just the held-out row.
                if (rows[other].glyph != rows[held].glyph) {
                    for (const auto &word : labels[other]) {
                        ++counts[word];
                    }
                }
            }
            if (const auto guess = majority(counts)) {
                ++trials;
                hits +=
                    std::find(labels[held].begin(), labels[held].end(), *guess) != labels[held].end() ? 1 : 0;
            }
        }
        EXPECT_EQ(loo_vote(group, labels), std::make_pair(hits, trials)) << "round " << round;
    }
}

TEST(RuleMeasure, ShuffledIgnoresInputOrder)
{
    Strings texts{"海", "山", "川", "海", "木", "日"};
    const auto reference = shuffled(texts);
    EXPECT_EQ(reference.size(), texts.size());
    // next_permutation visits all orders only from a sorted start. Six texts with one pair of
    // equals make 6! / 2 = 360 orders.
    std::sort(texts.begin(), texts.end());
    do {
        EXPECT_EQ(shuffled(texts), reference);
    } while (std::next_permutation(texts.begin(), texts.end()));
}

TEST(RuleMeasure, MemberOrdersAndDistinctItems)
{
    const auto rank12 = kanji("乙", {}, {}, 12);
    const auto absent = kanji("甲");
    const auto rank3 = kanji("丙", {}, {}, 3);
    EXPECT_EQ(keys_of(order_kanji_members({&rank12, &absent, &rank3})), (Strings{"丙", "乙", "甲"}));
    const auto tie = kanji("一", {}, {}, 3);
    const auto homograph = kanji("一", {}, {}, 40);
    // 丙 and one 一 both have rank 3, and 一 wins on code point. The second 一 with rank 40 is
    // dropped, as its glyph is already the anchor.
    EXPECT_EQ(keys_of(order_kanji_members({&rank3, &homograph, &rank12, &tie})), (Strings{"一", "丙", "乙"}));
    EXPECT_TRUE(order_kanji_members({}).empty());

    const auto long_word = vocab("長い", "ながい");
    const auto rare = vocab("本", "ほん", {}, false);
    // The common word comes first although it is longer than 本.
    EXPECT_EQ(keys_of(order_vocab_members({&rare, &long_word})), (Strings{"長い", "本"}));

    RuleGroup g1;
    g1.members = {ItemRef{ItemType::vocab, "海", "うみ"}, ItemRef{ItemType::kanji, "海", ""}};
    RuleGroup g2;
    g2.members = {ItemRef{ItemType::vocab, "海", "かい"}};
    g2.exceptions = {{ItemRef{ItemType::kanji, "海", ""}, "n"}, {ItemRef{ItemType::kanji, "山", ""}, "n"}};
    // The items are vocabulary 海, kanji 海 and kanji 山. Readings don't separate items, item types
    // do, and a kanji that is a member in one group and an exception in another counts once.
    EXPECT_EQ(distinct_item_count({g1, g2}), 3u);
}

TEST(RuleAssembly, DeduplicatesExceptionsFirstAndStampsTheSet)
{
    AxisAssembler assembler(RuleAxis::han_viet);
    const ItemRef sea{ItemType::kanji, "海", ""};
    const ItemRef word{ItemType::vocab, "海", "うみ"};
    std::size_t seen_members = 99;
    std::size_t seen_exceptions = 99;
    // sea is given both as member and as exception and stays only as exception. The second 海 word
    // has the same item key as the first and merges into it, which leaves one member and one
    // exception for the label callback.
    assembler.add("hải", {sea, word, ItemRef{ItemType::vocab, "海", "かい"}}, {{sea, "note"}},
                  Claim::grouping_only("c"), [&](std::size_t m, std::size_t e) {
                      seen_members = m;
                      seen_exceptions = e;
                      return std::string("label");
                  });
    const auto &group = assembler.groups().at(0);
    EXPECT_EQ(seen_members, 1u);
    EXPECT_EQ(seen_exceptions, 1u);
    EXPECT_EQ(group.members, std::vector<ItemRef>{word});
    EXPECT_EQ(group.exceptions.size(), 1u);
    EXPECT_EQ(group.content_rev, content_rev_of({word, sea}, {}));
    // Neither the note nor the side an item stands on enters the stamp, only which items the group
    // holds. Leaving out sea, as the next line does, changes it.
    EXPECT_EQ(group.content_rev, content_rev_of({}, {{word, ""}, {sea, ""}}));
    EXPECT_NE(group.content_rev, content_rev_of({word}, {}));

    const auto report = assembler.report("qua cổng", {"  own"}, std::nullopt);
    // The two merged rows are sea as a member and the second 海 word. The assembler adds its line
    // after the caller's notes.
    EXPECT_EQ(report.notes_vi,
              (Strings{"  own", "  2 dòng đồng tự gộp về cùng một mặt chữ (item_key = mặt chữ)"}));
    EXPECT_EQ(report.n_items, 2u);
    EXPECT_EQ(report.n_groups, 1u);
    EXPECT_EQ(report.n_predicts, 0u);

    AxisAssembler clean(RuleAxis::component);
    // With nothing merged, no such line is added.
    EXPECT_EQ(clean.report("s", {}, std::nullopt).notes_vi, Strings{});
}

} // namespace
} // namespace tanviro::curriculum::rules::axes
