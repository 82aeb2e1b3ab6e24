// The result of a builder step: a value or the one build error that stopped it.
#pragma once

#include "curriculum/model.h"

#include <utility>
#include <variant>

namespace tanviro::curriculum {

template <typename T> class Outcome
{
public:
    Outcome(T value) : m_state(std::move(value)) {}
    Outcome(BuildError error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    T &value() { return std::get<0>(m_state); }
    const T &value() const { return std::get<0>(m_state); }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    const BuildError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, BuildError> m_state;
};

} // namespace tanviro::curriculum
