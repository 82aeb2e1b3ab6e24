// The rules every record reader follows: what each kind of field accepts, the keyed and
// positional forms of a record, and the wording and position of reading errors.
#pragma once

#include "config/config.h"
#include "config/toml_document.h"

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::config_detail {

// Thrown inside the readers only; the root reader turns it into a ReadError.
struct ReadFailure
{
    std::string message;
    std::optional<ByteRange> range;
    std::vector<std::string> key_path;
};

// Positions are known for values read from the parsed document; the level plans are read
// without them (their errors point at the curriculum section instead).
struct ReadContext
{
    const Positions *positions = nullptr;
    ReadContext without_positions() const { return ReadContext{}; }
};

std::string found(const toml::node &node);
[[noreturn]] void fail_type(const toml::node &node, std::string_view expectation, const ReadContext &context);
[[noreturn]] void fail_length(std::size_t length, std::string_view expectation);
std::string elements_expectation(std::size_t count); // "{n} elements in sequence"
std::string names_list(std::span<const std::string_view> names);

std::string read_text(const toml::node &node, const ReadContext &context);
std::int64_t read_i64(const toml::node &node, const ReadContext &context);
double read_f64(const toml::node &node, const ReadContext &context);
bool read_bool(const toml::node &node, const ReadContext &context);
std::uint32_t read_u32(const toml::node &node, const ReadContext &context);
std::vector<double> read_f64_list(const toml::node &node, const ReadContext &context);
std::vector<std::string> read_text_list(const toml::node &node, const ReadContext &context);
SeedRange read_pair(const toml::node &node, const ReadContext &context);

// Where an error from inside an entry's value points when it has no position of its own: the
// value, except for a table without a header of its own (made by dotted keys or by a header of
// a sub-table), where it is the key.
ByteRange entry_range(const toml::key &key, const toml::node &value, const Positions &positions);

// Runs `read` for one keyed entry; an error passing out gains the entry's range (when it has
// none yet) and the key in front of its key path.
template <class Read>
void read_entry(const toml::key &key, const toml::node &value, const ReadContext &context, Read read)
{
    try {
        read();
    } catch (ReadFailure &failure) {
        if (context.positions != nullptr) {
            if (!failure.range) {
                failure.range = entry_range(key, value, *context.positions);
            }
            failure.key_path.insert(failure.key_path.begin(), std::string(key.str()));
        }
        throw;
    }
}

[[noreturn]] void fail_unknown_key(const toml::key &key, std::span<const std::string_view> names,
                                   const ReadContext &context);

template <class R> struct Field
{
    std::string_view name;
    void (*read)(R &, const toml::node &, const ReadContext &);
};

// Reads a record from a table (keyed form) or an array (positional form). `refuse_extra` refuses
// an array longer than the record with a length error; without it extra elements are ignored.
template <class R>
R read_record(const toml::node &node, const ReadContext &context, std::span<const Field<R>> fields,
              std::string_view expectation, bool refuse_extra = false)
{
    R record{};
    if (const auto *table = node.as_table()) {
        for (const Entry &entry : entries_in_file_order(*table)) {
            const toml::key *key = entry.first;
            const toml::node *value = entry.second; // not a binding: lambdas capture it below
            const Field<R> *field = nullptr;
            for (const auto &candidate : fields) {
                if (candidate.name == key->str()) {
                    field = &candidate;
                    break;
                }
            }
            if (field == nullptr) {
                std::vector<std::string_view> names;
                for (const auto &f : fields) {
                    names.push_back(f.name);
                }
                fail_unknown_key(*key, names, context);
            }
            read_entry(*key, *value, context, [&] { field->read(record, *value, context); });
        }
        return record;
    }
    if (const auto *array = node.as_array()) {
        if (refuse_extra && array->size() > fields.size()) {
            fail_length(array->size(), elements_expectation(fields.size()));
        }
        for (std::size_t i = 0; i < array->size() && i < fields.size(); ++i) {
            fields[i].read(record, *array->get(i), context);
        }
        return record;
    }
    fail_type(node, expectation, context);
}

} // namespace tanviro::config_detail

// One field of record R, read by `reader` into the member of the same name.
#define TANVIRO_FIELD(R, member, reader)                                                                     \
    ::tanviro::config_detail::Field<R>                                                                       \
    {                                                                                                        \
#member, [](R & record, const toml::node &node,                                                      \
                    const ::tanviro::config_detail::ReadContext                                              \
                        &context) { record.member = reader(node, context); }                                 \
    }
