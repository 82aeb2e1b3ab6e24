/*
 * Checks the two steps that turn configuration problems into something a user can act on:
 * validate::annotate_lines, which finds the line of a dotted key in the TOML text, and
 * Config::report_vi, which renders the problems as Vietnamese text. The first test drives one
 * table of keys through line_of twice, on the same text with LF and with CRLF endings. The second
 * compares whole reports, so a changed space or blank line fails it.
 */
#include "config/config.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

std::optional<std::uint32_t> line_of(std::string_view key, std::string_view text)
{
    ConfigProblem problem = ConfigProblem::error(key, "m");
    problem.line = 999; // replaced, found or not
    validate::annotate_lines(std::span<ConfigProblem>(&problem, 1), text);
    return problem.line;
}

TEST(ConfigReport, AnnotateFindsTheKeyLineElseTheTableHeader)
{
    const std::string text = "schema_version = 1\n"         //  1
                             "[ ui ]  # the window\n"       //  2
                             "# window_width = 900\n"       //  3
                             "window_width      = 1180.0\n" //  4
                             "[curriculum]\n"               //  5
                             "ownership = \"easiest\"\n"    //  6
                             "[curriculum.N5.vocab]\n"      //  7
                             "seed = \"none\"\n"            //  8
                             "order = [\n"                  //  9
                             "    \"expression\",\n"        // 10
                             "]\n"                          // 11
                             "[curriculum . N4]\n"          // 12
                             "lesson_count = 3\n"           // 13
                             "[[ui]]\n"                     // 14
                             "sentence_examples = 3\n";     // 15
    const struct
    {
        const char *key;
        // nullopt means that neither the key nor the header of its table was found. The text has
        // no seed_file, so that key gets 7, the line of [curriculum.N5.vocab]; order[0] gets 9,
        // where order begins. The fallback climbs one level: curriculum.N4 gets 5 from
        // [curriculum], but curriculum.N4.lesson_count does not reach it.
        std::optional<std::uint32_t> line;
    } cases[] = {
        {"schema_version", 1},
        {"ui.window_width", 4},
        {"ui.sentence_examples", 2}, // a double-bracket header is not the table ui
        {"curriculum.N5.vocab.order[0]", 9},
        {"curriculum.N5.vocab.seed_file", 7},
        {"curriculum.N4", 5},
        {"curriculum.N4.lesson_count", std::nullopt}, // header written with spaces around its dot
        {"curriculum.ownership", 6},
        {"fsrs.weights", std::nullopt},
        {"paths.config", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(line_of(c.key, text), c.line);
    }
    // A top-level key has no table, so it must not borrow the line of an unrelated header; nor may
    // N4 borrow that of N5.
    EXPECT_EQ(line_of("schema_version", "[ui]\n"), std::nullopt);
    EXPECT_EQ(line_of("curriculum.N4", "[curriculum.N5]\n"), std::nullopt);

    // Turning each LF into CR LF keeps the line count, so the same numbers must come out.
    std::string crlf;
    for (const char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(line_of(c.key, crlf), c.line);
    }
}

TEST(ConfigReport, RendersCountsErrorsThenWarningsAndTheRefusal)
{
    EXPECT_EQ(Config::report_vi({}), "tanviro.toml: không có vấn đề nào.\n");

    ConfigProblem sentences =
        ConfigProblem::error("ui.sentence_examples", "sentence_examples = 0. Phải trong 1..=50.");
    sentences.line = 12;
    ConfigProblem missing =
        ConfigProblem::warning("curriculum.N4",
                               "Không có khối [curriculum.N4] nên cấp này chưa tạo được khoá học.")
            .with_hint("Chạy --print-config để lấy khối mặc định rồi dán vào.");
    missing.line = 40;
    // The warning is passed first but printed after the error, so input order does not decide
    // between the two kinds.
    EXPECT_EQ(Config::report_vi(Problems{missing, sentences}),
              "tanviro.toml: 1 lỗi, 1 cảnh báo\n"
              "\n"
              "  LỖI      [dòng 12] ui.sentence_examples\n"
              "          sentence_examples = 0. Phải trong 1..=50.\n"
              "\n"
              "  CẢNH BÁO [dòng 40] curriculum.N4\n"
              "          Không có khối [curriculum.N4] nên cấp này chưa tạo được khoá học.\n"
              "          Gợi ý: Chạy --print-config để lấy khối mặc định rồi dán vào.\n"
              "\n"
              "Không khởi động. Sửa cấu hình rồi chạy lại.\n");

    // With no errors the closing refusal is left out, a problem without a line drops its bracketed
    // part, and the warnings keep their input order.
    const Problems warnings{ConfigProblem::warning("a.b", "first"), ConfigProblem::warning("c", "second")};
    EXPECT_EQ(Config::report_vi(warnings), "tanviro.toml: 0 lỗi, 2 cảnh báo\n"
                                           "\n"
                                           "  CẢNH BÁO a.b\n"
                                           "          first\n"
                                           "\n"
                                           "  CẢNH BÁO c\n"
                                           "          second\n"
                                           "\n");
}

} // namespace
} // namespace tanviro
