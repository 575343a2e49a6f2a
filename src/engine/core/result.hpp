#pragma once

#include <string>
#include <utility>
#include <variant>

#include "engine/core/assert.hpp"

namespace engine {

/// The failure side of a Result: a message for the log that names what was read and what was
/// expected.
struct Error {
    std::string message;
};

/// A value or an error. Used wherever outside data (files, scripts, the command line) is read;
/// nothing is thrown across the frame loop.
template <class T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() {
        ENGINE_ASSERT(ok(), "value() of a failed Result");
        return std::get<T>(m_state);
    }
    const T& value() const {
        ENGINE_ASSERT(ok(), "value() of a failed Result");
        return std::get<T>(m_state);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const std::string& error() const {
        ENGINE_ASSERT(!ok(), "error() of a successful Result");
        return std::get<Error>(m_state).message;
    }

private:
    std::variant<T, Error> m_state;
};

/// A Result that carries no value on success.
struct Done {};
using Status = Result<Done>;

inline Status success() { return Done{}; }
inline Error failure(std::string message) { return Error{std::move(message)}; }

}  // namespace engine
