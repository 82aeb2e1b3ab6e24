// Fixture databases for the corpus tests: the scripts of testdata/ plus per-test SQL.
#pragma once

#include "corpus/corpus.h"
#include "sql_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tanviro::corpus::testing {

inline std::string testdata(const char *name)
{
    return tanviro::testing::SqlFixture::script(std::string(TANVIRO_CORPUS_TESTDATA) + "/" + name);
}

class CorpusTest : public ::testing::Test
{
protected:
    // The dictionary tables, then (when asked) the content tables, then `extra`.
    std::filesystem::path database(const std::vector<std::string> &extra = {}, bool content = true)
    {
        std::vector<std::string> scripts{testdata("dictionary.sql")};
        if (content)
            scripts.push_back(testdata("content.sql"));
        scripts.insert(scripts.end(), extra.begin(), extra.end());
        return files.database("db" + std::to_string(++m_count) + ".sqlite", scripts);
    }

public:
    static Corpus opened_for_test(const std::filesystem::path &db) { return opened(db); }

protected:
    static Corpus opened(const std::filesystem::path &db)
    {
        auto corpus = Corpus::open_with(CorpusPaths{db, {}, {}, {}, {}});
        if (!corpus)
            throw std::runtime_error(corpus.error().display());
        return std::move(*corpus);
    }

    static Error failed(const CorpusPaths &paths)
    {
        auto corpus = Corpus::open_with(paths);
        if (corpus)
            throw std::runtime_error("the open succeeded");
        return corpus.error();
    }
    static Error failed(const std::filesystem::path &db) { return failed(CorpusPaths{db, {}, {}, {}, {}}); }

    tanviro::testing::SqlFixture files;

private:
    int m_count = 0;
};

} // namespace tanviro::corpus::testing
