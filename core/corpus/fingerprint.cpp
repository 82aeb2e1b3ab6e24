// The corpus fingerprint: a sum of FNV-1a record hashes (so row order does not matter)
// and the size of the sentence table.
#include "corpus/corpus.h"
#include "corpus/folding.h"
#include "corpus/sql.h"
#include "text/text.h"

#include <sqlite3.h>

#include <cinttypes>
#include <cstdio>

namespace tanviro::corpus {

namespace {

// Ending each field with this byte keeps field borders in the hash: "ab", "c" and "a", "bc" give
// different bytes.
constexpr char kUnit = '\x1F';
constexpr std::string_view kRecord = "\x1E";

// Builds one record's bytes: fields each followed by the unit separator.
class RecordHash
{
public:
    // The tag is hashed as the first field, so records of different tables differ even when their
    // other fields agree.
    explicit RecordHash(std::string_view tag) { field(tag); }
    RecordHash &field(std::string_view text)
    {
        m_bytes += text;
        m_bytes += kUnit;
        return *this;
    }
    // An absent number becomes an empty field and 0 becomes "0", so the two hash differently.
    RecordHash &number(std::optional<std::int64_t> value)
    {
        const std::string digits = value ? std::to_string(*value) : std::string();
        return field(digits);
    }
    // Absent and empty texts both give an empty field and hash alike.
    RecordHash &field(const std::optional<std::string> &text) { return field(piece(text)); }
    // This overload and the next are exact matches. Without them a string or a literal would
    // convert equally well to a string view or an optional string, and the call would be
    // ambiguous.
    RecordHash &field(const std::string &text) { return field(std::string_view(text)); }
    RecordHash &field(const char *text) { return field(std::string_view(text)); }
    // Lists are joined as written, so ["a,b"] and ["a", "b"] hash alike with ",".
    RecordHash &field(const std::vector<std::string> &list, std::string_view separator)
    {
        return field(joined(list, separator));
    }
    std::uint64_t value() const { return fnv1a64(m_bytes); }

private:
    std::string m_bytes;
};

} // namespace

// Unsigned addition wraps and does not depend on order, and a repeated record still changes the
// total. Changing a field, its place in the chain or a separator changes the fingerprint of an
// unchanged corpus.
std::string Corpus::fingerprint() const
{
    std::uint64_t total = 0;
    for (const Vocab &v : vocab) {
        total += RecordHash("v")
                     .field(v.expression)
                     .field(v.reading)
                     .field(v.levels, ",")
                     .field(v.gloss_vi, kRecord)
                     .field(v.gloss_en, kRecord)
                     .field(v.han_viet)
                     .field(v.common ? "1" : "0")
                     .value();
    }
    for (const Kanji &k : kanji) {
        total += RecordHash("k")
                     .field(k.character)
                     .field(k.level)
                     .number(k.strokes)
                     .number(k.grade)
                     .number(k.freq)
                     .field(k.on_readings, ",")
                     .field(k.kun_readings, ",")
                     .field(k.meanings_vi, kRecord)
                     .field(k.han_viet, ",")
                     .value();
    }
    for (const Grammar &g : grammar) {
        // Of the examples just their number is hashed, so editing an example's text leaves the
        // fingerprint as it was.
        total += RecordHash("g")
                     .number(g.id)
                     .field(g.pattern)
                     .field(g.level)
                     .field(g.source)
                     .number(g.lesson)
                     .field(g.meaning_en)
                     .field(g.explanation_vi)
                     .field(std::to_string(g.examples.size()))
                     .value();
    }

    // -1 stays when the totals cannot be read, for instance without a sentence table, which keeps
    // that case apart from an empty table's 0.
    std::int64_t sentences = -1;
    std::int64_t characters = -1;
    sqlite3_stmt *stmt = nullptr;
    // The order matters: a statement is stepped only once prepared, and its columns are read only
    // once a row is there.
    if (sqlite3_prepare_v2(conn.get(), sql::kSentenceTotals, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER &&
        sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
        sentences = sqlite3_column_int64(stmt, 0);
        characters = sqlite3_column_int64(stmt, 1);
    }
    // Runs on failure too, since finalizing a null statement does nothing.
    sqlite3_finalize(stmt);

    // Sixteen zero-padded digits and the closing NUL, so the hash part has a fixed width.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, total);
    return "v" + std::to_string(vocab.size()) + "k" + std::to_string(kanji.size()) + "g" +
           std::to_string(grammar.size()) + "s" + std::to_string(sentences) + "c" +
           std::to_string(characters) + "-" + hex;
}

} // namespace tanviro::corpus
