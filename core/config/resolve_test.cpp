/*
 * Tests how the configuration is found, loaded and overridden, using real files in a scratch
 * folder. A test builds a tree below root_, puts arguments, variables and folders into env_, and
 * calls resolve(), which passes env_ to Config::resolve_in instead of asking the process through
 * ResolveEnv::from_process. The expectations cover which source wins, the problems with their
 * lines, and the final values. Steps within a test build on one another: files and settings from
 * earlier steps stay in force until they are removed or replaced, so reordering them changes what
 * is tested.
 */
#include "config/config.h"
#include "config/env_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tanviro {
namespace {

namespace fs = std::filesystem;

class ConfigResolution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() / ("tanviro_resolve_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left, since TearDown would
        // not have run there.
        fs::remove_all(root_);
        fs::create_directories(root_);
        env_.cwd = root_;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates the parent folders and replaces any earlier content. Binary mode keeps line feeds
    // and stray bytes as given, and the temporary stream is closed at the end of its statement, so
    // the file is complete when the path is returned.
    fs::path write(const fs::path &relative, std::string_view text = "schema_version = 1\n")
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    Resolved resolve() const { return Config::resolve_in(env_); }

    fs::path root_;
    ResolveEnv env_;
};

TEST_F(ConfigResolution, FlagReadsBothFormsAndTheFirstOccurrenceDecides)
{
    const struct
    {
        // The two-argument form takes whatever follows, so --config --db x yields "--db"; with
        // nothing after it there is no value. Names must match in full with both dashes, which
        // rules out --configs and -config. In the last row "a" wins over the later "b".
        std::vector<std::string> args;
        std::optional<std::string> value;
    } cases[] = {
        {{"--config", "a.toml"}, "a.toml"},   {{"--config=a.toml"}, "a.toml"},
        {{"--config=", "--config", "b"}, ""}, {{"--config", "--db", "x"}, "--db"},
        {{"--config"}, std::nullopt},         {{"--configs", "a"}, std::nullopt},
        {{"-config", "a"}, std::nullopt},     {{"x", "--config", "a", "--config=b"}, "a"},
    };
    for (const auto &c : cases) {
        ResolveEnv env;
        env.args = c.args;
        EXPECT_EQ(env.flag("config"), c.value) << c.args.front();
    }
}

TEST_F(ConfigResolution, ANamedFileIsUsedOrItsAbsenceReported)
{
    write("conf/mine.toml", "schema_version = 1\n[ui]\ntheme_mode = \"light\"\n");
    write("other.toml");

    env_.args = {"--config", "conf/mine.toml"};
    // Both files exist, so the result below shows that the flag goes before the variable.
    env_.config_env = "other.toml";
    Resolved r = resolve();
    EXPECT_EQ(r.source, (ConfigSource{ConfigSource::Flag, root_ / "conf/mine.toml"}));
    EXPECT_EQ(r.config.ui.theme_mode, "light");
    // The base folder is that of the file, here conf, although the current folder is root_.
    EXPECT_EQ(r.base_dir, root_ / "conf");
    ASSERT_TRUE(r.text.has_value());
    EXPECT_EQ(r.source.describe_vi(), "Cấu hình: " + (root_ / "conf/mine.toml").string() + " (từ --config).");

    // A missing flag file is an error even when the variable names a file that exists.
    env_.args = {"--config=missing.toml"};
    r = resolve();
    // The fallback is the built-in configuration, not the file named by the variable, and the base
    // folder becomes the current folder.
    EXPECT_EQ(r.source.kind, ConfigSource::BuiltIn);
    EXPECT_EQ(r.config.passive.cluster_size, 10);
    EXPECT_EQ(r.base_dir, root_);
    EXPECT_FALSE(r.text.has_value());
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems[0], missing_explicit(root_ / "missing.toml", "--config"));
    EXPECT_EQ(r.problems[0].message,
              "--config trỏ tới " + (root_ / "missing.toml").string() + " nhưng không có tệp nào ở đó.");
    EXPECT_TRUE(r.has_errors());

    // config_env is still set from above, so dropping the flag is enough to bring other.toml into
    // use.
    env_.args = {};
    r = resolve();
    EXPECT_EQ(r.source, (ConfigSource{ConfigSource::Env, root_ / "other.toml"}));
    EXPECT_EQ(r.source.describe_vi(),
              "Cấu hình: " + (root_ / "other.toml").string() + " (từ TANVIRO_CONFIG).");

    // Empty names the current folder itself, which is no file.
    for (const bool by_flag : {true, false}) {
        env_.args = by_flag ? std::vector<std::string>{"--config="} : std::vector<std::string>{};
        env_.config_env = "";
        r = resolve();
        EXPECT_EQ(r.source.kind, ConfigSource::BuiltIn);
        ASSERT_FALSE(r.problems.empty());
        // The variable is set in both rounds, so the first one also shows that the flag is judged
        // before it.
        EXPECT_EQ(r.problems[0], missing_explicit(root_, by_flag ? "--config" : "TANVIRO_CONFIG"));
        EXPECT_TRUE(r.problems[0].message.ends_with(root_.string() + " nhưng không có tệp nào ở đó."))
            << r.problems[0].message;
    }
}

