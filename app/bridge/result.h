#pragma once

#include <utility>
#include <variant>

namespace tanviro {

// Either a value or an error, for operations that report failure as a value
// instead of throwing (the bridge to the core library).
template <typename T, typename E> class Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    // Only when !ok().
    const E &error() const { return std::get<1>(m_state); }

    friend bool operator==(const Result &, const Result &) = default;

private:
    std::variant<T, E> m_state;
};

} // namespace tanviro
