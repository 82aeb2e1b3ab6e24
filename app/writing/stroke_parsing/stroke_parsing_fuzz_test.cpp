// Seeded random mutations of real stroke files through both readers: the same
// checks the libFuzzer target makes, run with every test build.
#include "stroke_parsing_fuzz_check.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

TEST(StrokeParsingFuzzTest, MutatedFilesNeverBreakTheReaders)
{
    const std::string seeds[] = {
        R"({"strokes":["M 323 706 Q 380 723 440 740 Q 451 745 444 760 Z","M 10-5 7 A 5 m 1 2 s 3 4 5 6 z 7"],)"
        R"("medians":[[[332,701],[402,728]],[[1],[2,3,4]]]})",
        "M 0 0 C 1 2 3 4 5 6 S 7 8 9 10 Q 1 1 2 2 H 5 h 5 V 1 v 1 L 3 3 l 4 4 Z",
    };
    const char alphabet[] = "MmLlHhVvCcSsQqZzAé0123456789.-+ ,\t\n[]{}\":";
    // The fixed seed makes each run produce the same inputs, so a failure can be repeated.
    std::mt19937 random(20261212);
    for (int round = 0; round < 20000; ++round) {
        // Even rounds start from a whole JSON file, odd rounds from bare path data.
        std::string input = seeds[round % 2];
        const int edits = 1 + int(random() % 8);
        // Erasing can leave the input empty, and the modulo by its size below would then divide by
        // zero.
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const std::size_t at = random() % input.size();
            switch (random() % 3) {
            case 0:
                // erase() stops at the end of the string, so the count may reach past it.
                input.erase(at, 1 + random() % 4);
                break;
            case 1:
                // The - 1 leaves out the terminating null. é takes two bytes in UTF-8, so
                // inserting one of them alone gives malformed text.
                input.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            default:
                input[at] = char(random() % 256);
                break;
            }
        }
        const auto problem = tanviro::strokes::testing::check_readers(input);
        ASSERT_FALSE(problem) << *problem << " for " << input;
    }
}
