/*
 * Feeds short TOML texts to the config reader and checks either the Config that read_ok returns or
 * the ReadError that read_fail returns. Refusals sit in one table of cases that fixes the wording,
 * key path and line of an error. The other tests cover what is accepted: scalar limits, defaults
 * for what is left out, the keyed and positional forms of a section, and level plans. Two tests
 * settle which error is reported when a text has several and how long a dotted key may be. The
 * last test checks the configuration that Config::built_in holds, which differs from a default
 * Config.
 */
#include "config/config_test_support.h"

#include <cmath>

namespace tanviro {
namespace {

using testing::joined_path;
using testing::read_fail;
using testing::read_ok;

// One text with the error it must give. A row whose message is null turns the meaning round: that
// text must be read without an error, and its key path and line are not looked at.
struct FailureCase
{
    const char *text;
    const char *message;
    // Key names joined by dots, as joined_path gives them. It is empty for an unknown key at the
    // root and for the structure errors, which are raised before any section is entered.
    const char *key_path;
    std::uint32_t line; // 0: no range
};

// The message lists the names in the order of the record's field list, and the positional form
// assigns array elements by that same order. Moving a field therefore changes this text and also
// the meaning of the `passive = [...]` arrays further down.
const std::string twenty_passive_keys =
    "one of `enabled`, `interval_minutes`, `daily_card_limit`, `card_position`, `auto_play_sound`, "
    "`skip_when_app_focused`, `focus_start_hour`, `focus_end_hour`, `new_word_source`, "
    "`auto_advance_seconds`, "
    "`cluster_size`, `quiz_enabled`, `quiz_options`, `quiz_distractor_scope`, `written_form_drill`, "
    "`show_kanji_in_vocab`, `save_kanji_with_vocab`, `combine_grammar_scope`, `phase1_hours`, `phase2_hours`";
const std::string root_keys =
    "one of `schema_version`, `paths`, `ui`, `fsrs`, `review`, `passive`, `curriculum`";
// Eighteen names, the same count that the 19-element `curriculum.N5` array is refused against.
const std::string level_keys =
    "one of `model_note`, `title_vi`, `lesson_count`, `review_every`, `final_review`, `spiral_ratio`, "
    "`bridge_ratio`, `bridge_lessons`, `kanji_start_lesson`, `exclude_jinmeiyou`, `expect_vocab_per_lesson`, "
    "`expect_kanji_per_lesson`, `expect_grammar_per_lesson`, `tier_a`, `tier_b`, `grammar`, `vocab`, `kanji`";

TEST(ConfigReading, RefusesValuesOfTheWrongKindWithMessageKeyPathAndLine)
{
    // These strings must stay alive as long as the table below, because the rows keep only the
    // pointers that c_str() returns.
    const std::string unknown_passive = "unknown field `Enabled`, expected " + twenty_passive_keys;
    const std::string unknown_root = "unknown field `Paths`, expected " + root_keys;
    const std::string unknown_level = "unknown field `lesson_cout`, expected " + level_keys;
    // A wrong value gets its own key in the path, an unknown key does not: read_entry adds the key
    // while the value is read, but fail_unknown_key is called before read_entry is entered for it.
    // So `interleave = 1` gives `review.interleave` and `bogus = 1` gives only `review`. The
    // positional form adds no key either: `[[ui]]` is an array whose first element, a table, goes
    // to `window_width`, hence "map, expected f64" under the plain path `ui`. Inside level plans
    // there are no positions, so read_entry passes the failure on unchanged and the path stops at
    // `curriculum`.
    const FailureCase cases[] = {
        // integers, floats, booleans, texts
        {"[ui]\nsentence_examples = 5.0", "invalid type: floating point `5.0`, expected i64",
         "ui.sentence_examples", 2},
        {"[ui]\nwindow_width = \"1000\"", "invalid type: string \"1000\", expected f64", "ui.window_width",
         2},
        {"[ui]\nstart_screen = 3", "invalid type: integer `3`, expected a string", "ui.start_screen", 2},
        {"[review]\ninterleave = 1", "invalid type: integer `1`, expected a boolean", "review.interleave", 2},
        {"[ui]\nauto_play_audio = \"true\"", "invalid type: string \"true\", expected a boolean",
         "ui.auto_play_audio", 2},
        {"review.daily_new_limit = 20.0", "invalid type: floating point `20.0`, expected i64",
         "review.daily_new_limit", 1},
        {"[ui]\nwindow_width = 1979-05-27", "invalid type: map, expected f64", "ui.window_width", 2},
        {"[ui]\nstart_screen = \"a\\\"b\\\\c\\td\"", nullptr, nullptr, 0},
        // lists
        {"[fsrs]\nweights = 3", "invalid type: integer `3`, expected a sequence", "fsrs.weights", 2},
        {"[fsrs]\nweights = [1, \"x\"]", "invalid type: string \"x\", expected f64", "fsrs.weights", 2},
        // schema_version
        {"schema_version = -1", "invalid value: integer `-1`, expected u32", "schema_version", 1},
        {"schema_version = 4294967296", "invalid value: integer `4294967296`, expected u32", "schema_version",
         1},
        {"schema_version = 1.0", "invalid type: floating point `1.0`, expected u32", "schema_version", 1},
        {"schema_version = \"1\"", "invalid type: string \"1\", expected u32", "schema_version", 1},
        // unknown keys: at the key, the section's key path only
        {"\n[Paths]", unknown_root.c_str(), "", 2},
        {"[paths]\nschema_version = 1",
         "unknown field `schema_version`, expected one of `corpus_root`, `vault_db`, `corpus_db`, "
         "`audio_dir`, "
         "`hanviet_rules`, `image_manifest`, `assets_root`, `ledger_export`",
         "paths", 2},
        {"[review]\nbogus = 1",
         "unknown field `bogus`, expected one of `daily_new_limit`, `daily_review_limit`, "
         "`allow_early_review`, "
         "`early_review_cap`, `interleave`, `interleave_run`",
         "review", 2},
        {"[passive]\nEnabled = true", unknown_passive.c_str(), "passive", 2},
        // sections of the wrong kind
        {"ui = \"x\"", "invalid type: string \"x\", expected struct Ui", "ui", 1},
        {"paths = 3", "invalid type: integer `3`, expected struct Paths", "paths", 1},
        {"fsrs = \"x\"", "invalid type: string \"x\", expected struct FsrsCfg", "fsrs", 1},
        {"review = true", "invalid type: boolean `true`, expected struct Review", "review", 1},
        {"passive = \"x\"", "invalid type: string \"x\", expected struct PassiveDefaults", "passive", 1},
        {"[[ui]]\nwindow_width = 1.0", "invalid type: map, expected f64", "ui", 1},
        {"curriculum = \"x\"", "invalid type: string \"x\", expected struct Curriculum", "curriculum", 1},
        {"curriculum = []", "invalid type: sequence, expected struct Curriculum", "curriculum", 1},
        {"[curriculum]\nbudget_tolerance = \"a\"", "invalid type: string \"a\", expected f64",
         "curriculum.budget_tolerance", 2},
        // level plans: no position of their own, they point at the curriculum section
        {"x = 1\n[curriculum]\nbudget_tolerence = 0.3",
         "unknown field `x`, expected one of `schema_version`, `paths`, `ui`, `fsrs`, `review`, `passive`, "
         "`curriculum`",
         "", 1},
        {"\n[curriculum]\nownership = \"easiest\"\nbudget_tolerence = 0.3",
         "invalid type: floating point `0.3`, expected struct LevelCurriculum", "curriculum", 2},
        {"\n[curriculum.N5]\nlesson_cout = 30", unknown_level.c_str(), "curriculum", 2},
        {"[curriculum.N5]\nlesson_count = 25.0", "invalid type: floating point `25.0`, expected i64",
         "curriculum", 1},
        {"curriculum.N5 = [\"\", \"\", 1, 1, true, 0.3, 0.0, 0, 1, true, 1, 1, 1, 1, 1, {}, {}, {}, 9]",
         "invalid length 19, expected 18 elements in sequence", "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_range = [1]", "invalid length 1, expected an array of length 2",
         "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_range = []", "invalid length 0, expected an array of length 2",
         "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_range = [1, 2, 3]",
         "invalid length 3, expected 2 elements in sequence", "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_range = [1, 25.0]",
         "invalid type: floating point `25.0`, expected i64", "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_range = \"1-25\"",
         "invalid type: string \"1-25\", expected an array of length 2", "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_offset = -25.0", "invalid type: floating point `-25.0`, expected i64",
         "curriculum", 1},
        {"[curriculum.N5.grammar]\norder = \"pattern\"",
         "invalid type: string \"pattern\", expected a sequence", "curriculum", 1},
        {"[curriculum.N5.grammar]\norder = [\"romaji\", 3]", "invalid type: integer `3`, expected a string",
         "curriculum", 1},
        {"[curriculum.N5.grammar]\nseed_ofset = 1",
         "unknown field `seed_ofset`, expected one of `seed`, `seed_file`, `seed_range`, `seed_offset`, "
         "`order`",
         "curriculum", 1},
        {"[curriculum.N5.grammar]\nsecond_pass_order = []",
         "unknown field `second_pass_order`, expected one of `seed`, `seed_file`, `seed_range`, "
         "`seed_offset`, "
         "`order`",
         "curriculum", 1},
        {"[curriculum.N5.kanji]\nkey = 1", "unknown field `key`, expected `difficulty_steps` or `order`",
         "curriculum", 1},
        {"curriculum.N5.kanji = [\"char\"]", "invalid type: string \"char\", expected i64", "curriculum", 1},
        {"curriculum.N5.kanji = [3, [], 1]", "invalid length 3, expected 2 elements in sequence",
         "curriculum", 1},
        {"curriculum.N5.vocab = 3", "invalid type: integer `3`, expected struct VocabPlan", "curriculum", 1},
        {"curriculum = { N5 = { grammar = true } }",
         "invalid type: boolean `true`, expected struct GrammarPlan", "curriculum", 1},
        // structure errors from the TOML reader
        {"[ui]\nwindow_width = 1.0\n[ui]\n", "invalid table header\nduplicate key `ui` in document root", "",
         3},
        {"[ui]\nwindow_width = 1.0\nwindow_width = 2.0\n",
         "invalid key-value pair\nduplicate key `window_width` in table `ui`", "", 3},
        {"\"a b\".c = 1\n\"a b\".c = 2\n", "invalid key-value pair\nduplicate key `c` in table `a b`", "", 2},
        {"[ui]\nq = { a = 1, a = 2 }\n", "invalid key-value pair\nduplicate key `a` in table `ui.q`", "", 2},
        {"x = 1\nx = 2\n", "invalid key-value pair\nduplicate key `x` in document root", "", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The one row without a message checks the escapes of a TOML basic string: `\"`, `\\` and
        // `\t` must come out as a quote, a backslash and a tab.
        if (c.message == nullptr) {
            EXPECT_EQ(read_ok(c.text).ui.start_screen, "a\"b\\c\td");
            continue;
        }
        const ReadError error = read_fail(c.text);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(joined_path(error), c.key_path);
        // Lines count from 1, so 0 can stand for an error without a range and cannot be mistaken
        // for a real line.
        EXPECT_EQ(error.line().value_or(0), c.line);
        // The error carries the full text it was read from, not just the faulty line; render()
        // quotes the line out of it.
        EXPECT_EQ(error.text, c.text);
    }
}

// Goes up to the edges of each kind. A float field also takes an integer, so `window_width = 1000`
// gives 1000.0, while an integer field refuses `5.0` in the table above. 4294967295 is the largest
// u32, one below the refused 4294967296, and `daily_new_limit` takes the smallest 64-bit integer.
TEST(ConfigReading, ScalarsReadAsWritten)
{
    const Config c =
        read_ok("schema_version = 4294967295\n"
                "[ui]\nwindow_width = 1000\nsentence_examples = -3\ntheme_mode = 'sepia'\n"
                "start_screen = \"Home\"\n"
                "[fsrs]\nrequest_retention = 1\nmaximum_interval_days = 365\nweights = [1, 2.5, -3]\n"
                "[review]\ndaily_new_limit = -9223372036854775808\n"
                "[curriculum]\nbudget_tolerance = 1\n[curriculum.N4]\nspiral_ratio = 0\n");
    EXPECT_EQ(c.schema_version, 4294967295u);
    EXPECT_EQ(c.ui.window_width, 1000.0);
    EXPECT_EQ(c.ui.sentence_examples, -3);
    EXPECT_EQ(c.ui.theme_mode, "sepia");
    EXPECT_EQ(c.ui.start_screen, "Home");
    EXPECT_EQ(c.fsrs.request_retention, 1.0);
    EXPECT_EQ(c.fsrs.maximum_interval_days, 365.0);
    EXPECT_EQ(c.fsrs.weights, (std::vector<double>{1.0, 2.5, -3.0}));
    EXPECT_EQ(c.review.daily_new_limit, INT64_MIN);
    EXPECT_EQ(c.curriculum.budget_tolerance, 1.0);
    EXPECT_EQ(c.curriculum.levels.at("N4").spiral_ratio, 0.0);

    // An empty list and a missing one must stay apart: `weights = []` gives an optional that holds
    // an empty vector, and a section without the key leaves the optional unset.
    EXPECT_EQ(read_ok("[fsrs]\nweights = []").fsrs.weights, std::vector<double>{});
    EXPECT_FALSE(read_ok("[fsrs]").fsrs.weights.has_value());
    // NaN is not equal to itself, so EXPECT_EQ could not check this value.
    EXPECT_TRUE(std::isnan(read_ok("[ui]\nwindow_width = nan").ui.window_width));
}

TEST(ConfigReading, EmptyTextsAndAbsentSectionsTakeTheDefaults)
{
    // The second text is a byte-order mark alone, which must count as an empty document. The last
    // one writes out the default: `schema_version` is 0 in a default Config, but 1 in the built-in
    // one.
    for (const char *text : {"", "\xEF\xBB\xBF", "# only a comment\n\n# another\n", "schema_version = 0"}) {
        SCOPED_TRACE(text);
        const Config c = read_ok(text);
        EXPECT_EQ(c, Config{});
        // Pins the default itself, since comparing with Config{} would still pass if the default
        // changed. The built-in configuration uses 10 here.
        EXPECT_EQ(c.passive.cluster_size, 5);
        EXPECT_TRUE(c.curriculum.levels.empty());
    }
    EXPECT_EQ(read_ok("[ui]\n[paths]\n[fsrs]\n[review]\n[passive]\n[curriculum]\n"), Config{});
    // An empty array is the positional form with no elements, so no field is assigned.
    // `curriculum` is not in this list because it refuses an array, even an empty one.
    EXPECT_EQ(read_ok("ui = []\npaths = []\nreview = []\npassive = []"), Config{});
}

TEST(ConfigReading, SectionFormsReadAlike)
{
    Config expected;
    expected.passive.quiz_options = 3;
    // The array has to fill twelve fields before it reaches `quiz_options`, the thirteenth. Those
    // twelve elements repeat the defaults, otherwise the result would differ from `expected`,
    // where only `quiz_options` is changed. A new default for one of them must be copied into this
    // array.
    for (const char *text :
         {"[passive]\nquiz_options = 3", "passive.quiz_options = 3", "passive = {quiz_options = 3}",
          "passive = [true, 15, 20, \"topRight\", true, true, 8, 22, \"lesson\", 3, 5, true, 3]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read_ok(text), expected);
    }

    // Arrays shorter than the record leave the remaining fields at their defaults: `ui` sets its
    // first two fields and `min_window_width` stays 720. The `review` array is one longer than its
    // six fields, and the 99 is ignored. Sections allow this; a level plan with too many elements
    // is refused.
    const Config positional = read_ok("passive = [false, 30]\nui = [1200.0, 800]\npaths = [\"/data\"]\n"
                                      "review = [10, 50, false, 1, false, 2, 99]");
    EXPECT_FALSE(positional.passive.enabled);
    EXPECT_EQ(positional.passive.interval_minutes, 30);
    EXPECT_EQ(positional.passive.cluster_size, 5);
    EXPECT_EQ(positional.ui.window_width, 1200.0);
    EXPECT_EQ(positional.ui.window_height, 800.0);
    EXPECT_EQ(positional.ui.min_window_width, 720.0);
    EXPECT_EQ(positional.paths.corpus_root, "/data");
    EXPECT_EQ(positional.paths.vault_db, Paths{}.vault_db);
    EXPECT_EQ(positional.review, (Review{10, 50, false, 1, false, 2}));
}

TEST(ConfigReading, LevelsAreKeptInByteOrderWithDefaultPlans)
{
    const Config c =
        read_ok("[curriculum.N5]\n[curriculum.N4]\n[curriculum.N3]\n[curriculum.N2]\n[curriculum.N1]\n"
                "[curriculum.N6]\n[curriculum.n5]\n");
    // Collected in the map's own order, which compares bytes: `n5` comes after `N6` because 'N' is
    // 0x4E and 'n' is 0x6E. The text lists the levels in another order on purpose. `N6` and `n5`
    // also show that the reader takes level names as they come, without checking them against a
    // list.
    std::vector<std::string> names;
    for (const auto &[name, level] : c.curriculum.levels) {
        names.push_back(name);
        EXPECT_EQ(level, LevelCurriculum{});
    }
    EXPECT_EQ(names, (std::vector<std::string>{"N1", "N2", "N3", "N4", "N5", "N6", "n5"}));

    const LevelCurriculum empty =
        read_ok("[curriculum.N4]\n[curriculum.N4.kanji]").curriculum.levels.at("N4");
    // A `kanji` header with nothing under it keeps the default order; it does not clear the list.
    EXPECT_EQ(empty.kanji.order, (std::vector<std::string>{"freq_asc", "grade_asc", "strokes_asc", "char"}));
    EXPECT_EQ(empty.lesson_count, 25);
    EXPECT_TRUE(empty.final_review);

    const Config only_n4 = read_ok("[curriculum.N4]");
    EXPECT_EQ(only_n4.curriculum.levels.size(), 1u);
    EXPECT_EQ(only_n4.curriculum.ownership, "easiest");

    // The positional form works at each depth of a level plan. In `N5` the third element is
    // `lesson_count`, and `review_every` behind it keeps its default of 5. In `N4` the table is
    // keyed but its plans are arrays, so `[3]` sets `difficulty_steps`, the first field of the
    // kanji plan, and `vocab = []` leaves that plan at its defaults.
    const Config arrays =
        read_ok("curriculum.N5 = [\"note\", \"title\", 40]\n"
                "curriculum.N4 = { grammar = [\"corpus_lesson\"], vocab = [], kanji = [3] }");
    const LevelCurriculum &n5 = arrays.curriculum.levels.at("N5");
    EXPECT_EQ(n5.model_note, "note");
    EXPECT_EQ(n5.title_vi, "title");
    EXPECT_EQ(n5.lesson_count, 40);
    EXPECT_EQ(n5.review_every, 5);
    const LevelCurriculum &n4 = arrays.curriculum.levels.at("N4");
    EXPECT_EQ(n4.grammar.seed, "corpus_lesson");
    EXPECT_EQ(n4.grammar.order, GrammarPlan{}.order);
    EXPECT_EQ(n4.vocab, VocabPlan{});
    EXPECT_EQ(n4.kanji.difficulty_steps, 3);

    // A quoted key may hold a space, and the level is stored under the name without the quotes.
    // The pair [25, 1] is kept as written: reading does not check that the first number is the
    // smaller one. Here `order = []` replaces the default list with an empty one, unlike leaving
    // the key out.
    const Config quoted = read_ok("[curriculum.\"N 5\"]\nlesson_count = 3\n[curriculum.N4.grammar]\n"
                                  "seed_range = [25, 1]\norder = []");
    EXPECT_EQ(quoted.curriculum.levels.at("N 5").lesson_count, 3);
    EXPECT_EQ(quoted.curriculum.levels.at("N4").grammar.seed_range, SeedRange(25, 1));
    EXPECT_TRUE(quoted.curriculum.levels.at("N4").grammar.order.empty());
}

// Each text holds two errors, and the test fixes which one is reported. In the first, the unknown
// `x` stands earlier in the file than the wrong `ownership`. In the second, `bogus` would be
// refused as an unknown field, but the missing value stops the parser before a record is read.
TEST(ConfigReading, FirstErrorInTableOrderWins)
{
    // The level is read after the section's own keys, whatever their order in the file.
    EXPECT_EQ(read_fail("[curriculum.N5]\nx = 1\n[curriculum]\nownership = 3").message,
              "invalid type: integer `3`, expected a string");
    // A syntax error anywhere comes before any reading error.
    EXPECT_EQ(read_fail("bogus = 1\n[ui]\nwindow_width = \n").message.substr(0, 22),
              "invalid key-value pair");
}

TEST(ConfigReading, OverlongDottedKeysAreRefusedBeforeParsing)
{
    // Grows to 40001 parts, far beyond the limit of 64.
    std::string key = "a";
    for (int i = 0; i < 40000; ++i) {
        key += ".a";
    }
    for (const std::string &text : {"x = 1\n" + key + " = 1\n", "x = 1\n[" + key + "]\n"}) {
        const ReadError error = read_fail(text);
        EXPECT_EQ(error.message, "invalid key\na dotted key or table header has more than 64 parts");
        EXPECT_EQ(error.line(), 2u);
    }
    // Sixty-four parts still reach the reader (and fail there as an unknown key); 65 do not.
    std::string allowed = "a";
    // Starts at 1 because `allowed` already holds one part; 63 more make 64. The space and the
    // quotes check that parts are counted by TOML's key rules, with white space and quoted parts
    // allowed. The `.a` added below is the 65th.
    for (int i = 1; i < 64; ++i) {
        allowed += ". \"a\"";
    }
    EXPECT_EQ(read_fail(allowed + " = 1").message.substr(0, 17), "unknown field `a`");
    EXPECT_EQ(read_fail(allowed + ".a = 1").message.substr(0, 11), "invalid key");
    // Dots inside strings and comments are not key parts.
    EXPECT_NO_FATAL_FAILURE(read_ok("[ui]\ntheme_mode = \"" + key + "\" # " + key + "\n"));
}

TEST(ConfigBuiltIn, HoldsTheFiveLevelPlans)
{
    const Config &c = Config::built_in();
    EXPECT_EQ(c.schema_version, 1u);
    EXPECT_EQ(c.passive.cluster_size, 10);
    EXPECT_EQ(c.paths, Paths{});
    EXPECT_EQ(c.ui, Ui{});
    EXPECT_EQ(c.fsrs, FsrsCfg{});
    EXPECT_EQ(c.review, Review{});
    // Compares the full record with only `cluster_size` changed, so a built-in value that drifts
    // from its default in another passive field is caught too.
    PassiveDefaults passive;
    passive.cluster_size = 10;
    EXPECT_EQ(c.passive, passive);

    // Listed in byte order, since the loop below walks this array and the map side by side. The
    // size check that follows is an ASSERT so that the iterator cannot run past the end of a
    // shorter map.
    const std::pair<const char *, std::int64_t> slots[] = {
        {"N1", 97}, {"N2", 73}, {"N3", 50}, {"N4", 31}, {"N5", 31}};
    ASSERT_EQ(c.curriculum.levels.size(), 5u);
    auto level = c.curriculum.levels.begin();
    for (const auto &[name, expected] : slots) {
        const LevelCurriculum &l = level->second;
        EXPECT_EQ(level->first, name);
        // The total counts bridge lessons, lessons, one review after each full group of
        // `review_every` lessons, and one final review if it is on. The division drops an
        // incomplete group. With the default 25 lessons, a review every 5 and a final review, it
        // is 25 + 5 + 1 = 31, plus any bridge lessons.
        EXPECT_EQ(l.bridge_lessons + l.lesson_count + l.lesson_count / l.review_every +
                      (l.final_review ? 1 : 0),
                  expected)
            << name;
        ++level;
    }
    const LevelCurriculum &n4 = c.curriculum.levels.at("N4");
    EXPECT_EQ(n4.grammar.seed_range, SeedRange(26, 50));
    EXPECT_EQ(n4.grammar.seed_offset, -25);
    // The built-in plan keeps `{corpus_root}` in the path unexpanded.
    EXPECT_EQ(n4.vocab.seed_file, "{corpus_root}/data/interim/minna_vocab_lessons.tsv");
    EXPECT_EQ(n4.model_note, "Sơ cấp II bài 26–50; bài ôn đầu tiên trộn 20% item N5 để bắc cầu.");
    const LevelCurriculum &n3 = c.curriculum.levels.at("N3");
    EXPECT_EQ(n3.vocab.second_pass_from_lesson, 33);
    EXPECT_EQ(n3.vocab.second_pass_order,
              (std::vector<std::string>{"pos_class", "sent_freq_desc_stratified", "expression"}));
    // N3 changes its vocabulary plan but keeps the default grammar plan, and N2 below does the
    // reverse for vocabulary: each plan is set on its own.
    EXPECT_EQ(n3.grammar, GrammarPlan{});
    EXPECT_EQ(c.curriculum.levels.at("N2").vocab, VocabPlan{});
    EXPECT_EQ(c.curriculum.levels.at("N2").kanji.difficulty_steps, 3);
    EXPECT_EQ(c.curriculum.levels.at("N1").tier_b, 4);
}

} // namespace
} // namespace tanviro
