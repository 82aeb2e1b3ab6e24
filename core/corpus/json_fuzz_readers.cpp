/*
 * Feeds the same text to each corpus reader and compares the results with an independent parse of
 * that text. The element count of the top-level array is taken first and serves as the yardstick
 * for the list readers. Helpers turn each broken rule into a short description, and the first one
 * found ends the run and is returned. Most inputs are expected to be rejected by most readers; a
 * rejection counts as a problem only when its error breaks the rules for messages.
 */
#include "json_fuzz_readers.h"

#include "corpus/json_columns.h"
#include "corpus/json_value.h"
#include "corpus/loader.h"
#include "corpus/side_file.h"
#include "corpus/text.h"
#include "text/text.h"

namespace tanviro::corpus::testing {

namespace {

// The number of elements of the text's top-level array, when it is one.
std::optional<std::size_t> array_size(std::string_view text)
{
    // Counts elements without looking at their types, so the result does not depend on what a
    // particular column expects.
    const json::ParseResult parsed = json::parse(text);
    if (!parsed.document || parsed.document->root.kind != json::Value::Kind::Array)
        return std::nullopt;
    return parsed.document->root.items.size();
}

// A failure says where it happened and stays valid UTF-8, whatever the input held.
bool has_position(const std::string &message)
{
    return message.find(" at line ") != std::string::npos && tanviro::is_valid_utf8(message);
}

// A decoded column must hold every element of the array; a failure must say where.
template <typename List>
std::optional<std::string> check_column(const char *name, const std::optional<List> &list,
                                        const json::Failure &failure, std::optional<std::size_t> elements)
{
    if (list) {
        // A list from text that is not an array is as wrong as a short one: for three elements
        // only a list of exactly three passes.
        if (!elements || list->size() != *elements)
            return std::string(name) + ": a partial or invented list";
        return std::nullopt;
    }
    if (!has_position(failure.message))
        return std::string(name) + ": failure without a position: " + failure.message;
    return std::nullopt;
}

// All-or-nothing readers that never report: a non-empty result holds every element.
template <typename List>
std::optional<std::string> check_whole(const char *name, const List &list,
                                       std::optional<std::size_t> elements)
{
    // An empty list always passes, since these readers return the same thing for an empty array
    // and for text they reject.
    if (!list.empty() && (!elements || list.size() != *elements))
        return std::string(name) + ": a partial list";
    return std::nullopt;
}

template <typename T> std::optional<std::string> check_side_file(const char *name, const Result<T> &result)
{
    // Success is accepted without further checks. An error must be of the Json kind and carry a
    // position, so any other kind of error is reported as a problem.
    if (!result && (result.error().kind() != Error::Kind::Json || !has_position(result.error().message())))
        return std::string(name) + ": " + result.error().display();
    return std::nullopt;
}

} // namespace

std::optional<std::string> check_json_readers(std::string_view text)
{
    const std::string owned(text);
    // Parsed before any reader runs, because the count is the reference for the checks below.
    const auto elements = array_size(text);
    json::Failure failure;

    const auto turns = json::decode_turns(text, failure);
    if (auto problem = check_column("turns", turns, failure, elements))
        return problem;
    const auto questions = json::decode_questions(text, failure);
    if (auto problem = check_column("questions", questions, failure, elements))
        return problem;
    const auto strings = json::decode_strings(text, failure);
    if (auto problem = check_column("strings", strings, failure, elements))
        return problem;
    const auto integers = json::decode_integers(text, failure);
    if (auto problem = check_column("integers", integers, failure, elements))
        return problem;

    if (auto problem = check_whole("ruby", loader::json_ruby(owned), elements))
        return problem;
    types::Kanji kanji;
    kanji.radical_breakdown_json = owned;
    if (auto problem = check_whole("components", kanji.components(), elements))
        return problem;
    const auto examples = loader::json_examples(owned);
    // Only an upper bound, as this reader may leave elements out: two examples from three elements
    // are fine, four are not. For text that is not an array the bound is 0, so any example at all
    // is a problem.
    if (examples.size() > elements.value_or(0))
        return "examples: more examples than elements";
    for (const auto &example : examples) {
        if (example.ja.empty())
            return "examples: a blank sentence was kept";
    }
    (void)text::json_strings(owned);
    (void)text::fold_vi(text);
    (void)text::is_hanviet_bracket_artefact(text);

    // These two readers expect an object at the root, as their seeds show, so the array count says
    // nothing about them and only their errors are checked.
    if (auto problem = check_side_file("rules", decode_hv_rules(text)))
        return problem;
    if (auto problem = check_side_file("manifest", decode_images(text, "/nonexistent-assets-root")))
        return problem;
    return std::nullopt;
}

const std::vector<std::string> &json_reader_seeds()
{
    // Built once, on the first call, and the same vector is returned afterwards, so callers may
    // keep the reference. Several seeds mix records written as objects with records written as
    // plain arrays, to start mutations from both forms.
    static const std::vector<std::string> seeds = {
        R"([{"speaker":"A","text_ja":"はい","reading":null,"text_vi":"Vâng"},["B","x",null,"y"]])",
        R"([{"q_no":1,"question_ja":"?","options":["a","b"],"answer_index":1},[2,"?",null,[],0,null]])",
        R"(["a","b","c"])",
        R"([3, 1, 2, -9223372036854775808])",
        R"([{"ruby":"学","rt":"がく"},["生"],["x",null]])",
        R"([{"ja":"食べる","vi":"ăn","en":"eat","src":null},["a","b","c",null]])",
        R"([{"char":"子","radical_id":39,"is_standard_radical":true},["子",1,"a","b","c",false,"d"]])",
        R"({"am_dau":[{"quy_tac":"a","ti_le":0.9,"dung":1,"so_chu_khop_ve_trai":20,"hv_dau":["x"]}],
            "am_van":[["b",0.8,1,20,[],["y"]]]})",
        R"({"words":{"猫":{"images":[{"path":"a.png","category":"illustration"},["b.png"]]},"犬":[]}})",
        "a ## b ## c",
        R"(["học", "sinh"] ["x"])",
    };
    return seeds;
}

} // namespace tanviro::corpus::testing
