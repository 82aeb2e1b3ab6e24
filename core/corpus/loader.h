// The loaders of the corpus: the dictionary and content tables of the database and the
// two JSON side files. Each runs once per open on the open connection, keeps no state and
// returns its records or the corpus error; nothing is half-returned.
#pragma once

#include "corpus/error.h"
#include "corpus/types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace tanviro::corpus::loader {

using Warnings = std::vector<std::string>;
using ImageMap = std::unordered_map<std::string, std::vector<types::VocabImage>>;

// A LIKE pattern matching the fragment literally anywhere, with "\\" as the escape character.
std::string escape_like(std::string_view fragment);

// The furigana column: every segment, or the empty list when the text is absent or malformed.
std::vector<types::Ruby> json_ruby(std::optional<std::string_view> text);

// The grammar examples column: the valid examples with a non-blank Japanese sentence; bad
// elements are skipped, a text that is no array gives none.
std::vector<types::GrammarExample> json_examples(std::optional<std::string> text);

// Told of the records of a table as they are read, so that work on them can begin before the
// last is read.
class Runs
{
public:
    // How many records make a run.
    static constexpr std::size_t kLength = 512;

    // Before the first record: about how many there will be.
    virtual void expecting(std::size_t records) = 0;
    // The records [first, last), complete; each run follows the one before.
    virtual void read(std::size_t first, std::size_t last) = 0;
    // Before the list moves its records to make room for more.
    virtual void moving() = 0;

protected:
    ~Runs() = default;
};

// Required tables: a missing table (or column) is MissingTable, a bad value Sqlite.
Result<std::vector<types::Vocab>> load_vocab(sqlite3 *db);
// The vocabulary into `vocab`, telling `runs` (when given) of its entries as they are read.
Result<void> load_vocab(sqlite3 *db, std::vector<types::Vocab> &vocab, Runs *runs);
Result<std::vector<types::Kanji>> load_kanji(sqlite3 *db);
Result<std::vector<types::Grammar>> load_grammar(sqlite3 *db);

// Optional tables: an absent table gives an empty list. Bad JSON cells of turns, reading
// questions and listening options append a message to `warnings` and load empty.
Result<std::vector<types::SentencePattern>> load_sentence_patterns(sqlite3 *db);
Result<std::vector<types::ReadingPassage>> load_reading_passages(sqlite3 *db, Warnings &warnings);
Result<std::vector<types::ListeningPassage>> load_listening_passages(sqlite3 *db, Warnings &warnings);
Result<std::vector<types::ConversationDialogue>> load_conversations(sqlite3 *db, Warnings &warnings);
Result<std::vector<types::ExamQuestion>> load_exam_questions(sqlite3 *db);

// The Sino-Vietnamese rules file: the rules with an accuracy of at least 0.8 measured on at
// least 20 characters, most accurate first (onset rules ahead of rime rules on a tie).
Result<std::vector<types::HvRule>> load_hv_rules(const std::filesystem::path &path);

// The image manifest: each word's pictures that exist as regular files under the assets
// root, illustrations first; words left without pictures are left out.
Result<ImageMap> load_images(const std::filesystem::path &manifest, const std::filesystem::path &assets_root);

} // namespace tanviro::corpus::loader
