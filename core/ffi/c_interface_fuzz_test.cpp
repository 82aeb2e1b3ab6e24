// Arbitrary arguments for every exported function, from a fixed seed: no
// crash, every answer one well-formed envelope, every text released (the
// sanitizer build checks for leaks).
#include "c_interface_fuzz_call.h"
#include "temp_folder_test_support.h"

#include "tanviro/tanviro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace tanviro::testing {
namespace {

constexpr int kCalls = 4000;

// What a text argument is meant to hold, so that most calls get far enough
// into the library to reach the vault and the parsers.
enum class Kind { Type, Key, Term, Level, Text, StateJson, PosJson, Path, BatchJson };

// The text arguments of each function in declaration order.
const std::vector<Kind> &kinds_of(std::uint8_t function)
{
    // Rows are indexed by the function number of FuzzCall, so raising kFuzzFunctions needs a new
    // row here, or the lookup runs past the table. An empty row means the function takes no text.
    static const std::vector<Kind> table[] = {
        {Kind::Path},
        {Kind::Type, Kind::Key, Kind::Term, Kind::Level},
        {Kind::Level, Kind::Type},
        {Kind::Type, Kind::Key, Kind::Term, Kind::Text, Kind::Text, Kind::Text, Kind::Level},
        {Kind::Type, Kind::Key, Kind::StateJson},
        {Kind::Type, Kind::Key},
        {Kind::Type, Kind::Key},
        {},
        {Kind::Term, Kind::Term, Kind::PosJson},
        {},
        {Kind::BatchJson},
    };
    return table[function % kFuzzFunctions];
}

// Builds calls that are mostly plausible and sometimes broken. Every choice draws from one seeded
// engine, so adding, removing or reordering a draw changes all the calls after it.
class ArgumentGenerator
{
public:
    explicit ArgumentGenerator(std::uint64_t seed) : m_random(seed) {}

    FuzzCall call()
    {
        // Function 0 comes up about 80 times in 4000 calls; numbers 1 to 10 share the rest evenly.
        FuzzCall call;
        // init_db rarely, so the vault stays in use long enough to grow.
        call.function = pick(50) == 0 ? 0 : static_cast<std::uint8_t>(1 + pick(kFuzzFunctions - 1));
        const auto &kinds = kinds_of(call.function);
        // Texts beyond the function's own list stay absent.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            call.texts[i] = argument(kinds[i]);
        // Two draws in three give a rating from 1 to 4, the others any byte from 0 to 255.
        call.rating =
            pick(3) == 0 ? static_cast<std::uint8_t>(pick(256)) : static_cast<std::uint8_t>(1 + pick(4));
        // Three draws in four give 0, 1 or 2, which covers both values of a flag and very small
        // limits. The rest use the low 32 bits of a random number.
        call.count =
            pick(4) == 0 ? static_cast<std::uint32_t>(m_random()) : static_cast<std::uint32_t>(pick(3));
        for (float &f : call.floats)
            f = any_float();
        call.time = any_time();
        return call;
    }

private:
    // Gives 0 to n - 1. `n` must be at least 1, because 0 - 1 wraps to the largest size; callers
    // with a possibly empty text add 1 or test first.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    // Of ten equal draws, one gives NULL, one random bytes, one a damaged token, one a token of a
    // random kind, and six a token that fits.
    std::optional<std::string> argument(Kind kind)
    {
        switch (pick(10)) {
        case 0:
            return std::nullopt;
        case 1:
            return random_bytes(pick(40));
        case 2:
            return mutated(token(kind));
        case 3:
            // The 9 is the number of values in Kind; a kind added at the end is not drawn here
            // until it is raised.
            return token(static_cast<Kind>(pick(9)));
        default:
            return token(kind);
        }
    }

    // Each entry is equally likely, so repeating one gives it more weight: "vocab" fills two of
    // eight places and comes up a quarter of the time.
    std::string from(std::initializer_list<const char *> tokens)
    {
        return *(tokens.begin() + static_cast<std::ptrdiff_t>(pick(tokens.size())));
    }

