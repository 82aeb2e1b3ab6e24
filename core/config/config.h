// The course tool's configuration "tanviro.toml": its records, the strict reader, locating and
// loading with the built-in fallback, the environment and command-line overrides, path
// expansion, the checks with their Vietnamese report, the TOML writer and the level stamp.
//
// Nothing here throws towards the caller: reading gives a `Config` or one `ReadError`, and every
// check appends `ConfigProblem`s to a list. Everything runs on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tanviro {

// ---- Problems ---------------------------------------------------------------------------------

enum class Severity { Error, Warning };

struct ConfigProblem
{
    std::string key; // dotted key path, section first ("ui.window_width")
    std::string message;
    std::optional<std::string> hint;
    std::optional<std::uint32_t> line; // 1-based line in the file, filled by annotate_lines
    Severity severity = Severity::Error;

    static ConfigProblem error(std::string_view key, std::string_view message);
    static ConfigProblem warning(std::string_view key, std::string_view message);
    ConfigProblem with_hint(std::string text) &&;

    bool operator==(const ConfigProblem &) const = default;
};

using Problems = std::vector<ConfigProblem>;

// ---- Reading errors ---------------------------------------------------------------------------

// Half-open byte range [start, end) in the text that was read.
struct ByteRange
{
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const ByteRange &) const = default;
};

// The one failure of reading a configuration text.
struct ReadError
{
    std::string message;               // one or more lines, the last without a line feed
    std::optional<ByteRange> range;    // what the error points at
    std::vector<std::string> key_path; // outermost key first
    std::string text;                  // the whole text that was read

    // The error as shown to the user: position and excerpt when it has a range, else the message
    // and the key path. Every line ends with a line feed.
    std::string render() const;
    // 1-based line on which the range starts.
    std::optional<std::uint32_t> line() const;
};

// ---- Records ----------------------------------------------------------------------------------
// A value-initialised record holds the values a key takes when the file leaves it out.

struct Paths
{
    std::string corpus_root = "..";
    std::string vault_db = "{corpus_root}/data/processed/user_vault.sqlite";
    std::string corpus_db = "{corpus_root}/data/processed/jlpt.sqlite";
    std::string audio_dir = "{corpus_root}/assets/audio/vocab";
    std::string hanviet_rules = "{corpus_root}/data/interim/hanviet_on_rules_measured.json";
    std::string image_manifest = "{corpus_root}/data/processed/vocab_image_manifest.json";
    std::string assets_root = "{corpus_root}/assets";
    std::string ledger_export = "{corpus_root}/data/interim/curriculum_ledger.json";
    bool operator==(const Paths &) const = default;
};

struct Ui
{
    double window_width = 1180.0;
    double window_height = 780.0;
    double min_window_width = 720.0;
    double min_window_height = 560.0;
    std::string start_screen = "home";
    bool auto_play_audio = true;
    std::int64_t sentence_examples = 5;
    bool annotate_japanese = true;
    bool annotate_furigana = false;
    bool annotate_level_tag = false;
    std::string theme_mode = "dark";
    bool operator==(const Ui &) const = default;
};

struct FsrsCfg
{
    double request_retention = 0.9;
    double maximum_interval_days = 36500.0;
    std::optional<std::vector<double>> weights; // none: the scheduler's own 21 weights
    bool operator==(const FsrsCfg &) const = default;
};

struct Review
{
    std::int64_t daily_new_limit = 20;
    std::int64_t daily_review_limit = 120;
    bool allow_early_review = true;
    std::int64_t early_review_cap = 20;
    bool interleave = true;
    std::int64_t interleave_run = 5;
    bool operator==(const Review &) const = default;
};

struct PassiveDefaults
{
    bool enabled = true;
    std::int64_t interval_minutes = 15;
    std::int64_t daily_card_limit = 20;
    std::string card_position = "topRight";
    bool auto_play_sound = true;
    bool skip_when_app_focused = true;
    std::int64_t focus_start_hour = 8;
    std::int64_t focus_end_hour = 22;
    std::string new_word_source = "lesson";
    std::int64_t auto_advance_seconds = 3;
    std::int64_t cluster_size = 5;
    bool quiz_enabled = true;
    std::int64_t quiz_options = 4;
    std::string quiz_distractor_scope = "lesson";
    bool written_form_drill = true;
    bool show_kanji_in_vocab = true;
    bool save_kanji_with_vocab = false;
    std::string combine_grammar_scope = "learned";
    std::int64_t phase1_hours = 6;
    std::int64_t phase2_hours = 6;
    bool operator==(const PassiveDefaults &) const = default;
};

