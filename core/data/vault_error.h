// The one error type of every vault operation, and the result type that carries it.
//
// A vault operation fails either with a database error (SQLite's own condition and
// message, a row that holds a value the requested type cannot take, or a lookup of
// exactly one row that found none) or with a DataError: a validation failure whose
// Vietnamese message is shown to the learner as it is. Callers pass the text of
// either kind on unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace tanviro {

// A data-layer validation failure carrying one message; its display form is exactly that text.
class DataError
{
public:
    explicit DataError(std::string message) : m_message(std::move(message)) {}
    const std::string &message() const { return m_message; }

private:
    std::string m_message;
};

class VaultError
{
public:
    enum class Kind {
        sqlite,       // SQLite reported a failure (result codes and SQLite's message)
        no_rows,      // a statement expected one row and found none
        conversion,   // a column value of a storage class or range the requested type cannot take
        invalid_path, // a file path the database library cannot take (it holds a NUL byte)
        data,         // a validation failure (DataError)
    };

    // A SQLite failure: primary and extended result codes with SQLite's message.
    static VaultError sqlite(int extended_code, std::string message);
    static VaultError no_rows();
    static VaultError conversion(std::string message);
    static VaultError invalid_path(std::string message);
    static VaultError data(DataError error);

    Kind kind() const { return m_kind; }
    bool is_data_error() const { return m_kind == Kind::data; }
    bool is_database_error() const { return m_kind != Kind::data; }
    // The text callers show: SQLite's message, the conversion text or the Vietnamese message.
    const std::string &message() const { return m_message; }
    // SQLite's primary and extended result codes; 0 for every other kind.
    int sqlite_code() const { return m_extended_code & 0xff; }
    int extended_code() const { return m_extended_code; }

private:
    VaultError(Kind kind, int extended_code, std::string message)
        : m_kind(kind), m_extended_code(extended_code), m_message(std::move(message))
    {}

    Kind m_kind;
    int m_extended_code;
    std::string m_message;
};

// The vault's validation failure with the given message (the learning-plan store uses it too).
VaultError invalid(std::string message);

// Either a value or a VaultError. Converts implicitly from both, so an operation can
// `return value;` or `return error;`.
template <typename T> class [[nodiscard]] Result
{
public:
    template <typename U = T>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, VaultError> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U &&value)
        : m_state(std::in_place_index<0>, std::forward<U>(value))
    {}
    Result(VaultError error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }

    const VaultError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, VaultError> m_state;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(VaultError error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const VaultError &error() const { return *m_error; }

private:
    std::optional<VaultError> m_error;
};

} // namespace tanviro