TEST_F(ConfigResolution, SearchesTheFolderItsAncestorsTheExecutableAndTheUserFolder)
{
    // Seven folders deep, so that root_ is exactly the seventh ancestor of the current folder.
    const fs::path deep = root_ / "1/2/3/4/5/6/7";
    fs::create_directories(deep / "tanviro.toml"); // a folder of that name is passed over
    env_.cwd = deep;
    write("tanviro.toml");
    EXPECT_EQ(resolve().source.kind, ConfigSource::BuiltIn); // the file seven levels up is not found

    // Folder 1 is six levels up, which is still within reach.
    write("1/tanviro.toml");
    EXPECT_EQ(resolve().source, (ConfigSource{ConfigSource::Ancestor, root_ / "1/tanviro.toml"}));

    write("1/2/3/4/5/6/7/tanviro.toml/../../tanviro.toml"); // beside the folder of that name
    // The path written above resolves to the file in folder 6, one level up. The one in folder 1
    // still exists, so the nearest ancestor wins.
    EXPECT_EQ(resolve().source, (ConfigSource{ConfigSource::Ancestor, root_ / "1/2/3/4/5/6/tanviro.toml"}));

    // The next current folder is only two levels below root_, so this file would be found as an
    // ancestor and hide the later sources.
    fs::remove(root_ / "tanviro.toml");
    env_.cwd = root_ / "elsewhere/a";
    fs::create_directories(env_.cwd);
    env_.exe_dir = root_ / "app/bin";
    // Resources is a sibling of the executable's folder bin. It is tested first because the file
    // written into bin next takes precedence over it.
    write("app/Resources/tanviro.toml");
    EXPECT_EQ(resolve().source, (ConfigSource{ConfigSource::Found, root_ / "app/Resources/tanviro.toml"}));
    write("app/bin/tanviro.toml");
    EXPECT_EQ(resolve().source, (ConfigSource{ConfigSource::Found, root_ / "app/bin/tanviro.toml"}));
    EXPECT_EQ(resolve().source.describe_vi(), "Cấu hình: " + (root_ / "app/bin/tanviro.toml").string() + ".");

    // The files under app stay on disk; clearing exe_dir takes them out of the search so that the
    // user folder is reached.
    env_.exe_dir.reset();
    env_.home = (root_ / "home").string();
    write("home/.config/tanviro/tanviro.toml");
    EXPECT_EQ(resolve().source,
              (ConfigSource{ConfigSource::UserDir, root_ / "home/.config/tanviro/tanviro.toml"}));
    EXPECT_NE(resolve().source.describe_vi().find("(thư mục người dùng)"), std::string::npos);
    // With XDG_CONFIG_HOME set, the home folder is not tried even when nothing is there.
    env_.xdg_config_home = (root_ / "xdg").string();
    const Resolved built_in = resolve();
    EXPECT_EQ(built_in.source.kind, ConfigSource::BuiltIn);
    EXPECT_EQ(built_in.source.describe_vi(),
              "Cấu hình: không tìm thấy tanviro.toml, dùng cấu hình mặc định dựng sẵn.");
    EXPECT_EQ(built_in.base_dir, env_.cwd);
    // The default corpus_root resolves to the parent of the base folder: from elsewhere/a to
    // elsewhere.
    EXPECT_EQ(built_in.paths().corpus_root, root_ / "elsewhere");
    EXPECT_FALSE(built_in.has_errors()); // missing data files are warnings only
    write("xdg/tanviro/tanviro.toml");
    EXPECT_EQ(resolve().source.kind, ConfigSource::UserDir);
}

