// Mutated valid texts through every JSON reader, from a fixed seed: no crash, lists all
// or nothing, every JSON failure with its position. The sanitizer build checks memory.
#include "json_fuzz_readers.h"

#include <gtest/gtest.h>

#include <random>

namespace tanviro::corpus::testing {
namespace {

// The rounds cycle through the eleven seeds, so each seed is mutated 545 or 546 times.
constexpr int kRounds = 6000;

// Applies one to four random edits to its own copy of a text. The edits work on bytes, not
// characters, so they can split a multi-byte character and produce invalid UTF-8.
class Mutator
{
public:
    explicit Mutator(std::uint64_t seed) : m_random(seed) {}

    std::string mutate(std::string text)
    {
        const std::size_t edits = 1 + pick(4);
        for (std::size_t i = 0; i < edits; ++i)
            edit(text);
        return text;
    }

private:
    // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap round to the largest
    // std::size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    void edit(std::string &text)
    {
        // Chosen to hit edge cases: 9223372036854775808 is one above the largest signed 64-bit
        // integer, 20.0 and 2e1 write a whole number as a float, and the byte FF never occurs in
        // valid UTF-8.
        static const std::string pieces[] = {"{",
                                             "}",
                                             "[",
                                             "]",
                                             ",",
                                             ":",
                                             "\"",
                                             "null",
                                             "true",
                                             "20.0",
                                             "2e1",
                                             "-1",
                                             "9223372036854775808",
                                             "\"ruby\"",
                                             "\"dung\"",
                                             "\"words\"",
                                             "\xEF\xBB\xBF",
                                             "\xFF",
                                             "\\u0000",
                                             " ",
                                             "\n",
                                             "\"a\":1,\"a\":2"};
        // May equal the size, so that insertions can also append. The delete and replace cases
        // clamp it to the last byte.
        const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
        switch (pick(5)) {
        case 0: // insert a JSON piece
            text.insert(at, pieces[pick(std::size(pieces))]);
            break;
        case 1: // delete a run
            if (!text.empty())
                text.erase(std::min(at, text.size() - 1), 1 + pick(4));
            break;
        case 2: // replace a byte
            if (!text.empty())
                text[std::min(at, text.size() - 1)] = static_cast<char>(pick(256));
            break;
        case 3: // duplicate a slice
            if (!text.empty()) {
                const std::size_t from = pick(text.size());
                // substr makes a copy first, so inserting into the same string is well defined,
                // and it shortens a slice that would run past the end.
                text.insert(at, text.substr(from, 1 + pick(16)));
            }
            break;
        default: // splice in another reader's text
            text.insert(at, json_reader_seeds()[pick(json_reader_seeds().size())]);
            break;
        }
    }

    // Its state carries over from round to round, so a given round comes out the same only after
    // all earlier rounds have run.
    std::mt19937_64 m_random;
};

TEST(JsonReadersFuzz, MutatedTextsNeverBreakTheRules)
{
    Mutator mutator(20261212);
    const auto &seeds = json_reader_seeds();
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = mutator.mutate(seeds[static_cast<std::size_t>(round) % seeds.size()]);
        const auto problem = check_json_readers(text);
        // Stops at the first failure and prints the mutated text, which can then be checked
        // without replaying the rounds.
        ASSERT_EQ(problem, std::nullopt) << "round " << round << ": " << text;
    }
}

} // namespace
} // namespace tanviro::corpus::testing
