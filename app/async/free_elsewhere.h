#pragma once

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace tanviro {

// Frees `value` on a thread of the global pool: for the large lists and maps a
// screen replaces (a listing of the whole vault, its figures), whose freeing
// alone would keep the GUI thread from its events in proportion to their size.
template <typename T> void freeElsewhere(T value)
{
    [[maybe_unused]] auto freeing = QtConcurrent::run([held = std::move(value)] {});
}

} // namespace tanviro
