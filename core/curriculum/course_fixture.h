// A small two-level content fixture for whole-course builds: N5 and N4 rows of every kind, the
// example sentences they are counted against, and an N5 plan that uses every step.
#pragma once

#include "curriculum/build.h"
#include "curriculum/build_test_support.h"

#include <string>
#include <vector>

namespace tanviro::curriculum::testing {

// Sixteen vocabulary, 8 kanji and 6 grammar rows are N5, counting rows without a level argument as
// N5; the rest are N4 and must stay out of an N5 pool. The course tests pin pool sizes, seed
// counts and the whole ledger, so a changed row here moves those expectations.
inline CourseInput fixture_input()
{
    CourseInput input;
    // 日 is entered twice with different readings. One of the two goes as a homograph, so the N5
    // pool holds 16 - 1 = 15 rows.
    input.vocab = {
        word(1, "日本", "にほん"),
        word(2, "学生", "がくせい"),
        word(3, "先生", "せんせい"),
        word(4, "食べる", "たべる", "N5", true, "v1"),
        word(5, "飲む", "のむ", "N5", true, "v5m"),
        word(6, "水", "みず"),
        word(7, "本", "ほん"),
        word(8, "大きい", "おおきい", "N5", true, "adj-i"),
        word(9, "静か", "しずか", "N5", false, "adj-na", false),
        word(10, "毎日", "まいにち", "N5", true, "adv"),
        word(11, "行く", "いく", "N5", true, "v5k-s"),
        word(12, "見る", "みる", "N5", true, "v1"),
        word(13, "日", "ひ"),
        word(14, "日", "にち"),
        word(15, "山", "やま", "N5", false),
        word(16, "川", "かわ", "N5", false),
        word(20, "空", "そら", "N4"),
        word(21, "海", "うみ", "N4"),
        word(22, "会議", "かいぎ", "N4", true, "vs", false),
    };
    // 亘 is the one row with 9 as its fourth argument; with exclude_jinmeiyou set, an N5 build
    // keeps 7 of the 8 N5 rows.
    input.kanji = {
        kanji("日", "N5", 1, 1, 4),   kanji("本", "N5", 10, 1, 5),         kanji("学", "N5", 60, 1, 8),
        kanji("生", "N5", 30, 1, 5),  kanji("水", "N5", 200, 1, 4),        kanji("山", "N5", {}, 1, 3),
        kanji("亘", "N5", {}, 9, 6),  kanji("川", "N5", 150, 1, 3, false), kanji("海", "N4", 100, 2, 9),
        kanji("空", "N4", 300, 1, 8),
    };
    input.grammar = {
        grammar(1, "〜は", "wa", "N5", 1, "minna_n5", {"日本は大きいです"}),
        grammar(2, "〜を", "wo", "N5", 6, "minna_n5", {"水を飲む", "本を見る"}),
        grammar(3, "〜てから", "te kara", "N5", 16, "minna_n5", {"食べてから行く"}),
        grammar(4, "Vたい", "tai", "N5", {}, "hand_authored_n5", {"学生は日本へ行きたい"}),
        grammar(5, "〜が", "ga", "N5", 2, "n5_grammar_vi_written", {}, false),
        grammar(6, "Vてから", "te kara", "N5", 16, "minna_n5", {"山を見てから"}),
        grammar(7, "〜ので", "node", "N4", 27, "minna_n4", {"海が見たいので"}),
    };
    return input;
}

// Holds each grammar example above plus two more sentences. Inflected forms do not count for the
// dictionary form: 食べてから行く adds 1 to 行く and nothing to 食べる.
inline std::vector<std::string> fixture_sentences()
{
    return {"日本は大きいです", "水を飲む",   "本を見る",     "食べてから行く", "学生は日本へ行きたい",
            "毎日水を飲む",     "先生と学生", "山を見てから", "海が見たいので"};
}

inline FreqTable fixture_freq(const CourseInput &input)
{
    std::vector<std::string> expressions;
    for (const VocabRow &row : input.vocab) {
        expressions.push_back(row.expression);
    }
    const std::vector<std::string> sentences = fixture_sentences();
    // The walk runs inside count_sentences, so holding the sentences by reference is enough. It
    // never reports a failure, which is why value() is taken unchecked below.
    const freq::SentenceWalk walk = [&](const std::function<void(std::string_view)> &visit) {
        for (const std::string &sentence : sentences) {
            visit(sentence);
        }
        return std::optional<std::string>();
    };
    return freq::count_sentences(expressions, walk, input.corpus_stamp()).value();
}

inline LevelCurriculum fixture_plan()
{
    LevelCurriculum plan;
    plan.title_vi = "Khoá N5 thử";
    plan.lesson_count = 4;
    plan.review_every = 2;
    plan.final_review = true;
    plan.spiral_ratio = 0.3;
    plan.bridge_ratio = 0.0;
    plan.bridge_lessons = 0;
    plan.kanji_start_lesson = 2;
    plan.exclude_jinmeiyou = true;
    plan.tier_a = 1;
    plan.tier_b = 1;
    plan.grammar.seed = "corpus_lesson";
    // The N5 grammar lessons are 1, 6, 16, none, 2 and 16. Lesson 6 is inside this range but past
    // the 4 study lessons, so 2 rows end up seeded and 4 unseeded.
    plan.grammar.seed_range = SeedRange{1, 8};
    // Each chain ends in a key that settles remaining ties (pattern, expression, char);
    // build_course refuses a chain that does not.
    plan.grammar.order = {"seed_corpus_lesson", "form_cluster", "source_rank", "romaji", "pattern"};
    plan.vocab.order = {"seed_grammar_lesson", "common_desc", "sent_freq_desc_stratified", "expr_len_asc",
                        "expression"};
    plan.kanji.order = {"vocab_support_desc", "freq_asc", "char"};
    return plan;
}

// The frequency table is counted from this input's expressions and carries its stamp, so pass the
// same input to build_course.
inline build::BuildContext fixture_context(const CourseInput &input)
{
    build::BuildContext context;
    context.level = "N5";
    context.plan = fixture_plan();
    context.config_hash = "0123456789abcdef";
    context.freq = fixture_freq(input);
    return context;
}

} // namespace tanviro::curriculum::testing