    std::string token(Kind kind)
    {
        std::string text;
        switch (kind) {
        case Kind::Type:
            text = from({"vocab", "kanji", "grammar", "vocab", "kanji", "grammar", "Vocab", ""});
            break;
        case Kind::Key:
            text = from({"1", "2", "3", "4", "5", "食", "〜ている", "  ", "", "key \"with\" quotes\\"});
            break;
        case Kind::Term:
            // The last token holds a quote, a backslash and control characters, which must be
            // escaped if they appear in a JSON answer.
            text = from({"食べる", "たべる", "書く", "かく", "来る", "くる", "する", "勉強", "ある", "行く",
                         "いく", "持って来る", "いらっしゃる", "問う", " ", "", "\"\\\n\t\x01\x7f"});
            break;
        case Kind::Level:
            text = from({"N5", "N4", "N3", "N2", "N1", "", "  "});
            break;
        case Kind::Text:
            text = from({"", "  ", "ăn", "thực", "たべる", "\xE2\x80\x94", "line\nbreak"});
            break;
        case Kind::StateJson:
            // Both forms of a state appear, object and array, with ordinary values beside integers
            // at the ends of the 64-bit range, huge and tiny fractions, and a nested unknown key.
            text = from({
                R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1700000000,"updated_unix":1700000000})",
                R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1700000000,"last_review_unix":1699000000,"updated_unix":1900000000})",
                R"({"stability":1e308,"difficulty":-1e308,"fsrs_state":-9223372036854775808,"reps":9223372036854775807,"lapses":-1,"due_unix":-1e300,"last_review_unix":1e300,"updated_unix":4e18})",
                "[3,5.5,1,2,0,1700000000,null,1700000000]",
                "[0,0,0,0,0,0,0,0]",
                "[1e-320,5.5,2,2,0,253402300799,253402300800,99999999999999]",
                R"({"x":[[{}]],"stability":1,"difficulty":1,"fsrs_state":7,"reps":0,"lapses":0,"due_unix":0,"updated_unix":2e9})",
            });
            break;
        case Kind::PosJson:
            text = from({R"(["v1","vt"])", R"(["v5k"])", R"(["vs","n"])", R"(["vk"])", "[]", R"(["v5k-s"])",
                         R"(["v5r"])", R"(["v5u-s"])", R"(["v5aru"])", R"(["n"])", R"(["v1-s"])",
                         R"(["vs-i"])"});
            break;
        case Kind::Path:
            // run_fuzz_call puts each of these behind the sandbox folder and "v-", so ":memory:"
            // and "file:x?mode=ro" become parts of a file path and "sub/dir/c.sqlite" loses its
            // slashes.
            text = from({"a.sqlite", "b.sqlite", "sub/dir/c.sqlite", "file:x?mode=ro", ":memory:", ""});
            break;
        case Kind::BatchJson:
            // Adjacent literals without a comma form one token, so there are five. The second runs
            // all four operations, with the apply and the state on the card just upserted. The
            // last gives "item_key" twice, which parse_batch_json refuses as a whole.
            text = from({
                "[]",
                R"([{"op":"upsert","item_type":"vocab","item_key":"1","term_display":"食べる","level":"N5"},)"
                R"({"op":"apply","item_type":"vocab","item_key":"1","state":[3,5.5,1,2,0,1700000000,null,1700000001]},)"
                R"({"op":"state","item_type":"vocab","item_key":"1"},{"op":"delete","item_type":"kanji","item_key":"食"}])",
                R"([{"op":"apply","item_type":"kanji","item_key":"2","state":{"stability":1e308,"difficulty":-1,)"
                R"("fsrs_state":9,"reps":1,"lapses":0,"due_unix":1e300,"updated_unix":4e18}},{"op":"state"}])",
                R"([{"op":"upsert","item_type":"Vocab","item_key":"","level":null,"x":[{"y":1}]}])",
                R"([{"op":"delete","item_type":"grammar","item_key":"3","item_key":"4"}])",
            });
            break;
        }
        // One token in forty gets 4000 to 4199 bytes in front, whatever its kind. This tests long
        // arguments, and it also spoils any JSON.
        if (pick(40) == 0)
            text = std::string(4000 + pick(200), 'x') + text;
        return text;
    }

    // A token cut, extended or with one byte changed: often invalid UTF-8 or JSON.
    std::string mutated(std::string text)
    {
        switch (pick(3)) {
        case 0:
            // Keeps from none to all of the bytes. Cutting the three bytes of "食" to two leaves
            // invalid UTF-8.
            text.resize(pick(text.size() + 1));
            break;
        case 1:
            // Bytes run from 1 to 255, since a NUL would end the C text early. The position may
            // equal the size, which appends.
            text.insert(pick(text.size() + 1), 1, static_cast<char>(1 + pick(255)));
            break;
        default:
            // An empty text has no byte to change, and pick(0) is not allowed.
            if (!text.empty())
                text[pick(text.size())] = static_cast<char>(1 + pick(255));
            break;
        }
        return text;
    }

    std::string random_bytes(std::size_t length)
    {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>(1 + pick(255));
        return text;
    }

    float any_float()
    {
        // Values that ordinary ranges miss: not a number, both infinities, both zeros, a subnormal
        // and one close to the largest float.
        const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  0.0f,
                                  -0.0f,
                                  1e-45f,
                                  3.4e38f,
                                  -5.0f};
        if (pick(3) == 0)
            return specials[pick(std::size(specials))];
        return std::uniform_real_distribution<float>(-10.0f, 400.0f)(m_random);
    }

    double any_time()
    {
        const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   1e300,
                                   -1e300,
                                   253402300799.0,
                                   -62167219200.0,
                                   -1.9,
                                   0.0};
        if (pick(4) == 0)
            return specials[pick(std::size(specials))];
        // Spreads ordinary times about three years to either side of the centre.
        return 1700000000.0 + std::uniform_real_distribution<double>(-1e8, 1e8)(m_random);
    }

    std::mt19937_64 m_random;
};