using SeedRange = std::pair<std::int64_t, std::int64_t>; // [min, max] as written

struct GrammarPlan
{
    std::string seed = "none";
    std::optional<std::string> seed_file;
    std::optional<SeedRange> seed_range;
    std::int64_t seed_offset = 0;
    std::vector<std::string> order = {"form_cluster", "source_rank", "romaji", "pattern"};
    bool operator==(const GrammarPlan &) const = default;
};

struct VocabPlan
{
    std::string seed = "none";
    std::optional<std::string> seed_file;
    std::optional<SeedRange> seed_range;
    std::int64_t seed_offset = 0;
    std::optional<std::int64_t> second_pass_from_lesson;
    std::vector<std::string> order = {"sent_freq_desc_stratified", "common_desc", "expression"};
    std::optional<std::vector<std::string>> second_pass_order;
    bool operator==(const VocabPlan &) const = default;
};

struct KanjiPlan
{
    std::optional<std::int64_t> difficulty_steps;
    std::vector<std::string> order = {"freq_asc", "grade_asc", "strokes_asc", "char"};
    bool operator==(const KanjiPlan &) const = default;
};

struct LevelCurriculum
{
    std::string model_note;
    std::string title_vi;
    std::int64_t lesson_count = 25;
    std::int64_t review_every = 5;
    bool final_review = true;
    double spiral_ratio = 0.3;
    double bridge_ratio = 0.0;
    std::int64_t bridge_lessons = 0;
    std::int64_t kanji_start_lesson = 1;
    bool exclude_jinmeiyou = true;
    std::int64_t expect_vocab_per_lesson = 30;
    std::int64_t expect_kanji_per_lesson = 6;
    std::int64_t expect_grammar_per_lesson = 6;
    std::int64_t tier_a = 3;
    std::int64_t tier_b = 2;
    GrammarPlan grammar;
    VocabPlan vocab;
    KanjiPlan kanji;
    bool operator==(const LevelCurriculum &) const = default;
};

struct Curriculum
{
    std::string ownership = "easiest";
    std::string review_scope = "any_membership";
    double budget_tolerance = 0.25;
    std::string on_corpus_change = "append_only";
    std::map<std::string, LevelCurriculum> levels; // byte order: N1, N2, ..., N5
    bool operator==(const Curriculum &) const = default;
};

// ---- Locating ---------------------------------------------------------------------------------

// What resolution reads from the process, captured once so that it can run against any values.
struct ResolveEnv
{
    std::vector<std::string> args; // without the program's own name
    std::filesystem::path cwd = ".";
    std::optional<std::string> config_env;      // TANVIRO_CONFIG
    std::optional<std::string> vault_db_env;    // TANVIRO_VAULT_DB
    std::optional<std::string> corpus_dir_env;  // TANVIRO_CORPUS_DIR
    std::optional<std::string> xdg_config_home; // XDG_CONFIG_HOME
    std::optional<std::string> home;            // HOME, else USERPROFILE
    std::optional<std::filesystem::path> exe_dir;

    static ResolveEnv from_process();
    // Value of "--{name} value" or "--{name}=value"; the first occurrence decides.
    std::optional<std::string> flag(std::string_view name) const;
};

struct ConfigSource
{
    enum Kind { Flag, Env, Found, Ancestor, UserDir, BuiltIn };
    Kind kind = BuiltIn;
    std::filesystem::path path; // empty for BuiltIn

    std::string describe_vi() const;
    bool operator==(const ConfigSource &) const = default;
};

// Failure of Config::load_from.
struct ConfigError
{
    enum Kind { Read, Parse };
    Kind kind = Read;
    std::string read_error; // the system's error text (Read)
    ReadError parse_error;  // Parse

    std::string display() const;
};

// The problem for a file named by "--config" or "TANVIRO_CONFIG" that does not exist.
ConfigProblem missing_explicit(const std::filesystem::path &path, std::string_view named_by);

// ---- Paths ------------------------------------------------------------------------------------

struct ResolvedPaths
{
    std::filesystem::path corpus_root;
    std::filesystem::path vault_db;
    std::filesystem::path corpus_db;
    std::filesystem::path audio_dir;
    std::filesystem::path hanviet_rules;
    std::filesystem::path image_manifest;
    std::filesystem::path assets_root;
    std::filesystem::path ledger_export;
    bool operator==(const ResolvedPaths &) const = default;
};

