#pragma once

// Strict JSON coding of the service's records, shared by every record in this
// folder and by the REST client.
//
// A record lists its fields once, as (JSON key, member) pairs; decodeObject and
// encodeObject walk that list:
// - a plain member is required: an absent key, null or another JSON type fails
//   the whole decode;
// - a std::optional member is optional: an absent key and null both give none;
//   another JSON type fails; none is left out when encoding (never null);
// - a member listed with listOrEmpty reads an absent key or null as an empty
//   list and is always written;
// - keys the list does not name are ignored.
// Integers and doubles are told apart as the service's own clients do: a
// whole-valued number such as 2 or 2.0 is an integer, 1.5 is not; any number
// is a double; booleans are never numbers.
//
// A whole reply decodes with wire::decode<T>: a record, a std::vector of
// records or a std::optional record (JSON null gives none), for example
// wire::decode<std::vector<VocabDTO>>(json) or, with the sync coder's dates,
// wire::decode<SyncPushResponse>(json, DateStrategy::rfc3339). Every failure
// is a RecordDecodeError. Encoding throws RecordEncodeError for a value JSON
// cannot carry (a number that is not finite, an invalid date) instead of
// writing null or an empty text. All of it is pure and may run on any thread.

#include "coding/decode_error.h"
#include "coding/encode_error.h"
#include "coding/wire_dates.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <concepts>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace tanviro {

using GlossMap = QMap<QString, QString>;

namespace wire {

// What a nested value needs to know while it is coded: the date form.
struct Context
{
    DateStrategy dates = DateStrategy::secondsSince2001;
};

// Coder<T>::read / write for one JSON value. The primary template codes a
// record through its own fromJson / toJson, passing the date strategy to the
// records that carry dates.
template <class T> struct Coder
{
    static T read(const nlohmann::json &value, const Context &context)
    {
        if constexpr (requires { T::fromJson(value, context.dates); })
            return T::fromJson(value, context.dates);
        else
            return T::fromJson(value);
    }
    static nlohmann::ordered_json write(const T &record, const Context &context)
    {
        if constexpr (requires { record.toJson(context.dates); })
            return record.toJson(context.dates);
        else
            return record.toJson();
    }
};

template <> struct Coder<QString>
{
    static QString read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(const QString &value, const Context &);
};

template <> struct Coder<qint64>
{
    static qint64 read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(qint64 value, const Context &);
};

template <> struct Coder<quint32>
{
    static quint32 read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(quint32 value, const Context &);
};

template <> struct Coder<double>
{
    static double read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(double value, const Context &);
};

template <> struct Coder<bool>
{
    static bool read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(bool value, const Context &);
};

template <> struct Coder<QDateTime>
{
    static QDateTime read(const nlohmann::json &value, const Context &context);
    static nlohmann::ordered_json write(const QDateTime &value, const Context &context);
};

template <> struct Coder<QStringList>
{
    static QStringList read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(const QStringList &value, const Context &);
};

template <> struct Coder<GlossMap>
{
    static GlossMap read(const nlohmann::json &value, const Context &);
    static nlohmann::ordered_json write(const GlossMap &value, const Context &);
};

template <class T> struct Coder<std::vector<T>>
{
    static std::vector<T> read(const nlohmann::json &value, const Context &context)
    {
        if (!value.is_array())
            throw RecordDecodeError("expected an array, found " + std::string(value.type_name()));
        std::vector<T> out;
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                out.push_back(Coder<T>::read(value[i], context));
            } catch (const RecordDecodeError &error) {
                throw error.inside("[" + std::to_string(i) + "]");
            }
        }
        return out;
    }
    static nlohmann::ordered_json write(const std::vector<T> &values, const Context &context)
    {
        auto out = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < values.size(); ++i) {
            try {
                out.push_back(Coder<T>::write(values[i], context));
            } catch (const RecordEncodeError &error) {
                throw error.inside("[" + std::to_string(i) + "]");
            }
        }
        return out;
    }
};

