// The built-in text mutated at random from a fixed seed: every result is a configuration or one
// reading error inside the text, and nothing crashes (the sanitizer build checks memory).
#include "config/config.h"
#include "config/config_fuzz_check.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tanviro {
namespace {

// Damages a text in a few random steps. Choices are drawn from random_ through pick, so a seed
// repeats the same series of texts in the same build, and adding or removing a single draw changes
// the texts that follow.
class Mutator
{
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    std::string mutate(std::string text)
    {
        // One to three steps. The loop ends early once a cut has left nothing to work on.
        const int steps = 1 + static_cast<int>(pick(3));
        for (int i = 0; i < steps && !text.empty(); ++i) {
            // May equal the size, which is a valid place to insert, cut or resize but holds no
            // byte to flip; hence the test in the first case.
            const std::size_t at = pick(text.size() + 1);
            switch (pick(9)) {
            case 0: // flip a byte
                if (at < text.size()) {
                    text[at] = static_cast<char>(text[at] ^ (1 << pick(8)));
                }
                break;
            case 1: // cut the rest
                text.resize(at);
                break;
            case 2: // cut a piece
                // erase stops at the end of the text, so the length needs no check.
                text.erase(at, pick(40));
                break;
            case 3:
                swap_lines(text);
                break;
            case 4: // runs of brackets and braces
                text.insert(at, std::string(1 + pick(300), pick(2) == 0 ? '[' : '{'));
                break;
            case 5: // a deep key
                text.insert(at, deep_key());
                break;
            case 6: // bytes that are not UTF-8
                text.insert(at, std::string(1, static_cast<char>(0x80 + pick(0x80))));
                break;
            case 7: // a piece of TOML from elsewhere in the text
                // substr makes a copy first, so inserting a piece of the text into itself is well
                // defined.
                text.insert(at, text.substr(pick(text.size()), pick(60)));
                break;
            default: // a token that often changes a value's kind
                text.insert(at, tokens[pick(std::size(tokens))]);
            }
        }
        return text;
    }

private:
    // Short pieces that open or close a construct or turn a value into another kind.
    // 9223372036854775808 is one more than a signed 64-bit integer can hold.
    static constexpr const char *tokens[] = {"\"",
                                             "'",
                                             "=",
                                             "\n",
                                             "[[",
                                             "]]",
                                             "{}",
                                             "[]",
                                             "nan",
                                             "1979-05-27",
                                             ".",
                                             ",",
                                             "#",
                                             "\"\"\"",
                                             "\\",
                                             "9223372036854775808",
                                             "-0",
                                             "\r\n",
                                             "\xEF\xBB\xBF",
                                             "curriculum.N5.",
                                             "x = 1\n"};

    // Gives 0 to bound - 1. A bound of 0 gives 0, because the remainder by zero is undefined.
    std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

    std::string deep_key()
    {
        std::string key = "\nk";
        // About half of the keys have 60 to 69 parts, the others 1 to 2000. The k already in the
        // string is the first part, so the loop below starts at 1.
        const std::size_t parts = pick(2) == 0 ? 60 + pick(10) : 1 + pick(2000);
        for (std::size_t i = 1; i < parts; ++i) {
            key += pick(5) == 0 ? ".\"q\"" : ".k";
        }
        // Ends the key either as an assignment or with a closing bracket that has no opening one
        // on its line.
        return key + (pick(2) == 0 ? " = 1\n" : "]\n");
    }

    void swap_lines(std::string &text)
    {
        std::vector<std::string> lines;
        // The <= keeps the empty piece after a final line feed: "a\nb\n" splits into a, b and an
        // empty line, and joining them gives the same text back. It also ensures at least one line
        // to pick from.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        // Both draws may name the same line, which leaves the text as it was.
        std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
        text.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += (i > 0 ? "\n" : "") + lines[i];
        }
    }

    std::mt19937_64 random_;
};

TEST(ConfigRobustness, MutatedBuiltInTextsReadOrFailCleanly)
{
    const std::string built_in(Config::built_in_text());
    Mutator mutator(20261212);
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        // Starts again from the intact text each time, so damage does not pile up over the rounds.
        const std::string text = mutator.mutate(built_in);
        const std::string failure = testing::check_any_text(text);
        // Prints the whole input, since a failing text can then be replayed without repeating the
        // rounds before it.
        ASSERT_EQ(failure, "") << "input #" << i << ":\n" << text;
        read += std::holds_alternative<Config>(Config::read(text)) ? 1 : 0;
    }
    // The mutations are meant to reach the readers, not only the TOML syntax.
    EXPECT_GT(read, 100);
}

TEST(ConfigRobustness, PathologicalTexts)
{
    // A reader that recursed once per bracket without a limit could exhaust the stack on the long
    // runs. The zero bytes need the count constructor, as a plain literal would end at the first
    // of them.
    const std::string cases[] = {std::string(100000, '['),
                                 std::string(100000, '{'),
                                 "a = " + std::string(100000, '['),
                                 "a = " + std::string(5000, '{') + "}",
                                 "[[[",
                                 std::string(3, '\0'),
                                 "a = \"\\u0000\"",
                                 "\xEF\xBB\xBF\xEF\xBB\xBF",
                                 "\xff\xfe",
                                 "x = \"\xc3\"",
                                 "\n\n\n\r"};
    for (const auto &text : cases) {
        // Shows 40 characters at most, because some of these texts are 100000 long.
        EXPECT_EQ(testing::check_any_text(text), "") << text.substr(0, 40);
    }
}

} // namespace
} // namespace tanviro
