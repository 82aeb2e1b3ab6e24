// The Sino-Vietnamese rules file.
#include "corpus/json_record.h"
#include "corpus/loader.h"
#include "corpus/side_file.h"

#include <algorithm>
#include <array>

namespace tanviro::corpus {

namespace {

using json::Field;
using json::Type;

// Records are read back by index, so the order of these entries must match the (*file)[0] and
// (*file)[1] used below; the same holds for kRuleFields and read_rules.
constexpr std::array<Field, 2> kFileFields = {{
    {"am_dau", Type::Array, true, false},
    {"am_van", Type::Array, true, false},
}};
constexpr json::Shape kFile{kFileFields, 2};

constexpr std::array<Field, 6> kRuleFields = {{
    {"quy_tac", Type::String, true, false},
    {"ti_le", Type::Number, false, true},
    {"dung", Type::Integer, true, false},
    {"so_chu_khop_ve_trai", Type::Integer, true, false},
    {"hv_dau", Type::StringList, false, false},
    {"hv_van", Type::StringList, false, false},
}};
constexpr json::Shape kRule{kRuleFields, 4};

// Rules below these are not reliable enough to keep.
constexpr double kMinAccuracy = 0.8;
constexpr std::int64_t kMinMeasured = 20;

// A whole number such as 1 is held as an integer, so its value must be taken from another member
// than that of 0.95.
double number_of(const json::Value &value)
{
    return value.kind == json::Value::Kind::Integer ? static_cast<double>(value.integer) : value.number;
}

// Appends to `rules` and stops at the first bad element, leaving the earlier ones in place; the
// caller discards them all on failure.
bool read_rules(const json::Document &document, const json::Value &list, std::vector<types::HvRule> &rules,
                json::Failure &failure)
{
    for (const json::Value &element : list.items) {
        const auto f = json::read_record(document, element, kRule, failure);
        if (!f)
            return false;
        types::HvRule rule;
        rule.quy_tac = (*f)[0]->string;
        // A null slot means no value was given. The rule still decodes, but without ti_le it is
        // dropped by the filter in decode_hv_rules.
        if ((*f)[1] != nullptr)
            rule.ti_le = number_of(*(*f)[1]);
        rule.dung = (*f)[2]->integer;
        rule.so_chu_khop_ve_trai = (*f)[3]->integer;
        if ((*f)[4] != nullptr)
            rule.hv_dau = json::strings_of(*(*f)[4]);
        if ((*f)[5] != nullptr)
            rule.hv_van = json::strings_of(*(*f)[5]);
        rules.push_back(std::move(rule));
    }
    return true;
}

} // namespace

// One malformed rule fails the whole text, even a rule the filter would have dropped.
Result<std::vector<types::HvRule>> decode_hv_rules(std::string_view text)
{
    const json::ParseResult parsed = json::parse(text);
    if (!parsed.document)
        return Error::json(parsed.failure.message);
    const json::Document &document = *parsed.document;
    json::Failure failure;
    const auto file = json::read_record(document, document.root, kFile, failure);
    std::vector<types::HvRule> candidates;
    // The checks stop at the first failure, so `file` is not dereferenced when empty and `failure`
    // keeps the first message. The am_dau rules come before the am_van rules.
    if (!file || !read_rules(document, *(*file)[0], candidates, failure) ||
        !read_rules(document, *(*file)[1], candidates, failure))
        return Error::json(failure.message);
    std::vector<types::HvRule> kept;
    for (types::HvRule &rule : candidates) {
        // Both limits are inclusive: 0.8 measured on 20 is kept, 0.95 on 19 is not. Requiring
        // ti_le here is also what lets the sort below dereference it.
        if (rule.ti_le && *rule.ti_le >= kMinAccuracy && rule.so_chu_khop_ve_trai >= kMinMeasured)
            kept.push_back(std::move(rule));
    }
    // Highest ti_le first. Stability keeps ties in the order read: 0.9, 0.95, 0.9 becomes 0.95,
    // then the two 0.9 rules as they stood.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const types::HvRule &a, const types::HvRule &b) { return *a.ti_le > *b.ti_le; });
    return kept;
}

Result<std::vector<types::HvRule>> loader::load_hv_rules(const std::filesystem::path &path)
{
    TANVIRO_CORPUS_TRY(text, read_side_file(path));
    return decode_hv_rules(text);
}

} // namespace tanviro::corpus
