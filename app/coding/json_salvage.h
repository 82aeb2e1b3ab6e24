#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// Every whole element of a damaged JSON array: the elements up to the first
// fault, then, from the next object ("{") after the fault on, the whole
// elements read there, and so on to the array's end. An array cut short
// ("[{…},{…},{…") gives the elements before the cut; one with a broken
// element (invalid UTF-8, a stray byte) the elements before and after it; a
// whole array all of them. Elements are found again after a fault only where
// an object starts, so an array of records (objects) loses only the records
// the damage touches; an object nested in a damaged record may come out as an
// element of its own. None when the text does not start as an array. Linear
// in the text.
std::optional<nlohmann::json> wholeArrayElements(const QByteArray &bytes);

} // namespace tanviro
