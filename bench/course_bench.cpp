// The course builder on generated content of 2000 and 20000 vocabulary items (kanji, grammar and
// example sentences in proportion): the sentence frequency count, a naive per-word count as its
// peer on the smaller size, and a whole build of an N5-shaped plan.
#include "curriculum/build.h"
#include "curriculum/freq.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tanviro;
using namespace tanviro::curriculum;

// The generated material for one size: the rows the course builder takes, and the sentences and
// words the frequency counts run over.
struct Content
{
    CourseInput input;
    std::vector<std::string> sentences;
    // A copy of each vocabulary row's expression, in row order and with repeats kept.
    std::vector<std::string> expressions;
};

// Characters drawn for words and sentences: kana and common kanji.
const std::vector<std::string> &alphabet()
{
    static const std::vector<std::string> chars = [] {
        std::vector<std::string> result;
        const char *text =
            "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
            "日本人大学生先年月火水木金土山川田中上下左右前後国語食飲見行来出入書読話";
        // Cuts the text every three bytes, which is the UTF-8 length of each kana and kanji
        // listed. A character of another length, such as an ASCII letter, would shift every cut
        // after it and could carry the pointer past the terminator.
        for (const char *p = text; *p != '\0';) {
            result.emplace_back(p, 3);
            p += 3;
        }
        return result;
    }();
    return chars;
}

// Generates each size once and keeps it, so the benchmarks of one size work on the same content.
// References into the map stay valid when another size is added.
const Content &content(std::size_t words)
{
    static std::map<std::size_t, Content> cache;
    const auto found = cache.find(words);
    if (found != cache.end()) {
        return found->second;
    }
    // The seed is the word count, so a size gives the same content on every run. All draws share
    // this one generator: adding or moving a draw changes everything generated after it.
    std::mt19937 random(static_cast<unsigned>(words));
    const auto &chars = alphabet();
    const auto pick = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += chars[random() % chars.size()];
        }
        return text;
    };
    Content c;
    for (std::size_t i = 0; i < words; ++i) {
        VocabRow row;
        row.id = static_cast<std::int64_t>(i + 1);
        // One to four characters. About a quarter of the words have a single character, some 500
        // of 2000 and far more than the alphabet holds, so expressions do repeat.
        row.expression = pick(1 + random() % 4);
        row.reading = pick(2 + random() % 3);
        row.level = "N5";
        row.pos = i % 3 == 0 ? "n" : "v1";
        row.common = i % 2 == 0;
        row.has_vi_gloss = i % 7 != 0;
        row.content = vocab_content({"nghĩa"}, {"meaning"}, std::nullopt);
        // Copied before the row is moved into the input, which may leave its strings empty.
        c.expressions.push_back(row.expression);
        c.input.vocab.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < words / 10; ++i) {
        KanjiRow row;
        row.character = chars[i % chars.size()] + std::to_string(i); // distinct glyph texts
        row.level = "N5";
        row.freq = static_cast<std::int64_t>(random() % 3000);
        row.strokes = static_cast<std::int64_t>(1 + random() % 20);
        row.grade = 1 + static_cast<std::int64_t>(random() % 9);
        row.has_on = row.has_kun = row.has_vi_meaning = true;
        row.content = kanji_content({"nghĩa"}, {"meaning"}, {"hv"}, {"オン"}, {"くん"});
        c.input.kanji.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < words / 20; ++i) {
        GrammarRow row;
        row.id = static_cast<std::int64_t>(i + 1);
        row.level = "N5";
        row.pattern = "〜" + pick(2) + std::to_string(i);
        row.romaji = "r" + std::to_string(i);
        row.source = i % 4 == 0 ? "hand_authored_n5" : "minna_n5";
        // Lessons run from 1 to 30 while the plan below seeds from 1 to 25, so some rows fall
        // outside its range.
        row.lesson = static_cast<std::int64_t>(1 + random() % 30);
        for (int e = 0; e < 3; ++e) {
            row.example_ja.push_back(pick(12));
        }
        // Comes after the examples are added, because it takes their number.
        row.content = grammar_content("m", "giải thích", row.example_ja.size());
        c.input.grammar.push_back(std::move(row));
    }
    // Two sentences per word, each of 10 to 29 characters: 4000 sentences for 2000 words.
    for (std::size_t i = 0; i < words * 2; ++i) {
        c.sentences.push_back(pick(10 + random() % 20));
    }
    return cache.emplace(words, std::move(c)).first->second;
}

// Hands the sentences to the counter one at a time as views into the content, so no sentence is
// copied on the way in. The stamp passed along comes from the same input as the words.
FreqTable count(const Content &c)
{
    const freq::SentenceWalk walk = [&c](const std::function<void(std::string_view)> &visit) {
        for (const std::string &sentence : c.sentences) {
            visit(sentence);
        }
        return std::optional<std::string>();
    };
    return freq::count_sentences(c.expressions, walk, c.input.corpus_stamp()).value();
}

void SentenceFreq(benchmark::State &state)
{
    const Content &c = content(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(count(c));
    }
}
BENCHMARK(SentenceFreq)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One search of every sentence per distinct word: what the one-pass matcher replaces.
void SentenceFreqNaive(benchmark::State &state)
{
    const Content &c = content(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::map<std::string, std::uint32_t> counts;
        for (const std::string &word : c.expressions) {
            std::uint32_t &n = counts[word];
            // A repeated word is searched again, so its count starts over; otherwise a word listed
            // twice with 3 hits would show 6.
            n = 0;
            for (const std::string &sentence : c.sentences) {
                // Moving on by one byte also finds overlapping hits: ああ in あああ is found at bytes 0
                // and 3 and counts 2. An offset inside a character cannot match, since no UTF-8
                // character begins with a continuation byte.
                for (std::size_t at = sentence.find(word); at != std::string::npos;
                     at = sentence.find(word, at + 1)) {
                    ++n;
                }
            }
        }
        benchmark::DoNotOptimize(counts);
    }
}
// Runs at the small size only, as the searches grow with words times sentences: 2000 × 4000 is 8
// million, while 20000 × 40000 would be 800 million.
BENCHMARK(SentenceFreqNaive)->Arg(2000)->Unit(benchmark::kMillisecond);

void BuildN5Course(benchmark::State &state)
{
    const Content &c = content(static_cast<std::size_t>(state.range(0)));
    build::BuildContext context;
    context.level = "N5";
    context.plan.lesson_count = 25;
    context.plan.review_every = 5;
    context.plan.final_review = true;
    context.plan.grammar.seed = "corpus_lesson";
    context.plan.grammar.seed_range = SeedRange{1, 25};
    context.plan.vocab.order = {"seed_grammar_lesson", "common_desc", "sent_freq_desc_stratified",
                                "expr_len_asc", "expression"};
    // Counted once before the loop, so the time shown is that of the build alone; SentenceFreq
    // measures the count.
    context.freq = count(c);
    for (auto _ : state) {
        auto built = build::build_course(c.input, context);
        // The input and the context stay the same between iterations, so every build starts from
        // equal data.
        if (!built) {
            state.SkipWithError(built.error().message().c_str());
            break;
        }
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BuildN5Course)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
