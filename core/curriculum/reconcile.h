// Reconciliation of an installed course with its rebuild after the content corpus changed: what
// moved, vanished and appeared, and the course to use next under the configured policy.
#pragma once

#include "curriculum/model.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace tanviro::curriculum::reconcile {

enum class OnCorpusChange : std::uint8_t { freeze, append_only, rebuild };

std::string_view text_of(OnCorpusChange policy);
// "freeze", "append_only" or "rebuild" exactly; else the error with field "on_corpus_change".
Parsed<OnCorpusChange> on_corpus_change_from_str(std::string_view text);

// An item both courses introduce as new, in different lessons.
struct MovedItem
{
    ItemRef item;
    std::int64_t from_lesson = 0;
    std::int64_t to_lesson = 0;
    bool operator==(const MovedItem &) const = default;
};

struct ReconcileOutcome
{
    BuiltCourse course; // the course to use next
    std::vector<MovedItem> moved;
    std::vector<ItemRef> removed; // new in the installed course, not in the rebuild
    std::vector<ItemRef> added;   // new in the rebuild, not in the installed course
    OnCorpusChange policy = OnCorpusChange::freeze;
};

// Every item with role "new" in a study lesson, with its lesson number (a later lesson wins).
std::map<ItemRef, std::int64_t> new_items(const BuiltCourse &course);

// The three lists under every policy; the course is the installed one (freeze), the rebuild
// (rebuild), or the installed one with refreshed stamps and the fresh items appended to its
// latest study lessons that have room (append_only).
ReconcileOutcome reconcile(const BuiltCourse &installed, const BuiltCourse &rebuilt, OnCorpusChange policy);

} // namespace tanviro::curriculum::reconcile