namespace path_expansion {
// "~" and a leading "~/" become the home folder (HOME, else USERPROFILE, read at each call).
std::filesystem::path expand_tilde(std::string_view text);
// Lexical normalisation: "." dropped, ".." removes a preceding name; "/.." stays as written.
std::filesystem::path normalise(const std::filesystem::path &path);
// "{corpus_root}", then the tilde, then the base folder for a relative result, then normalisation.
std::filesystem::path expand(const std::filesystem::path &base, const std::filesystem::path &corpus_root,
                             std::string_view text);
// The tilde, the current folder for a relative result, normalisation; back to (lossy) text.
std::string absolutise(const std::filesystem::path &cwd, std::string_view text);
// A path as UTF-8 text, bytes that are not UTF-8 replaced by U+FFFD.
std::string display(const std::filesystem::path &path);
} // namespace path_expansion

// ---- The whole configuration ------------------------------------------------------------------

struct Resolved;
struct Config;

// Result of reading a text: the configuration or its one reading error.
using ReadResult = std::variant<Config, ReadError>;
using LoadResult = std::variant<Config, ConfigError>;

// Item counts a level's content offers, in the order vocabulary, kanji, grammar.
struct Pools
{
    std::uint64_t vocab = 0;
    std::uint64_t kanji = 0;
    std::uint64_t grammar = 0;
};

struct Config
{
    std::uint32_t schema_version = 0; // 0: the key was not written
    Paths paths;
    Ui ui;
    FsrsCfg fsrs;
    Review review;
    PassiveDefaults passive;
    Curriculum curriculum;

    bool operator==(const Config &) const = default;

    // Reading.
    static ReadResult read(std::string_view text);
    static LoadResult load_from(const std::filesystem::path &path);
    static const Config &built_in();
    static std::string_view built_in_text();

    // Resolution: locate, load, override, check, number the lines.
    static Resolved resolve();
    static Resolved resolve_in(const ResolveEnv &env);
    void apply_env_and_cli();
    void apply_env_and_cli_in(const ResolveEnv &env);

    // Paths.
    std::filesystem::path corpus_root_abs(const std::filesystem::path &base) const;
    ResolvedPaths corpus_paths(const std::filesystem::path &base) const;
    std::filesystem::path expand_path(const std::filesystem::path &base, std::string_view text) const;

    // Checks.
    Problems validate() const;
    Problems validate_paths(const std::filesystem::path &base) const;
    Problems validate_pools(std::string_view level, Pools pools) const;
    static std::string report_vi(std::span<const ConfigProblem> problems);

    // Writing and stamping.
    std::string to_toml() const;
    const LevelCurriculum *level(std::string_view name) const;
    std::string level_config_hash(std::string_view name) const;
};

struct Resolved
{
    ConfigSource source;
    Config config;
    Problems problems;
    std::filesystem::path base_dir;
    std::optional<std::string> text;

    bool has_errors() const;
    ResolvedPaths paths() const;
};

// FNV-1a 64-bit of the bytes, as 16 lower-case hexadecimal digits.
std::string fnv1a64_hex(std::string_view text);

// ---- Sort keys --------------------------------------------------------------------------------

struct ItemKind
{
    enum Value : std::uint8_t { Vocab, Kanji, Grammar };
    Value value;
    constexpr ItemKind(Value v) : value(v) {}

    // Whether `name` is one of this kind's sort keys / its total key (byte for byte).
    bool is_known(std::string_view name) const;
    bool is_total(std::string_view name) const;
    std::span<const std::string_view> sort_keys() const;
    std::string_view total_key() const;
    std::string_view display_name() const;                // as used inside messages
    std::span<const std::string_view> seed_words() const; // empty for kanji
    bool operator==(const ItemKind &) const = default;
};

namespace sortkeys {
// The candidate nearest to `word` (at most two character edits), earliest on a tie; or nothing.
std::optional<std::string_view> suggest(std::string_view word, std::span<const std::string_view> candidates);
} // namespace sortkeys

// ---- Checks -----------------------------------------------------------------------------------

namespace validate {
bool has_errors(std::span<const ConfigProblem> problems);
void check_enum(Problems &problems, std::string_view key, std::string_view value,
                std::span<const std::string_view> allowed);
void validate_order(Problems &problems, std::string_view level, ItemKind kind, std::string_view field,
                    std::span<const std::string> chain);
void validate_seed(Problems &problems, std::string_view level, ItemKind kind, std::string_view plan,
                   std::string_view seed, bool has_seed_file, const std::optional<SeedRange> &seed_range,
                   std::int64_t seed_offset, std::span<const std::string> order, std::int64_t lesson_count);
// Sets each problem's line from the file's text: the key's own line, else its table header's.
void annotate_lines(std::span<ConfigProblem> problems, std::string_view text);
} // namespace validate

} // namespace tanviro
