// Sort-key rows of the grammar and kanji pools.
#include "curriculum/build.h"
#include "curriculum/utf8_chars.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tanviro::curriculum::build {
namespace {

// Turns grammar and kanji pools into rows of sort cells, one row per pool position and one cell
// per key of the plan's chain, in chain order. Values that depend on the whole pool, such as
// clusters, word support and difficulty steps, are worked out before the row loop and only when
// the chain names them. Both functions then check the chain and return an error instead of rows if
// it is rejected. Smaller cells are meant to come first, so a missing number is replaced by this
// largest value and lands last.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

} // namespace

// Pool entries are indexes into input.grammar, while rows and clusters are indexed by position in
// the pool. The two must not be mixed.
Outcome<std::vector<keys::SortKeyRow>> grammar_keys(std::span<const std::uint64_t> pool,
                                                    const CourseInput &input, const LevelCurriculum &plan)
{
    const std::vector<std::string> &chain = plan.grammar.order;
    std::vector<std::int64_t> clusters(pool.size(), 0);
    if (keys::contains_key(chain, "form_cluster")) {
        std::vector<keys::PatternRomaji> texts;
        for (const std::uint64_t at : pool) {
            texts.push_back({input.grammar[at].pattern, input.grammar[at].romaji});
        }
        clusters = keys::form_clusters(texts);
    }
    if (auto fault = keys::check_chain(ItemType::grammar, chain)) {
        return *fault;
    }
    std::vector<keys::SortKeyRow> rows(pool.size());
    for (std::size_t p = 0; p < pool.size(); ++p) {
        const GrammarRow &row = input.grammar[pool[p]];
        for (const std::string &key : chain) {
            if (key == "seed_corpus_lesson") {
                // A textbook lesson outside the seed range or outside the course has no mapped
                // lesson and sorts behind those that have one.
                rows[p].push_back(keys::Cell::Int(map_lesson(row.lesson, plan.grammar.seed_range,
                                                             plan.grammar.seed_offset, plan.lesson_count)
                                                      .value_or(kLargest)));
            } else if (key == "form_cluster") {
                rows[p].push_back(keys::Cell::Int(clusters[p]));
            } else if (key == "source_rank") {
                rows[p].push_back(keys::Cell::Int(source_rank(row.source)));
            } else if (key == "romaji") {
                rows[p].push_back(keys::Cell::Text(row.romaji));
            } else if (key == "pattern") {
                rows[p].push_back(keys::Cell::Text(row.pattern));
            } else {
                // Reached by a key that no branch above handles. Failing here keeps a row from
                // ending up one cell short of the chain.
                return BuildError{BuildError::Kind::InvalidSortKey, key, ItemType::grammar};
            }
        }
    }
    return rows;
}

Outcome<std::vector<keys::SortKeyRow>> kanji_keys(std::span<const std::uint64_t> pool,
                                                  std::span<const std::uint64_t> vocab_pool,
                                                  const CourseInput &input, const LevelCurriculum &plan)
{
    const std::vector<std::string> &chain = plan.kanji.order;
    // Counts the pool words that contain a character. The keys are views, so the text behind them
    // must outlive the map.
    std::map<std::string_view, std::int64_t> support;
    if (keys::contains_key(chain, "vocab_support_desc")) {
        for (const std::uint64_t at : vocab_pool) {
            std::vector<std::string_view> chars = split_chars(input.vocab[at].expression);
            // unique drops only neighbouring repeats, hence the sort. A word then counts once per
            // character: 日曜日 adds 1 to 日, not 2.
            std::sort(chars.begin(), chars.end());
            chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
            for (const std::string_view ch : chars) {
                ++support[ch];
            }
        }
    }
    std::vector<std::uint64_t> steps(pool.size(), 0);
    if (keys::contains_key(chain, "difficulty_step")) {
        // order holds pool positions, not indexes into input.kanji, so that the steps can be read
        // back by p below.
        Positions order(pool.size());
        std::iota(order.begin(), order.end(), std::uint64_t{0});
        std::sort(order.begin(), order.end(), [&](std::uint64_t a, std::uint64_t b) {
            const KanjiRow &x = input.kanji[pool[a]];
            const KanjiRow &y = input.kanji[pool[b]];
            // Lower freq comes first and a kanji without one goes last. Strokes, then the
            // character, then the pool position break ties, so two different positions never
            // compare equal and the order is the same on each run.
            const auto fx = x.freq.value_or(kLargest);
            const auto fy = y.freq.value_or(kLargest);
            if (fx != fy) {
                return fx < fy;
            }
            const auto sx = x.strokes.value_or(kLargest);
            const auto sy = y.strokes.value_or(kLargest);
            if (sx != sy) {
                return sx < sy;
            }
            if (x.character != y.character) {
                return x.character < y.character;
            }
            return a < b;
        });
        // Without a setting in the plan the pool is divided using 3 steps.
        steps = keys::difficulty_steps(order, plan.kanji.difficulty_steps.value_or(3), pool.size());
    }
    if (auto fault = keys::check_chain(ItemType::kanji, chain)) {
        return *fault;
    }
    std::vector<keys::SortKeyRow> rows(pool.size());
    for (std::size_t p = 0; p < pool.size(); ++p) {
        const KanjiRow &row = input.kanji[pool[p]];
        for (const std::string &key : chain) {
            if (key == "char") {
                rows[p].push_back(keys::Cell::Text(row.character));
            } else if (key == "freq_asc") {
                rows[p].push_back(keys::Cell::Int(row.freq.value_or(kLargest)));
            } else if (key == "grade_asc") {
                rows[p].push_back(keys::Cell::Int(row.grade.value_or(kLargest)));
            } else if (key == "strokes_asc") {
                rows[p].push_back(keys::Cell::Int(row.strokes.value_or(kLargest)));
            } else if (key == "reading_type") {
                // Kun only gives 0, on only 1, both 2 and neither 3.
                rows[p].push_back(
                    keys::Cell::Int(row.has_on ? (row.has_kun ? 2 : 1) : (row.has_kun ? 0 : 3)));
            } else if (key == "vocab_support_desc") {
                const auto chars = split_chars(row.character);
                // Support is looked up by the first character of the row. An empty character takes
                // the same path as one that no word uses.
                const auto found = chars.empty() ? support.end() : support.find(chars.front());
                // The count is negated so that an ascending sort puts the best supported kanji
                // first: 5 words give -5, which precedes -2, and an unsupported kanji gets 0 and
                // comes last.
                rows[p].push_back(keys::Cell::Int(found == support.end() ? 0 : -found->second));
            } else if (key == "difficulty_step") {
                rows[p].push_back(keys::Cell::Int(static_cast<std::int64_t>(steps[p])));
            } else {
                return BuildError{BuildError::Kind::InvalidSortKey, key, ItemType::kanji};
            }
        }
    }
    return rows;
}

} // namespace tanviro::curriculum::build
