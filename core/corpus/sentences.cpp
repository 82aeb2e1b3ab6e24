// Example sentences, queried from the `sentences` table on demand.
#include "corpus/corpus.h"
#include "corpus/sql.h"
#include "text/text.h"

#include <sqlite3.h>

namespace tanviro::corpus {

namespace {

constexpr std::int64_t kWindowMin = 8;
constexpr std::int64_t kWindowMax = 60;

} // namespace

std::string loader::escape_like(std::string_view fragment)
{
    std::string pattern = "%";
    for (const char c : fragment) {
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
    if (tanviro::is_blank(query.fragment) || query.limit == 0)
        return sentences;
    sqlite3 *db = conn.get();
    TANVIRO_CORPUS_TRY(stmt, m_sentences_matching.get(db, sql::kSentencesMatching));
    const std::string pattern = loader::escape_like(query.fragment);
    sqlite3_bind_text(stmt, 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, query.min_chars);
    sqlite3_bind_int64(stmt, 3, query.max_chars);
    // A limit beyond the signed range is no limit at all.
    const auto limit = query.limit > static_cast<std::size_t>(INT64_MAX)
                           ? INT64_MAX
                           : static_cast<std::int64_t>(query.limit);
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
    return sentences_matching(SentenceQuery{std::string(fragment), limit, kWindowMin, kWindowMax});
}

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
