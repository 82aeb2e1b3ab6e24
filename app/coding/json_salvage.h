#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// The whole elements at the start of a JSON array, read up to the first fault:
// an array cut short ("[{…},{…},{…") gives the elements before the cut, one
// broken in the middle those before the break, a whole array all of them.
// None when the text does not start as an array. Linear in the text.
std::optional<nlohmann::json> leadingArrayElements(const QByteArray &bytes);

} // namespace tanviro
