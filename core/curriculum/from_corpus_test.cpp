/*
 * Feeds a hand-made corpus through the templates that read the real one. The fake types supply
 * just the field names and queries those templates use, which is enough because the templates ask
 * for a shape and not a particular class. One test checks how rows are flattened into a
 * CourseInput and how the stamp is formed; the other follows the same corpus through the frequency
 * count, a whole build and a failed sentence walk.
 */
#include "curriculum/from_corpus.h"

#include "config/config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tanviro::curriculum {
namespace {

// Rows with the loaded corpus's field names and the two queries the builder uses.
struct FakeVocab
{
    std::int64_t id = 0;
    std::string expression;
    std::string reading;
    std::vector<std::string> levels;
    std::vector<std::string> pos;
    std::vector<std::string> gloss_en;
    std::vector<std::string> gloss_vi;
    std::optional<std::string> han_viet;
    bool common = false;

    // Takes the last level listed, or nothing when there is none. The view points into levels, so
    // it is valid only while this row lives unchanged.
    std::optional<std::string_view> owner_level() const
    {
        return levels.empty() ? std::nullopt : std::optional<std::string_view>(levels.back());
    }
    bool has_real_vi_gloss() const { return !gloss_vi.empty(); }
};

struct FakeKanji
{
    std::string character;
    std::string level;
    std::optional<std::int64_t> strokes;
    std::vector<std::string> on_readings;
    std::vector<std::string> kun_readings;
    std::vector<std::string> meanings_vi;
    std::vector<std::string> meanings_en;
    std::vector<std::string> han_viet;
    std::optional<std::int64_t> grade;
    std::optional<std::int64_t> freq;
};

struct FakeExample
{
    std::string ja;
};

struct FakeGrammar
{
    std::int64_t id = 0;
    std::string level;
    std::string pattern;
    std::string romaji;
    std::string meaning_en;
    std::string explanation_vi;
    std::vector<FakeExample> examples;
    std::optional<std::int64_t> lesson;
    std::string source;
};

struct FakeError
{
    std::string display() const { return "lỗi SQLite: disk I/O error"; }
};

struct FakeWalk
{
    // An empty failure means success, which is what the bool conversion reports. error() may be
    // called only when the walk tests false.
    std::optional<FakeError> failure;
    explicit operator bool() const { return !failure; }
    const FakeError &error() const { return *failure; }
};

struct FakeCorpus
{
    std::vector<FakeVocab> vocab;
    std::vector<FakeKanji> kanji;
    std::vector<FakeGrammar> grammar;
    std::vector<std::string> sentences;
    bool broken = false;

