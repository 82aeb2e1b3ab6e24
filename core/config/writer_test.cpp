/*
 * Pins the exact text that to_toml writes and the value of level_config_hash. The writer tests
 * compare with a stored file, look for fragments of the layout, and read written text back to
 * compare the records. The stamp tests rebuild the hashed text by hand and then change one setting
 * at a time to see which ones move the stamp. A change to key order, number format or defaults can
 * therefore fail several tests at once, and the expected texts have to be updated with it.
 */
#include "config/config_test_support.h"

#include <fstream>
#include <sstream>

namespace tanviro {
namespace {

using testing::read_ok;

// Reads in binary mode so that line endings are compared byte for byte. A file that cannot be
// opened gives an empty string, so a missing golden shows up as a mismatch and not as a read
// error.
std::string golden(const char *name)
{
    std::ifstream file(std::string(TANVIRO_CONFIG_TESTDATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ConfigWriter, BuiltInWrittenOutMatchesTheGolden)
{
    EXPECT_EQ(Config::built_in().to_toml(), golden("built_in_written.toml"));
}

// Checks a record with its optional keys unset first, then one with unusual numbers and lists.
TEST(ConfigWriter, LayoutOfOptionalKeysAndArrays)
{
    // Only the version is given, so the rest of the text comes from defaults. The expected ending
    // also proves absences: no weights key follows maximum_interval_days, and no level table
    // follows [curriculum].
    const std::string minimal = read_ok("schema_version = 1").to_toml();
    EXPECT_TRUE(minimal.starts_with("schema_version = 1\n\n[paths]\ncorpus_root = \"..\"\n"));
    EXPECT_TRUE(
        minimal.ends_with("\n[fsrs]\nrequest_retention = 0.9\nmaximum_interval_days = 36500.0\n\n[review]\n"
                          "daily_new_limit = 20\ndaily_review_limit = 120\nallow_early_review = true\n"
                          "early_review_cap = 20\ninterleave = true\ninterleave_run = 5\n\n[passive]\n"
                          "enabled = true\ninterval_minutes = 15\ndaily_card_limit = 20\n"
                          "card_position = \"topRight\"\nauto_play_sound = true\n"
                          "skip_when_app_focused = true\nfocus_start_hour = 8\nfocus_end_hour = 22\n"
                          "new_word_source = \"lesson\"\nauto_advance_seconds = 3\ncluster_size = 5\n"
                          "quiz_enabled = true\nquiz_options = 4\nquiz_distractor_scope = \"lesson\"\n"
                          "written_form_drill = true\nshow_kanji_in_vocab = true\n"
                          "save_kanji_with_vocab = false\ncombine_grammar_scope = \"learned\"\n"
                          "phase1_hours = 6\nphase2_hours = 6\n\n[curriculum]\nownership = \"easiest\"\n"
                          "review_scope = \"any_membership\"\nbudget_tolerance = 0.25\n"
                          "on_corpus_change = \"append_only\"\n"))
        << minimal;

    // Built in code instead of being read, and only written, never read back, so NaN can be
    // covered here: the test looks for its text and does not have to compare it with itself.
    Config c;
    c.fsrs.weights = std::vector<double>{1.0, -0.5, 1e-7, 1e300};
    c.ui.window_width = std::numeric_limits<double>::infinity();
    c.ui.window_height = -std::numeric_limits<double>::infinity();
    c.ui.min_window_width = std::numeric_limits<double>::quiet_NaN();
    c.curriculum.levels["N5"].grammar.seed_range = SeedRange{1, 25};
    c.curriculum.levels["N5"].kanji.order = {"char"};
    c.curriculum.levels["N5"].vocab.order = {};
    const std::string text = c.to_toml();
    // The fragments fix the layout by type of list: numbers go one to a line with a trailing
    // comma, words stay on one line, and an empty list is []. The last fragment also shows that
    // vocab comes before kanji and that no unset second-pass key is written after order.
    for (const char *expected :
         {"weights = [\n    1.0,\n    -0.5,\n    0.0000001,\n    1e+300,\n]\n", "window_width = inf\n",
          "window_height = -inf\n", "min_window_width = nan\n", "seed_range = [\n    1,\n    25,\n]\n",
          "[curriculum.N5.kanji]\norder = [\"char\"]\n",
          "seed_offset = 0\norder = []\n\n[curriculum.N5.kanji]"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
    }
}

TEST(ConfigWriter, WhatIsWrittenReadsBackTheSame)
{
    std::vector<Config> configs{Config::built_in(), Config{}};
    Config weights = Config::built_in();
    // Has 21 entries, the count check_fsrs asks for, and ends with a huge value and a negative
    // zero to strain the number format.
    weights.fsrs.weights = std::vector<double>{0.40255, 1.18385, 3.173,  15.69105, 7.1949, 0.5345, 1.4604,
                                               0.0046,  1.54575, 0.1192, 1.01925,  1.9395, 0.11,   0.29605,
                                               2.2698,  0.2315,  2.9898, 0.51655,  0.6621, 1e300,  -0.0};
    configs.push_back(weights);
    // Gathers extremes that the text form must carry without loss. Several of them, such as the
    // version and the infinite width, are errors to validate, so reading has to accept them and
    // leave the judgement to that method.
    Config odd;
    odd.schema_version = 4294967295u;
    // Needs escapes for the quote, backslash, tab, line break and control characters, while the
    // accented letters must survive as UTF-8. The spaces after \x7f and \x01 end those hex escapes
    // in the C++ literal.
    odd.paths.corpus_root = "tab\there \"quoted\" back\\slash\nnew line \x7f del \x01 tối";
    // A bare TOML key allows only ASCII letters, digits, underscore and hyphen, so this name must
    // be quoted in the table header. So must the empty name and "cấp.1" below, whose dot would
    // otherwise split it into two nested tables.
    odd.curriculum.levels["N 5"].grammar.seed_range = SeedRange{INT64_MIN, INT64_MAX};
    // A list that is present but empty differs from one that is unset, so the writer has to keep
    // the key and the reader must not drop it.
    odd.curriculum.levels["N 5"].vocab.second_pass_order = std::vector<std::string>{};
    odd.curriculum.levels["N 5"].vocab.second_pass_from_lesson = -1;
    odd.curriculum.levels[""].kanji.difficulty_steps = 0;
    odd.curriculum.levels["cấp.1"].title_vi = "\"";
    odd.ui.window_width = std::numeric_limits<double>::infinity();
    // The smallest positive double; a format with a fixed number of decimals would turn it into
    // zero.
    odd.curriculum.budget_tolerance = 5e-324;
    configs.push_back(odd);
    for (const Config &c : configs) {
        const std::string text = c.to_toml();
        EXPECT_EQ(read_ok(text), c) << text;
    }
}

TEST(ConfigStamp, FnvOfKnownTexts)
{
    // For empty input FNV-1a returns its 64-bit starting value unchanged, and "abc" checks the
    // mixing step.
    EXPECT_EQ(fnv1a64_hex(""), "cbf29ce484222325");
    EXPECT_EQ(fnv1a64_hex("abc"), "e71fa2190541574b");
    for (const char *text : {"a", "tối", "\x1f"}) {
        const std::string hash = fnv1a64_hex(text);
        // The width is fixed, so a hash with leading zeros must be padded to 16 digits.
        EXPECT_EQ(hash.size(), 16u);
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST(ConfigStamp, HashesTheLevelWrittenOnItsOwn)
{
    Config c;
    c.schema_version = 1;
    LevelCurriculum &level = c.curriculum.levels["N5"];
    level.grammar.seed_range = SeedRange{1, 25};
    // The level as the stamp sees it: table names lack the curriculum.N5 prefix and seed_range
    // stays on one line, unlike in to_toml. Defaults are written out too, so changing a default
    // changes the stamp of a level that never set the key.
    const std::string part =
        "model_note = \"\"\ntitle_vi = \"\"\nlesson_count = 25\nreview_every = 5\n"
        "final_review = true\nspiral_ratio = 0.3\nbridge_ratio = 0.0\nbridge_lessons = 0\n"
        "kanji_start_lesson = 1\nexclude_jinmeiyou = true\nexpect_vocab_per_lesson = 30\n"
        "expect_kanji_per_lesson = 6\nexpect_grammar_per_lesson = 6\ntier_a = 3\ntier_b = 2\n"
        "\n[grammar]\nseed = \"none\"\nseed_range = [1, 25]\nseed_offset = 0\n"
        "order = [\"form_cluster\", \"source_rank\", \"romaji\", \"pattern\"]\n"
        "\n[vocab]\nseed = \"none\"\nseed_offset = 0\n"
        "order = [\"sent_freq_desc_stratified\", \"common_desc\", \"expression\"]\n"
        "\n[kanji]\norder = [\"freq_asc\", \"grade_asc\", \"strokes_asc\", \"char\"]\n";
    // The hashed text is version, level name, ownership and level block, joined by the byte 0x1f.
    // The literal is split before "easiest" because e is a hex digit and would otherwise be read
    // as part of the \x1f escape.
    EXPECT_EQ(c.level_config_hash("N5"), fnv1a64_hex("1\x1fN5\x1f"
                                                     "easiest\x1f" +
                                                     part));
    // Names are case-sensitive, so "n5" finds no level. It still gets a stamp, made from a fixed
    // marker in place of the block.
    EXPECT_EQ(c.level_config_hash("n5"), fnv1a64_hex("1\x1fn5\x1f"
                                                     "easiest\x1f<không có khối>"));
    EXPECT_EQ(Config::built_in().level_config_hash("N5"), "4da44973007b408b");
}

TEST(ConfigStamp, ChangesOnlyWithTheLevelItsOwnershipAndTheVersion)
{
    const Config &base = Config::built_in();
    const std::string n4 = base.level_config_hash("N4");
    // Takes a plain function pointer, which lambdas without captures convert to. Each call starts
    // from a fresh copy of base, so the changes do not add up.
    const auto stamp_after = [&](void (*change)(Config &)) {
        Config c = base;
        change(c);
        return c.level_config_hash("N4");
    };
    EXPECT_EQ(stamp_after([](Config &c) { c.curriculum.review_scope = "owner_only"; }), n4);
    EXPECT_EQ(stamp_after([](Config &c) { c.curriculum.budget_tolerance = 0.5; }), n4);
    EXPECT_EQ(stamp_after([](Config &c) { c.curriculum.on_corpus_change = "freeze"; }), n4);
    EXPECT_EQ(stamp_after([](Config &c) { c.paths.corpus_db = "x"; }), n4);
    EXPECT_EQ(stamp_after([](Config &c) { c.passive.cluster_size = 3; }), n4);
    // Edits to another level must leave this stamp alone; otherwise touching N5 would make N4 look
    // changed as well.
    EXPECT_EQ(stamp_after([](Config &c) { c.curriculum.levels.at("N5").lesson_count = 3; }), n4);
    EXPECT_NE(stamp_after([](Config &c) { c.curriculum.ownership = "hardest"; }), n4);
    EXPECT_NE(stamp_after([](Config &c) { c.curriculum.levels.at("N4").model_note += "."; }), n4);
    EXPECT_NE(stamp_after([](Config &c) { c.curriculum.levels.at("N4").kanji.order.pop_back(); }), n4);
    EXPECT_NE(stamp_after([](Config &c) { c.schema_version = 2; }), n4);

    // Written at its default or left out, in any order: the same record, the same stamp.
    const Config a = read_ok("[curriculum.N4]\nreview_every = 5\ntitle_vi = \"x\"\n[curriculum.N4.kanji]\n");
    // Leaves out review_every, which the first text sets to 5, and swaps the two tables. The stamp
    // comes from the record and not from the source text, so neither difference may show.
    const Config b = read_ok("[curriculum.N4.kanji]\n[curriculum.N4]\ntitle_vi = \"x\"\n");
    EXPECT_EQ(a.level_config_hash("N4"), b.level_config_hash("N4"));

    // Compares addresses: level returns a pointer to the entry inside the config, not to a copy.
    // The lookup is exact, so a leading space finds nothing.
    EXPECT_EQ(base.level("N5"), &base.curriculum.levels.at("N5"));
    EXPECT_EQ(base.level(" N5"), nullptr);
    EXPECT_NE(base.level_config_hash("n5"), base.level_config_hash("N5"));
}

} // namespace
} // namespace tanviro
