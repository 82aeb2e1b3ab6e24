/*
 * Checks path expansion on text alone, so none of the folders named here has to exist. The cases
 * run from lexical normalisation and the tilde up to the full expansion and the resolved paths of
 * a whole configuration. Tests whose results involve the home folder set the environment through
 * ScopedEnv, which keeps them independent of the machine's own HOME.
 */
#include "config/config.h"
#include "config/env_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using path_expansion::expand;
using path_expansion::expand_tilde;
using path_expansion::normalise;
using testing::ScopedEnv;

TEST(PathExpansion, NormalisesLexicallyKeepingLeadingDotDot)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/a/b/../c", "/a/c"}, {"a/../..", ".."}, {"/..", "/.."},         {"./a/./b/", "a/b"}, {"a/..", "."},
        {"//a//b", "/a/b"},    {"/", "/"},        {"../../x", "../../x"}, {"/../a/..", "/.."}, {"", "."},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(normalise(input).string(), expected) << input;
    }
}

TEST(PathExpansion, TildeBecomesTheHomeFolder)
{
    ScopedEnv home("HOME", "/home/hoa");
    // Removed so that only HOME can supply the folder in the cases below.
    ScopedEnv profile("USERPROFILE", std::nullopt);
    const std::pair<const char *, const char *> cases[] = {
        {"~", "/home/hoa/"},
        {"~/x", "/home/hoa/x"},
        {"~/~/x", "/home/hoa/x"},
        {"~/~x", "/home/hoa/x"},
        {"~hoa/x", "~hoa/x"},
        {"a/~/x", "a/~/x"},
        {"", ""},
        {"~//etc", "/etc"},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(expand_tilde(input).string(), expected) << input;
    }
    {
        ScopedEnv no_home("HOME", std::nullopt);
        ScopedEnv fallback("USERPROFILE", "/users/hoa");
        EXPECT_EQ(expand_tilde("~/x").string(), "/users/hoa/x");
    }
    {
        // Needs USERPROFILE to be unset again after the block above; otherwise the fallback would
        // supply a home folder and "~/x" would be expanded.
        ScopedEnv not_unicode("HOME", "/home/\xff");
        EXPECT_EQ(expand_tilde("~/x").string(), "~/x");
        // Without a home folder "~" is an ordinary name, taken against the base folder.
        EXPECT_EQ(expand("/base", "/root", "~/x").string(), "/base/~/x");
    }
}

TEST(PathExpansion, ExpandsPlaceholderTildeAndBase)
{
    ScopedEnv home("HOME", "/home/hoa");
    EXPECT_EQ(expand("/p/q", "/p/q", "{corpus_root}/data/processed/user_vault.sqlite").string(),
              "/p/q/data/processed/user_vault.sqlite");
    EXPECT_EQ(expand("/p/q", "/elsewhere", "data/x.json").string(), "/p/q/data/x.json");
    // Plain replacement gives "/r/a//r"; normalising then drops the doubled slash.
    EXPECT_EQ(expand("/b", "/r", "{corpus_root}/a/{corpus_root}").string(), "/r/a/r");
    // No lookup of other users' homes takes place, so this is a relative name under the base
    // folder.
    EXPECT_EQ(expand("/b", "/r", "~hoa/x").string(), "/b/~hoa/x");
    // The tilde is expanded before "..", which removes "x" and not the home folder.
    EXPECT_EQ(expand("/b", "/r", "~/x/../y").string(), "/home/hoa/y");
    // Joining an empty path gives "/cwd/", and normalising takes the trailing slash away.
    EXPECT_EQ(path_expansion::absolutise("/cwd", "").c_str(), std::string("/cwd"));
    EXPECT_EQ(path_expansion::absolutise("/cwd", "db/../v.sqlite"), "/cwd/v.sqlite");
    EXPECT_EQ(path_expansion::absolutise("/cwd", "{corpus_root}/v"), "/cwd/{corpus_root}/v");
    EXPECT_EQ(path_expansion::display(std::filesystem::path("/a/\xff")), "/a/\xEF\xBF\xBD");
}

TEST(PathExpansion, CorpusPathsOfARecord)
{
    const Config &built_in = Config::built_in();
    // The built-in corpus root is "..", so the folder above the base is expected.
    EXPECT_EQ(built_in.corpus_root_abs("/work/tool").string(), "/work");
    EXPECT_EQ(built_in.corpus_paths("/work/tool").corpus_db.string(), "/work/data/processed/jlpt.sqlite");

    Config c;
    // Absolute, so the base plays no part in it; "data" and ".." cancel out and leave "/abs".
    c.paths.corpus_root = "/abs/./data/..";
    c.paths.audio_dir = "audio";
    const ResolvedPaths paths = c.corpus_paths("/base");
    EXPECT_EQ(paths.corpus_root.string(), "/abs");
    EXPECT_EQ(paths.vault_db.string(), "/abs/data/processed/user_vault.sqlite");
    // Without the placeholder the entry lands under the base folder, although the corpus root is
    // elsewhere.
    EXPECT_EQ(paths.audio_dir.string(), "/base/audio");
    EXPECT_EQ(c.expand_path("/base", "{corpus_root}/lessons.tsv").string(), "/abs/lessons.tsv");
}

} // namespace
} // namespace tanviro
