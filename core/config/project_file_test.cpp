// The project's own tanviro.toml at the root of the checkout is the built-in configuration with
// one line different: its corpus root is the project root itself, where the built-in text, taken
// against the current folder, names the folder above it.
#include "config/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tanviro {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(std::string_view text)
{
    std::vector<std::string> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ProjectConfiguration, IsTheBuiltInTextButForItsCorpusRoot)
{
    const fs::path path = fs::path(TANVIRO_PROJECT_ROOT) / "tanviro.toml";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path << " is missing";
    std::ostringstream text;
    text << file.rdbuf();

    const std::vector<std::string> project = lines_of(text.str());
    const std::vector<std::string> built_in = lines_of(Config::built_in_text());
    ASSERT_EQ(project.size(), built_in.size()) << "the two files have drifted apart";
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < project.size(); ++i) {
        if (project[i] != built_in[i]) {
            differing.push_back(i);
            EXPECT_EQ(built_in[i], "corpus_root = \"..\"") << "line " << i + 1 << " differs: " << project[i];
            EXPECT_EQ(project[i], "corpus_root = \".\"") << "line " << i + 1;
        }
    }
    EXPECT_EQ(differing.size(), 1u) << "exactly the corpus root differs";
    EXPECT_EQ(text.str().back(), '\n');

    // Found from the project root, it reads without an error and roots the data there.
    ResolveEnv env;
    env.cwd = TANVIRO_PROJECT_ROOT;
    const Resolved resolved = Config::resolve_in(env);
    EXPECT_EQ(resolved.source, (ConfigSource{ConfigSource::Found, path}));
    EXPECT_FALSE(resolved.has_errors());
    EXPECT_EQ(fs::path(resolved.paths().corpus_root), fs::path(TANVIRO_PROJECT_ROOT));
}

} // namespace
} // namespace tanviro
