/*
 * Compares the text that ReadError::render() and ConfigError::display() produce, character by
 * character. Most errors come from real reads through read_fail, so the positions are those the
 * reader found; the error without a range is built by hand. The cases centre on how the quoted
 * line, the column number and the carets line up.
 */
#include "config/config_test_support.h"

namespace tanviro {
namespace {

using testing::read_fail;

TEST(ReadErrorRendering, ShowsThePositionTheLineAndCaretsUnderTheRange)
{
    const std::string ui_keys =
        "one of `window_width`, `window_height`, `min_window_width`, `min_window_height`, "
        "`start_screen`, `auto_play_audio`, `sentence_examples`, `annotate_japanese`, "
        "`annotate_furigana`, `annotate_level_tag`, `theme_mode`";
    std::string at_line_12 = "schema_version = 1\n[ui]\n";
    for (int i = 0; i < 9; ++i) {
        at_line_12 += "# note\n";
    }
    at_line_12 += "colour = \"blue\"\n";

    // In the Vietnamese case, `"rộng"` is six characters but eight bytes, hence eight carets,
    // while the column stays 43 because `ố` before it counts once. The byte-order mark counts as
    // one character, which moves `colour` to column 2. An empty range still gets one caret, and a
    // line ending in CR LF is quoted without its CR.
    const struct
    {
        std::string text;
        std::string rendered;
    } cases[] = {
        {at_line_12, "TOML parse error at line 12, column 1\n"
                     "   |\n"
                     "12 | colour = \"blue\"\n"
                     "   | ^^^^^^\n"
                     "unknown field `colour`, expected " +
                         ui_keys + "\n"},
        // Reading stopped at the end of the text: an empty range there.
        {"x = [\n1,", "TOML parse error at line 2, column 3\n"
                      "  |\n"
                      "2 | 1,\n"
                      "  |   ^\n"
                      "invalid array\nencountered end-of-file\n"},
        {"x = [\n1,\n", "TOML parse error at line 3, column 1\n"
                        "  |\n"
                        "3 | \n"
                        "  | ^\n"
                        "invalid array\nencountered end-of-file\n"},
        // Columns count characters, carets count bytes.
        {"ui = { theme_mode = \"tối\", window_width = \"rộng\" }",
         "TOML parse error at line 1, column 43\n"
         "  |\n"
         "1 | ui = { theme_mode = \"tối\", window_width = \"rộng\" }\n"
         "  |                                           ^^^^^^^^\n"
         "invalid type: string \"rộng\", expected f64\n"},
        // The byte-order mark belongs to the text as read, and to its first line.
        {"\xEF\xBB\xBF"
         "colour = 1",
         "TOML parse error at line 1, column 2\n"
         "  |\n"
         "1 | \xEF\xBB\xBF"
         "colour = 1\n"
         "  |  ^^^^^^\n"
         "unknown field `colour`, expected one of `schema_version`, `paths`, `ui`, `fsrs`, `review`, "
         "`passive`, "
         "`curriculum`\n"},
        {"[ui]\r\nwindow_width = \"a\"\r\n", "TOML parse error at line 2, column 16\n"
                                             "  |\n"
                                             "2 | window_width = \"a\"\n"
                                             "  |                ^^^\n"
                                             "invalid type: string \"a\", expected f64\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_fail(c.text).render(), c.rendered);
    }
}

TEST(ReadErrorRendering, WithoutARangeShowsTheKeyPath)
{
    // Without a range there is no line to quote, so the text can be empty and the key path takes
    // the place of the position. With an empty path the "in" line is left out too.
    const ReadError error{
        "invalid length 3, expected 2 elements in sequence", std::nullopt, {"curriculum", "N5"}, ""};
    EXPECT_EQ(error.render(), "invalid length 3, expected 2 elements in sequence\nin `curriculum.N5`\n");
    EXPECT_EQ((ReadError{"m", std::nullopt, {}, ""}).render(), "m\n");
    EXPECT_FALSE(error.line().has_value());
}

TEST(ReadErrorRendering, ConfigErrorShowsTheWholeRendering)
{
    const ConfigError parse{ConfigError::Parse, {}, read_fail("x = 1")};
    // The rendering follows the prefix unchanged, with its final line break. A Read error shows
    // its own message instead and ends without one.
    EXPECT_EQ(parse.display(), "lỗi cú pháp TOML: " + parse.parse_error.render());
    EXPECT_EQ((ConfigError{ConfigError::Read, "Permission denied", {}}).display(),
              "lỗi đọc tệp: Permission denied");
}

} // namespace
} // namespace tanviro