    // The sentences are delivered even when broken is set, so the failure arrives after matches
    // have been counted.
    FakeWalk for_each_sentence_ja(const std::function<void(std::string_view)> &visit) const
    {
        for (const std::string &sentence : sentences) {
            visit(sentence);
        }
        return broken ? FakeWalk{FakeError{}} : FakeWalk{};
    }
};

// The first row of each kind is well filled. The second lacks nearly everything: 山 has no level,
// part of speech or gloss, the second kanji has only blank meanings (a space and the wide space
// U+3000), and the second grammar row has a blank explanation and no examples.
FakeCorpus small_corpus()
{
    FakeCorpus corpus;
    corpus.vocab = {{1, "日本", "にほん", {"N5"}, {"n", "adj-no"}, {"Japan"}, {"Nhật Bản"}, "nhật bản", true},
                    {2, "山", "やま", {}, {}, {}, {}, std::nullopt, false},
                    {3, "日", "ひ", {"N5"}, {"n"}, {"day", "sun"}, {}, std::nullopt, true}};
    corpus.kanji = {{"日", "N5", 4, {"ニチ"}, {"ひ"}, {"ngày"}, {"day"}, {"nhật"}, 1, 1},
                    {"山", "N5", 3, {}, {}, {" ", "\u3000"}, {}, {}, std::nullopt, std::nullopt}};
    corpus.grammar = {{5, "N5", "〜は", "wa", "topic", "chủ đề", {{"日本は山です"}}, 1, "minna_n5"},
                      {6, "N5", "〜が", "ga", "subject", " ", {}, std::nullopt, "x"}};
    corpus.sentences = {"日本は山です", "日日"};
    return corpus;
}

TEST(FromCorpus, SnapshotRowsCarryFlattenedFields)
{
    const FakeCorpus corpus = small_corpus();
    const CourseInput input = CourseInput::from_corpus(corpus);
    ASSERT_EQ(input.vocab.size(), 3u);
    // Only the first of the parts of speech, "n" and "adj-no", is kept.
    EXPECT_EQ(input.vocab[0].pos, "n");
    // Vietnamese glosses, English glosses and han_viet are joined by 0x1f. Empty parts keep their
    // separators, so the bare 山 row below still gives two.
    EXPECT_EQ(input.vocab[0].content, "Nhật Bản\x1fJapan\x1fnhật bản");
    EXPECT_TRUE(input.vocab[0].has_vi_gloss);
    EXPECT_EQ(input.vocab[1].pos, "");
    EXPECT_EQ(input.vocab[1].level, "");
    EXPECT_EQ(input.vocab[1].content, "\x1f\x1f");
    // 0x1e separates entries within one part. The literal is split because a hex escape takes in
    // all hex digits after it: "\x1fday" would read the d and a as part of the number. The
    // literals below are broken for the same reason.
    EXPECT_EQ(input.vocab[2].content, "\x1f"
                                      "day\x1esun\x1f");

    EXPECT_EQ(input.kanji[0].content, "ngày\x1f"
                                      "day\x1fnhật\x1fニチ\x1fひ");
    EXPECT_TRUE(input.kanji[0].has_on && input.kanji[0].has_kun && input.kanji[0].has_vi_meaning);
    EXPECT_FALSE(input.kanji[1].has_on || input.kanji[1].has_kun || input.kanji[1].has_vi_meaning);

    EXPECT_EQ(input.grammar[0].example_ja, std::vector<std::string>{"日本は山です"});
    // The last part is the number of examples, not their text.
    EXPECT_EQ(input.grammar[0].content, "topic\x1f"
                                        "chủ đề\x1f"
                                        "1");
    EXPECT_TRUE(input.grammar[0].has_vi_explanation);
    EXPECT_EQ(input.grammar[1].content, "subject\x1f \x1f"
                                        "0");
    EXPECT_FALSE(input.grammar[1].has_vi_explanation);

    // One stamp is counted straight from the corpus and the other from the snapshot. They must
    // agree, also for an empty corpus, so that a table can be matched to its input.
    EXPECT_EQ(freq::corpus_stamp_of(corpus), input.corpus_stamp());
    // Total rows per kind come first, then the rows per kind and level. 山 has no owner level and
    // is counted under an empty name, which gives "v:=1".
    EXPECT_EQ(input.corpus_stamp(), fnv1a64_hex("3|2|2|v:=1;v:N5=2;k:N5=2;g:N5=2;"));
    EXPECT_EQ(freq::corpus_stamp_of(FakeCorpus{}), CourseInput{}.corpus_stamp());
}

TEST(FromCorpus, FrequencyAndBuildFromTheCorpus)
{
    FakeCorpus corpus = small_corpus();
    const auto table = freq::compute_sent_freq(corpus);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->corpus_stamp, freq::corpus_stamp_of(corpus));
    // 日 occurs once in 日本は山です, inside 日本, and twice in 日日, which makes 3.
    const std::vector<std::pair<std::string, std::uint32_t>> counts = {{"山", 1}, {"日", 3}, {"日本", 1}};
    EXPECT_EQ(table->to_sorted_pairs(), counts);

    build::BuildContext context;
    context.level = "N5";
    context.plan.lesson_count = 2;
    context.freq = *table;
    const auto built = build::build_course_from_corpus(corpus, context);
    ASSERT_TRUE(built) << built.error().message();
    EXPECT_EQ(built->corpus_stamp, table->corpus_stamp);

    // Only the sentence walk is affected; the rows stay readable. The corpus's own text must come
    // through behind the builder's prefix.
    corpus.broken = true;
    const auto failed = freq::compute_sent_freq(corpus);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message(), "lỗi đọc kho: lỗi SQLite: disk I/O error");
}

} // namespace
} // namespace tanviro::curriculum
