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

// Whether two lexicons hold the same keys, each with the same forms in the same order.
inline ::testing::AssertionResult same_lexicon(const segment::Lexicon &ours, const segment::Lexicon &theirs)
{
    // The sizes are compared first, so that the loop below can use one key number on both sides
    // without running past the end of `theirs`.
    if (ours.key_count() != theirs.key_count() || ours.max_len != theirs.max_len)
        return ::testing::AssertionFailure() << ours.key_count() << " keys against " << theirs.key_count();
    // Keys are paired by number, not looked up, so the same keys in another order count as a
    // difference.
    for (std::uint32_t k = 0; k < ours.key_count(); ++k) {
        const std::string_view key = theirs.key(k);
        if (ours.key(k) != key)
            return ::testing::AssertionFailure() << "key " << k << ": " << ours.key(k) << " against " << key;
        const auto a = ours.forms_of(k);
        const auto b = theirs.forms_of(k);
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << key << ": " << a.size() << " forms against " << b.size();
        for (std::size_t f = 0; f < a.size(); ++f) {
            if (a[f].vocab != b[f].vocab || a[f].kind != b[f].kind ||
                ours.text_of(key, a[f]) != theirs.text_of(key, b[f]))
                return ::testing::AssertionFailure() << key << ": form " << f << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// Each test has its own fixture object and so its own `files` and counter. The open helpers throw
// instead of using fatal assertions, because those need a function that returns nothing.
class CorpusTest : public ::testing::Test
{
protected:
    // The dictionary tables, then (when asked) the content tables, then `extra`.
    std::filesystem::path database(const std::vector<std::string> &extra = {}, bool content = true)
    {
        std::vector<std::string> scripts{testdata("dictionary.sql")};
        if (content)
            scripts.push_back(testdata("content.sql"));
        // The extra scripts go last, so they can change or fill the tables that the earlier
        // scripts set up.
        scripts.insert(scripts.end(), extra.begin(), extra.end());
        // The counter rises before use: the first call names db1.sqlite and the second db2.sqlite,
        // so one test can hold several databases.
        return files.database("db" + std::to_string(++m_count) + ".sqlite", scripts);
    }

public:
    // Gives code outside the fixture's subclasses access to the protected `opened`.
    static Corpus opened_for_test(const std::filesystem::path &db) { return opened(db); }

protected:
    static Corpus opened(const std::filesystem::path &db)
    {
        // Only the database is given; without the other four paths, the corpus has no audio,
        // rules, manifest or assets root.
        auto corpus = Corpus::open_with(CorpusPaths{db, {}, {}, {}, {}});
        if (!corpus)
            throw std::runtime_error(corpus.error().display());
        return std::move(*corpus);
    }

    // The reverse of `opened`: a successful open is the failure here, and the error is handed back
    // for the test to inspect.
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
