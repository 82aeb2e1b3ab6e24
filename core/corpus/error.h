// The corpus component's one error type and the result of its fallible operations.
// Every failure of an open is one `Error`; nothing in the component throws.
#pragma once

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace tanviro::corpus {

class Error
{
public:
    enum class Kind {
        Sqlite,       // the database: open, pragma, prepare, step or a column of the wrong type
        Io,           // a side file that cannot be read or is not UTF-8
        Json,         // a side file that is not the JSON it should be
        MissingTable, // a required table, or a present table lacking a selected column
    };

    static Error sqlite(std::string message) { return {Kind::Sqlite, std::move(message)}; }
    static Error io(std::string message) { return {Kind::Io, std::move(message)}; }
    static Error json(std::string message) { return {Kind::Json, std::move(message)}; }
    static Error missing_table(std::string table) { return {Kind::MissingTable, std::move(table)}; }

    Kind kind() const { return m_kind; }
    // The wrapped error's own text; for MissingTable the table's name.
    const std::string &message() const { return m_message; }
    // The Vietnamese text shown to the user, e.g. "lỗi CSDL: unable to open database file".
    std::string display() const;

private:
    Error(Kind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    std::string m_message;
};

// A value or an Error.
template <typename T> class [[nodiscard]] Result
{
public:
    template <typename U = T>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Result> &&
             !std::is_same_v<std::remove_cvref_t<U>, Error>) Result(U &&value)
        : m_state(std::in_place_index<0>, std::forward<U>(value))
    {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return m_state.index() == 0; }
    T &operator*() &
    {
        assert(*this);
        return std::get<0>(m_state);
    }
    const T &operator*() const &
    {
        assert(*this);
        return std::get<0>(m_state);
    }
    T &&operator*() &&
    {
        assert(*this);
        return std::get<0>(std::move(m_state));
    }
    T *operator->() { return &**this; }
    const T *operator->() const { return &**this; }
    const Error &error() const
    {
        assert(!*this);
        return std::get<1>(m_state);
    }

private:
    std::variant<T, Error> m_state;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}
    explicit operator bool() const { return !m_failed; }
    const Error &error() const
    {
        assert(m_failed);
        return std::get<0>(m_error);
    }

private:
    std::variant<Error, std::monostate> m_error{std::monostate{}};
    bool m_failed = false;
};

} // namespace tanviro::corpus

// Declares `target` from the value of a Result expression, or returns its error.
#define TANVIRO_CORPUS_TRY(target, expression)                                                               \
    auto target##_result = (expression);                                                                     \
    if (!target##_result) {                                                                                  \
        return target##_result.error();                                                                      \
    }                                                                                                        \
    auto target = std::move(*target##_result)

#define TANVIRO_CORPUS_TRY_VOID(expression)                                                                  \
    do {                                                                                                     \
        if (auto corpus_done = (expression); !corpus_done) {                                                 \
            return corpus_done.error();                                                                      \
        }                                                                                                    \
    } while (false)