// A whole reply that may be JSON null ("no record").
template <class T> struct Coder<std::optional<T>>
{
    static std::optional<T> read(const nlohmann::json &value, const Context &context)
    {
        if (value.is_null())
            return std::nullopt;
        return Coder<T>::read(value, context);
    }
    static nlohmann::ordered_json write(const std::optional<T> &value, const Context &context)
    {
        return value ? Coder<T>::write(*value, context) : nlohmann::ordered_json(nullptr);
    }
};

// Decodes one whole value (a record, a list of records, an optional record)
// the way a reply body is decoded. Throws RecordDecodeError.
template <class T> T decode(const nlohmann::json &value, DateStrategy dates = DateStrategy::secondsSince2001)
{
    return Coder<T>::read(value, Context{dates});
}

template <class T>
nlohmann::ordered_json encode(const T &value, DateStrategy dates = DateStrategy::secondsSince2001)
{
    return Coder<T>::write(value, Context{dates});
}

// ---- field lists ------------------------------------------------------------

enum class Presence { required, optional, emptyWhenAbsent };

template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <class R, class M> struct Field
{
    const char *key;
    M R::*member;
    Presence presence;
};

// A required field, or an optional one when the member is a std::optional.
template <class R, class M> constexpr Field<R, M> field(const char *key, M R::*member)
{
    return {key, member, IsOptional<M>::value ? Presence::optional : Presence::required};
}

// A list that reads an absent key or null as empty and is always written.
template <class R, class M> constexpr Field<R, M> listOrEmpty(const char *key, M R::*member)
{
    return {key, member, Presence::emptyWhenAbsent};
}

std::string missingKeyProblem(const char *key);
std::string nullKeyProblem(const char *key);

template <class R, class M>
void readField(const nlohmann::json &object, const Context &context, R &record, const Field<R, M> &f)
{
    const auto found = object.find(f.key);
    const bool absent = found == object.end() || found->is_null();
    try {
        if constexpr (IsOptional<M>::value) {
            if (absent)
                record.*(f.member) = std::nullopt;
            else
                record.*(f.member) = Coder<typename M::value_type>::read(*found, context);
        } else {
            if (absent) {
                if (f.presence == Presence::emptyWhenAbsent) {
                    record.*(f.member) = M{};
                    return;
                }
                throw RecordDecodeError(found == object.end() ? missingKeyProblem(f.key)
                                                              : nullKeyProblem(f.key));
            }
            record.*(f.member) = Coder<M>::read(*found, context);
        }
    } catch (const RecordDecodeError &error) {
        if (absent)
            throw;
        throw error.inside(f.key);
    }
}

template <class R, class M>
void writeField(nlohmann::ordered_json &object, const Context &context, const R &record, const Field<R, M> &f)
{
    try {
        if constexpr (IsOptional<M>::value) {
            if (const auto &value = record.*(f.member))
                object[f.key] = Coder<typename M::value_type>::write(*value, context);
        } else {
            object[f.key] = Coder<M>::write(record.*(f.member), context);
        }
    } catch (const RecordEncodeError &error) {
        throw error.inside(f.key);
    }
}

void requireObject(const nlohmann::json &value);

// Reads a record from a JSON object by its field list.
template <class R, class... Fs>
R decodeObject(const nlohmann::json &value, const Context &context, const std::tuple<Fs...> &fields)
{
    requireObject(value);
    R record{};
    std::apply([&](const auto &...f) { (readField(value, context, record, f), ...); }, fields);
    return record;
}

// Writes a record as a JSON object in field-list order.
template <class R, class... Fs>
nlohmann::ordered_json encodeObject(const R &record, const Context &context, const std::tuple<Fs...> &fields)
{
    auto object = nlohmann::ordered_json::object();
    std::apply([&](const auto &...f) { (writeField(object, context, record, f), ...); }, fields);
    return object;
}

} // namespace wire
} // namespace tanviro
