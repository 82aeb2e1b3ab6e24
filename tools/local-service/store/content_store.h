#pragma once

// The sample content in the database: words, kanji, grammar points, courses
// and their lessons, exam questions, reading and listening passages,
// conversations, sentence patterns, collocations, Sino-Vietnamese sound rules
// and root-diagnosis questions. The JSON files of the content folder are
// decoded with the application's strict records and loaded anew at every
// start, in file order.

#include "store/service_db.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

namespace tanviro::service {

// A content file is missing or does not decode; what() names the file.
class ContentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class ContentKind {
    vocab,
    kanji,
    grammar,
    course,
    lesson,
    exam,
    reading,
    listening,
    conversation,
    pattern,
    collocation,
    hanvietRule,
    bottleneck,
};

// The content files, one per kind, by name ("vocab.json", ...).
QString contentFileName(ContentKind kind);

class ContentStore
{
public:
    explicit ContentStore(ServiceDb &db) : m_db(db) {}

    // Replaces the content tables with the files of `folder`; throws
    // ContentError (nothing is replaced then) or StorageError.
    void reload(const QString &folder);

    // Items of a kind in file order, of the level when one is given (not
    // empty), whose search text holds `text` without regard to case (every
    // item when it is empty), or, for words, whose reading holds the kana of
    // `text` written in romaji ("taberu" finds たべる, "terebi" テレビ); for
    // words the spaces around `text` do not count. At most `limit`.
    std::vector<nlohmann::json> find(ContentKind kind, const QString &text,
                                     const std::optional<QString> &level, qint64 limit);
    // The item of a kind with that key (a course id, "<course>/<lesson>").
    std::optional<nlohmann::json> byKey(ContentKind kind, const QString &key);

private:
    ServiceDb &m_db;
};

} // namespace tanviro::service
