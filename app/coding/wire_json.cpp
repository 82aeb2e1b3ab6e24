/*
 * Converts single JSON values to and from Qt scalars, dates, string lists and string maps, and
 * words the errors for values that do not fit. The templates in the header call these read and
 * write functions for record members, list elements and whole replies. Apart from dates, which go
 * to decodeDate and encodeDate, a read checks the JSON type before it takes the value, since the
 * library's own conversion would quietly turn 1.5 into the integer 1. The container reads catch an
 * element's error, add its index or key and throw again, so an error's path grows from the inside
 * out.
 */
#include "coding/wire_json.h"

#include <cmath>
#include <limits>

namespace tanviro {

namespace {

// Names the JSON type, not the value: a quoted "2" read as a qint64 gives "expected a 64-bit
// integer, found string".
std::string typeMismatch(const char *expected, const nlohmann::json &value)
{
    return std::string("expected ") + expected + ", found " + value.type_name();
}

// A JSON number as a whole value within [low, high]; throws otherwise.
template <class Int> Int readWholeNumber(const nlohmann::json &value, const char *expected)
{
    constexpr auto low = std::numeric_limits<Int>::min();
    constexpr auto high = std::numeric_limits<Int>::max();
    const auto outOfRange = [&] {
        return RecordDecodeError("number " + value.dump() + " does not fit " + expected);
    };
    // This test has to come first, because is_number_integer() is also true for unsigned values.
    // Taken through the signed branch, 2^63 would wrap to a negative number and pass as a valid
    // qint64.
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(high))
            throw outOfRange();
        return static_cast<Int>(raw);
    }
    if (value.is_number_integer()) {
        const auto raw = value.get<std::int64_t>();
        // The upper bound is compared as unsigned so that one test serves both target types. The
        // raw > 0 guard keeps negatives out of it: cast to unsigned, -1 would become a huge number
        // and be refused even for qint64.
        if (raw < static_cast<std::int64_t>(low) ||
            (raw > 0 && static_cast<std::uint64_t>(raw) > static_cast<std::uint64_t>(high)))
            throw outOfRange();
        return static_cast<Int>(raw);
    }
    // A whole value written as 2.0 arrives here. The range test must precede the cast, because
    // converting an out-of-range double to an integer is undefined. The upper test uses >= high +
    // 1: for quint32 that is 4294967296, so 4294967295.0 passes, while for qint64 the maximum
    // already rounds to 2^63 and adding 1 changes nothing.
    if (value.is_number_float()) {
        const double raw = value.get<double>();
        if (!std::isfinite(raw) || std::trunc(raw) != raw)
            throw RecordDecodeError("expected " + std::string(expected) + ", found the number " +
                                    value.dump());
        // 2^63 itself is out of range for a signed 64-bit value.
        if (raw < static_cast<double>(low) || raw >= static_cast<double>(high) + 1.0)
            throw outOfRange();
        return static_cast<Int>(raw);
    }
    throw RecordDecodeError(typeMismatch(expected, value));
}

} // namespace

namespace wire {

// The key goes into the problem text, and readField rethrows this error without adding the key to
// the path. The path therefore names the object that lacks the key.
std::string missingKeyProblem(const char *key)
{
    return std::string("required key \"") + key + "\" is missing";
}

std::string nullKeyProblem(const char *key)
{
    return std::string("required key \"") + key + "\" is null";
}

void requireObject(const nlohmann::json &value)
{
    if (!value.is_object())
        throw RecordDecodeError(typeMismatch("an object", value));
}

QString Coder<QString>::read(const nlohmann::json &value, const Context &)
{
    if (!value.is_string())
        throw RecordDecodeError(typeMismatch("a string", value));
    return QString::fromStdString(value.get_ref<const std::string &>());
}

nlohmann::ordered_json Coder<QString>::write(const QString &value, const Context &)
{
    return value.toStdString();
}

qint64 Coder<qint64>::read(const nlohmann::json &value, const Context &)
{
    return readWholeNumber<qint64>(value, "a 64-bit integer");
}

nlohmann::ordered_json Coder<qint64>::write(qint64 value, const Context &)
{
    return static_cast<std::int64_t>(value);
}

quint32 Coder<quint32>::read(const nlohmann::json &value, const Context &)
{
    return readWholeNumber<quint32>(value, "an unsigned 32-bit integer");
}

nlohmann::ordered_json Coder<quint32>::write(quint32 value, const Context &)
{
    return static_cast<std::uint32_t>(value);
}

double Coder<double>::read(const nlohmann::json &value, const Context &)
{
    // Accepts integers as well as fractions, so 2 reads as 2.0. Integers beyond 2^53 may be
    // rounded: 9007199254740993 becomes 9007199254740992.
    if (!value.is_number())
        throw RecordDecodeError(typeMismatch("a number", value));
    return value.get<double>();
}

nlohmann::ordered_json Coder<double>::write(double value, const Context &)
{
    // JSON has no such number; the serialiser would write null.
    if (!std::isfinite(value))
        throw RecordEncodeError("the number " + std::to_string(value) + " is not finite");
    return value;
}

bool Coder<bool>::read(const nlohmann::json &value, const Context &)
{
    if (!value.is_boolean())
        throw RecordDecodeError(typeMismatch("a boolean", value));
    return value.get<bool>();
}

nlohmann::ordered_json Coder<bool>::write(bool value, const Context &)
{
    return value;
}

QDateTime Coder<QDateTime>::read(const nlohmann::json &value, const Context &context)
{
    return decodeDate(value, context.dates);
}

nlohmann::ordered_json Coder<QDateTime>::write(const QDateTime &value, const Context &context)
{
    return encodeDate(value, context.dates);
}

QStringList Coder<QStringList>::read(const nlohmann::json &value, const Context &context)
{
    if (!value.is_array())
        throw RecordDecodeError(typeMismatch("an array of strings", value));
    QStringList out;
    out.reserve(static_cast<qsizetype>(value.size()));
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            out.append(Coder<QString>::read(value[i], context));
        } catch (const RecordDecodeError &error) {
            // A failure in the third element adds "[2]", and readField then puts the member's key
            // in front, giving for example "questions[2]".
            throw error.inside("[" + std::to_string(i) + "]");
        }
    }
    return out;
}

nlohmann::ordered_json Coder<QStringList>::write(const QStringList &value, const Context &)
{
    auto out = nlohmann::ordered_json::array();
    for (const auto &text : value)
        out.push_back(text.toStdString());
    return out;
}

GlossMap Coder<GlossMap>::read(const nlohmann::json &value, const Context &context)
{
    if (!value.is_object())
        throw RecordDecodeError(typeMismatch("an object of strings", value));
    GlossMap out;
    // A single null or non-string value fails the whole map, with its key as the path; no partial
    // map is returned.
    for (const auto &[key, text] : value.items()) {
        try {
            out.insert(QString::fromStdString(key), Coder<QString>::read(text, context));
        } catch (const RecordDecodeError &error) {
            throw error.inside(key);
        }
    }
    return out;
}

nlohmann::ordered_json Coder<GlossMap>::write(const GlossMap &value, const Context &)
{
    auto out = nlohmann::ordered_json::object();
    // QMap iterates in ascending key order and ordered_json keeps insertion order, so equal maps
    // give the same text.
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        out[it.key().toStdString()] = it.value().toStdString();
    return out;
}

} // namespace wire
} // namespace tanviro