TEST(CInterfaceFuzz, ArbitraryArgumentsAlwaysAnswerOneWellFormedEnvelope)
{
    TempFolder sandbox;
    // Opens a database before the generated calls, which rarely do so themselves. The assertion
    // passes when run_fuzz_call reports no problem.
    ASSERT_FALSE(
        run_fuzz_call(FuzzCall{.function = 0, .texts = {std::string("start")}}, sandbox.path().string()));

    // The fixed seed makes a failing call index repeatable with the same standard library, whose
    // distributions decide how the draws map to values.
    ArgumentGenerator generator(20240611);
    for (int i = 0; i < kCalls; ++i) {
        const FuzzCall call = generator.call();
        const auto problem = run_fuzz_call(call, sandbox.path().string());
        // Stops at the first problem, as later calls work on the state that earlier ones left.
        ASSERT_FALSE(problem) << "call " << i << " (function " << int(call.function) << "): " << *problem;
    }
}

TEST(CInterfaceFuzz, DecodedFuzzerBytesAlwaysAnswerOneWellFormedEnvelope)
{
    TempFolder sandbox;
    ASSERT_FALSE(
        run_fuzz_call(FuzzCall{.function = 0, .texts = {std::string("start")}}, sandbox.path().string()));

    std::mt19937_64 random(7);
    for (int i = 0; i < 500; ++i) {
        // Lengths from 0 to 120 fall on both sides of the 27 bytes that come before the texts:
        // three single bytes, four for the count, twelve for the floats and eight for the time. A
        // shorter input leaves the remaining fields zero and the texts that are not masked out
        // empty.
        std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(0, 120)(random));
        for (auto &b : bytes)
            b = static_cast<std::uint8_t>(random());
        const auto problem = run_fuzz_call(decode_fuzz_call(bytes), sandbox.path().string());
        ASSERT_FALSE(problem) << "input " << i << ": " << *problem;
    }
}

TEST(EnvelopeCheck, RefusesWhatIsNotOneEnvelope)
{
    EXPECT_FALSE(envelope_problem(R"({"success":true,"data":[1,{"a":null}],"error":null})"));
    EXPECT_FALSE(envelope_problem(R"({"success":false,"data":null,"error":"x \"y\""})"));
    // Inside a raw literal \xff is four characters, an escape that JSON does not know. The last
    // text has the right beginning and end, so only the parser can refuse it for the missing
    // value.
    for (const char *bad :
         {R"({"success":true,"data":1})", R"({"success":false,"data":null,"error":null})",
          R"({"success":true,"data":"\xff","error":null})", R"({"success":true,"data":1,"error":null} )",
          R"({"success":true,"data":,"error":null})"})
        EXPECT_TRUE(envelope_problem(bad)) << bad;
}

} // namespace
} // namespace tanviro::testing
