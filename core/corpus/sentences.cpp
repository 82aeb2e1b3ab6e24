// Example sentences, queried from the `sentences` table on demand.
#include "corpus/corpus.h"
#include "corpus/sql.h"
#include "text/text.h"

#include <sqlite3.h>

#include <algorithm>

namespace tanviro::corpus {

namespace {

// Bounds on n_chars that sentences_with passes as the preferred length. They rank rows and filter
// none out: a 7-character sentence can still come back, after the 8 to 60 ones with the same
// translation status.
constexpr std::int64_t kWindowMin = 8;
constexpr std::int64_t kWindowMax = 60;

} // namespace

// Builds a LIKE pattern that finds the fragment as literal text anywhere in a sentence: 50%_a
// becomes %50\%\_a%. The backslash must stay the same as in the escape clause of both sentence
// queries.
std::string loader::escape_like(std::string_view fragment)
{
    std::string pattern = "%";
    for (const char c : fragment) {
        // The backslash itself needs escaping too, or one inside the fragment would change how the
        // next character is read.
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

Result<std::vector<types::Sentence>> Corpus::sentences_matching(const SentenceQuery &query) const
{
    std::vector<types::Sentence> sentences;
    // An empty fragment would turn into %%, which matches any text, so it is answered before the
    // database is touched.
    if (tanviro::is_blank(query.fragment) || query.limit == 0)
        return sentences;
    sqlite3 *db = conn.get();
    TANVIRO_CORPUS_TRY(stmt, m_sentences_matching.get(db, sql::kSentencesMatching));
    const std::string pattern = loader::escape_like(query.fragment);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding keeps no pointer into this
    // local string.
    sqlite3_bind_text(stmt, 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, query.min_chars);
    sqlite3_bind_int64(stmt, 3, query.max_chars);
    // A limit beyond the signed range is no limit at all.
    const auto limit = query.limit > static_cast<std::size_t>(INT64_MAX)
                           ? INT64_MAX
                           : static_cast<std::int64_t>(query.limit);
    // LIMIT applies after the ORDER BY, so the cut keeps the best-ranked rows.
    sqlite3_bind_int64(stmt, 4, limit);
    Rows rows = Rows::borrow(db, stmt, "sentences");
    while (true) {
        TANVIRO_CORPUS_TRY(more, rows.step());
        if (!more)
            return sentences;
        TANVIRO_CORPUS_TRY(id, rows.text(0));
        TANVIRO_CORPUS_TRY(ja, rows.text(1));
        TANVIRO_CORPUS_TRY(vi, rows.optional_text(2));
        TANVIRO_CORPUS_TRY(en, rows.optional_text(3));
        sentences.push_back(types::Sentence{std::move(id), std::move(ja), std::move(vi), std::move(en)});
    }
}

Result<std::vector<types::Sentence>> Corpus::sentences_with(std::string_view fragment,
                                                            std::size_t limit) const
{
    // Filled by position, so this order must follow the fields of SentenceQuery.
    return sentences_matching(SentenceQuery{std::string(fragment), limit, kWindowMin, kWindowMax});
}

// Lets SQL narrow the rows by fragment, then matches patterns, sorts and cuts in memory. The limit
// can't move into the query: the first sort key is the pattern index, known only once first_match
// has run, so an early cut could lose the best rows.
Result<std::vector<types::CombinedSentence>>
Corpus::combined_sentences(const SentenceQuery &query, const pattern::PatternSet &patterns) const
{
    // Holds the sort keys beside each result, so the comparator need not work them out again.
    struct Kept
    {
        types::CombinedSentence combined;
        std::int64_t n_chars;
        bool translated;
        bool in_window;
    };
    std::vector<types::CombinedSentence> result;
    if (tanviro::is_blank(query.fragment) || query.limit == 0 || patterns.entries.empty())
        return result;
    sqlite3 *db = conn.get();
    TANVIRO_CORPUS_TRY(stmt, m_sentences_combined.get(db, sql::kSentencesCombined));
    const std::string like = loader::escape_like(query.fragment);
    sqlite3_bind_text(stmt, 1, like.data(), static_cast<int>(like.size()), SQLITE_TRANSIENT);
    Rows rows = Rows::borrow(db, stmt, "sentences");
    std::vector<Kept> kept;
    while (true) {
        TANVIRO_CORPUS_TRY(more, rows.step());
        if (!more)
            break;
        // The type must be read before sqlite3_column_text, which may convert the value. A NULL or
        // non-text ja skips the row and does not fail the search.
        if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT)
            continue;
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        // The byte count is asked for after the text, so it measures the UTF-8 form just fetched.
        const std::string_view ja(bytes != nullptr ? bytes : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
        if (!tanviro::is_valid_utf8(ja))
            continue;
        const auto found = patterns.first_match(ja);
        if (!found)
            continue;
        // ja points into SQLite's row memory, which the next step invalidates, so a row that is
        // kept needs its own copy.
        std::string text(ja);
        TANVIRO_CORPUS_TRY(n_chars, rows.integer(4));
        TANVIRO_CORPUS_TRY(id, rows.text(0));
        TANVIRO_CORPUS_TRY(vi, rows.optional_text(2));
        TANVIRO_CORPUS_TRY(en, rows.optional_text(3));
        const bool translated = vi && !tanviro::is_blank(*vi);
        // Both ends count as inside, as with BETWEEN in the other query.
        const bool in_window = query.min_chars <= n_chars && n_chars <= query.max_chars;
        kept.push_back(
            Kept{{types::Sentence{std::move(id), std::move(text), std::move(vi), std::move(en)}, *found},
                 n_chars,
                 translated,
                 in_window});
    }
    // After the pattern index, the keys run in the same order as in kSentencesMatching. An
    // untranslated sentence with pattern index 0 thus comes before a translated one with index 1.
    // Rows equal on all five keys stay in the order they were read.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        if (a.combined.pattern_index != b.combined.pattern_index)
            return a.combined.pattern_index < b.combined.pattern_index;
        if (a.translated != b.translated)
            return a.translated;
        if (a.in_window != b.in_window)
            return a.in_window;
        if (a.n_chars != b.n_chars)
            return a.n_chars < b.n_chars;
        return a.combined.sentence.ja < b.combined.sentence.ja;
    });
    const std::size_t count = std::min(query.limit, kept.size());
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        result.push_back(std::move(kept[i].combined));
    return result;
}

// Passes each text to visit without building a list. The view holds only during that call, so a
// visitor that keeps the text must copy it. Values that are not text or not valid UTF-8 are passed
// over silently.
Result<void> Corpus::for_each_sentence_ja(const std::function<void(std::string_view)> &visit) const
{
    sqlite3 *db = conn.get();
    auto rows = Rows::prepare(db, sql::kSentenceTexts, "sentences");
    if (!rows)
        return last_error(db);
    while (true) {
        TANVIRO_CORPUS_TRY(more, rows->step());
        if (!more)
            return {};
        sqlite3_stmt *stmt = rows->statement();
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT)
            continue;
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const std::string_view text(bytes != nullptr ? bytes : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        if (tanviro::is_valid_utf8(text))
            visit(text);
    }
}

} // namespace tanviro::corpus
