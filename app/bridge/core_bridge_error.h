#pragma once

#include "bridge/result.h"

#include <QString>

namespace tanviro {

// Why a bridge operation gave no value. No texts of its own beyond the payload.
struct CoreBridgeError
{
    enum class Kind {
        libraryError,   // the library answered failure; message = its "error", or "unknown"
        decoding,       // the answer is unreadable, or an argument could not be encoded
        ffiUnavailable, // the library cannot be reached
        nullResult,     // the C function returned NULL
    };

    Kind kind = Kind::libraryError;
    QString message; // empty for ffiUnavailable and nullResult

    static CoreBridgeError libraryError(QString message) { return {Kind::libraryError, std::move(message)}; }
    static CoreBridgeError decoding(QString message) { return {Kind::decoding, std::move(message)}; }
    static CoreBridgeError ffiUnavailable() { return {Kind::ffiUnavailable, {}}; }
    static CoreBridgeError nullResult() { return {Kind::nullResult, {}}; }

    friend bool operator==(const CoreBridgeError &, const CoreBridgeError &) = default;
};

template <typename T> using BridgeResult = Result<T, CoreBridgeError>;

} // namespace tanviro
