#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <cstddef>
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
// in the text. `leading`, when given, is set to how many elements come
// before the first fault (all of them in a whole array): 0 tells that the
// array's first element, if it had one, is not among them.
std::optional<nlohmann::json> wholeArrayElements(const QByteArray &bytes, std::size_t *leading = nullptr);

} // namespace tanviro
