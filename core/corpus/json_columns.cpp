/*
 * Converts JSON cell text into typed lists by parsing it to a tree, checking the root and then
 * copying out the elements. For records, a shape table names the expected fields, and read_record
 * returns them in slots that the decoder reads by number. Problems travel through the caller's
 * Failure while the return value is empty, so the failure is meaningful only when no list came
 * back. The parsed tree lives only as long as the call, and the results own their strings.
 */
#include "corpus/json_columns.h"

#include "corpus/json_record.h"

#include <array>

namespace tanviro::corpus::json {

namespace {

// The order here fixes the indexes in decode_turns: slot 0 is speaker and slot 3 is text_vi.
// Moving a row means changing the decoder too. Only reading is flagged differently, and it alone
// goes through optional_string; the others are dereferenced directly.
constexpr std::array<Field, 4> kTurnFields = {{
    {"speaker", Type::String, true, false},
    {"text_ja", Type::String, true, false},
    {"reading", Type::String, false, true},
    {"text_vi", Type::String, true, false},
}};
constexpr Shape kTurn{kTurnFields, 4};

// Slots 0 to 5 as read by decode_questions. answer_index is declared Count, unlike q_no, because
// it is converted to std::size_t, where a negative number would wrap to a huge index.
constexpr std::array<Field, 6> kQuestionFields = {{
    {"q_no", Type::Integer, true, false},
    {"question_ja", Type::String, true, false},
    {"question_vi", Type::String, false, true},
    {"options", Type::StringList, true, false},
    {"answer_index", Type::Count, true, false},
    {"explanation_vi", Type::String, false, true},
}};
constexpr Shape kQuestion{kQuestionFields, 6};

std::optional<std::string> optional_string(const Value *value)
{
    // A null slot becomes an empty optional, whereas an empty string in the cell stays a present,
    // empty value.
    if (value == nullptr)
        return std::nullopt;
    return value->string;
}

// The root array of a column, or a failure.
const Value *root_array(const ParseResult &parsed, Failure &failure)
{
    if (!parsed.document) {
        failure = parsed.failure;
        return nullptr;
    }
    if (!check_type(*parsed.document, parsed.document->root, Type::Array, failure))
        return nullptr;
    // Points into the caller's ParseResult, which must therefore stay alive while the root is
    // used.
    return &parsed.document->root;
}

} // namespace

std::optional<std::vector<types::DialogueTurn>> decode_turns(std::string_view text, Failure &failure)
{
    const ParseResult parsed = parse(text);
    const Value *root = root_array(parsed, failure);
    if (root == nullptr)
        return std::nullopt;
    std::vector<types::DialogueTurn> turns;
    turns.reserve(root->items.size());
    for (const Value &element : root->items) {
        const auto f = read_record(*parsed.document, element, kTurn, failure);
        // One bad element drops the turns already collected, so no partial list escapes. An empty
        // array, by contrast, succeeds with an empty list.
        if (!f)
            return std::nullopt;
        turns.push_back(
            types::DialogueTurn{(*f)[0]->string, (*f)[1]->string, optional_string((*f)[2]), (*f)[3]->string});
    }
    return turns;
}

std::optional<std::vector<types::ComprehensionQuestion>> decode_questions(std::string_view text,
                                                                          Failure &failure)
{
    const ParseResult parsed = parse(text);
    const Value *root = root_array(parsed, failure);
    if (root == nullptr)
        return std::nullopt;
    std::vector<types::ComprehensionQuestion> questions;
    questions.reserve(root->items.size());
    for (const Value &element : root->items) {
        const auto f = read_record(*parsed.document, element, kQuestion, failure);
        if (!f)
            return std::nullopt;
        questions.push_back(types::ComprehensionQuestion{
            (*f)[0]->integer, (*f)[1]->string, optional_string((*f)[2]), strings_of(*(*f)[3]),
            static_cast<std::size_t>((*f)[4]->integer), optional_string((*f)[5])});
    }
    return questions;
}

std::optional<std::vector<std::string>> decode_strings(std::string_view text, Failure &failure)
{
    const ParseResult parsed = parse(text);
    if (!parsed.document) {
        failure = parsed.failure;
        return std::nullopt;
    }
    // Asks for the list type in one check, where decode_integers checks the array first and then
    // each element.
    if (!check_type(*parsed.document, parsed.document->root, Type::StringList, failure))
        return std::nullopt;
    return strings_of(parsed.document->root);
}

std::optional<std::vector<std::int64_t>> decode_integers(std::string_view text, Failure &failure)
{
    const ParseResult parsed = parse(text);
    const Value *root = root_array(parsed, failure);
    if (root == nullptr)
        return std::nullopt;
    std::vector<std::int64_t> ids;
    ids.reserve(root->items.size());
    for (const Value &element : root->items) {
        if (!check_type(*parsed.document, element, Type::Integer, failure))
            return std::nullopt;
        ids.push_back(element.integer);
    }
    return ids;
}

} // namespace tanviro::corpus::json