TEST_F(ConfigResolution, UnreadableAndUnparsableFilesGiveOneProblemAndTheBuiltIn)
{
    // The byte 0xFF occurs nowhere in UTF-8. The ui section has no field named theme either, so
    // the message also shows that the encoding is judged before the fields.
    write("tanviro.toml", "schema_version = 1\n[ui]\ntheme = \"\xff\"\n");
    Resolved r = resolve();
    EXPECT_EQ(r.source.kind, ConfigSource::BuiltIn);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems[0].key, "paths.config");
    EXPECT_EQ(r.problems[0].message,
              "Không đọc được " + (root_ / "tanviro.toml").string() + ": nội dung không phải UTF-8 hợp lệ");

    write("tanviro.toml", "schema_version = 1\n\n[ui]\ncolour = \"blue\"\nsentence_examples = 0\n");
    r = resolve();
    EXPECT_EQ(r.source.kind, ConfigSource::BuiltIn);
    EXPECT_FALSE(r.text.has_value());
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems[0].key, "tanviro.toml");
    EXPECT_EQ(r.problems[0].line, 4u);
    EXPECT_TRUE(
        r.problems[0].message.starts_with("Không phân tích được " + (root_ / "tanviro.toml").string() +
                                          ": unknown field `colour`, expected one of `window_width`, "))
        << r.problems[0].message;
    EXPECT_TRUE(r.problems[0].hint.has_value());
    for (std::size_t i = 1; i < r.problems.size(); ++i) {
        EXPECT_FALSE(r.problems[i].line.has_value()); // the built-in has no text to number
    }

    // A fault at the very end of a file that ends in a line feed is on its last line; the reading
    // error's own position still counts the empty line after it.
    const struct
    {
        std::string_view text;
        std::uint32_t line;
        std::string_view position;
    } at_the_end[] = {
        {"schema_version = 1\nx = [\n", 2, "line 3"},
        {"schema_version = 1\nx = [", 2, "line 2"},
        {"schema_version = 1\nx = [\n\n", 3, "line 4"},
    };
    for (const auto &c : at_the_end) {
        write("tanviro.toml", c.text);
        r = resolve();
        ASSERT_FALSE(r.problems.empty());
        EXPECT_EQ(r.problems[0].line, c.line) << c.text;
        const auto failed = Config::load_from(root_ / "tanviro.toml");
        ASSERT_TRUE(std::holds_alternative<ConfigError>(failed));
        EXPECT_NE(std::get<ConfigError>(failed).display().find(c.position), std::string::npos)
            << std::get<ConfigError>(failed).display();
    }

    // The file still holds the last row of the table above, so loading it directly gives a parse
    // error.
    const auto loaded = Config::load_from(root_ / "tanviro.toml");
    ASSERT_TRUE(std::holds_alternative<ConfigError>(loaded));
    EXPECT_EQ(std::get<ConfigError>(loaded).kind, ConfigError::Parse);
    // Reading a folder fails in the system, and the words after the colon are the system's own
    // text for that error.
    const auto folder = Config::load_from(root_);
    ASSERT_TRUE(std::holds_alternative<ConfigError>(folder));
    EXPECT_EQ(std::get<ConfigError>(folder).display(), "lỗi đọc tệp: Is a directory");
}

TEST_F(ConfigResolution, ChecksOfAFileCarryTheirLines)
{
    write("tanviro.toml", "schema_version = 1\n[ui]\nsentence_examples = 0\n[curriculum]\n");
    const Resolved r = resolve();
    EXPECT_EQ(r.source.kind, ConfigSource::Found);
    ASSERT_GE(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0].key, "ui.sentence_examples");
    EXPECT_EQ(r.problems[0].line, 3u);
    EXPECT_EQ(r.problems[1].key, "curriculum.N5");
    EXPECT_EQ(r.problems[1].line, 4u);
    EXPECT_TRUE(r.has_errors());
}

TEST_F(ConfigResolution, OverridesAreTakenAgainstTheCurrentFolder)
{
    // The file lies in conf while the current folder is root_, so an override taken against the
    // file's folder would end up in conf/vault.sqlite and fail the test.
    write("conf/tanviro.toml", "schema_version = 1\n");
    env_.args = {"--config", "conf/tanviro.toml", "--start", "Home"};
    env_.vault_db_env = "vault.sqlite";
    env_.corpus_dir_env = "../corpus";
    Resolved r = resolve();
    EXPECT_EQ(r.config.paths.vault_db, (root_ / "vault.sqlite").string());
    // The ".." is folded away in the text of the path; the corpus folder is never created here.
    EXPECT_EQ(r.config.paths.corpus_root, root_.parent_path().string() + "/corpus");
    EXPECT_EQ(r.config.paths.corpus_db, Paths{}.corpus_db);
    EXPECT_EQ(r.config.ui.start_screen, "Home");
    ASSERT_FALSE(r.problems.empty());
    // The file does not set start_screen, so this problem can only come from --start and shows
    // that the checks run after the overrides.
    EXPECT_EQ(r.problems[0].message, "ui.start_screen = \"Home\" không hợp lệ.");

    // The vault variable is still set, so the new value also shows that --db wins over it.
    env_.args.push_back("--db=/data/../db/v.sqlite");
    r = resolve();
    EXPECT_EQ(r.config.paths.vault_db, "/db/v.sqlite");
    EXPECT_NE(r.config.to_toml().find("vault_db = \"/db/v.sqlite\"\n"), std::string::npos);

    env_.args = {};
    env_.vault_db_env = "";
    // Applies the overrides to a default Config directly, without any file being located or
    // loaded.
    Config c;
    c.apply_env_and_cli_in(env_);
    EXPECT_EQ(c.paths.vault_db, root_.string());
}

} // namespace
} // namespace tanviro
