/*
 * Compares an installed course with its rebuild and picks the course to use next. Both courses are
 * reduced to maps from new item to lesson number, and the differences between the maps give the
 * moved, removed and added lists before the policy is looked at. Under append_only the installed
 * layout is kept: known items take their content fields from the rebuild, fresh items go into
 * study lessons with room, and the digest is computed last, over the final items.
 */
#include "curriculum/reconcile.h"

#include "curriculum/build.h"

#include <algorithm>

namespace tanviro::curriculum::reconcile {

namespace {

// Indexed by the enum's numeric value in both directions, so the order here must match the
// enumerators of OnCorpusChange.
constexpr std::string_view POLICY_TEXTS[] = {"freeze", "append_only", "rebuild"};

// The rebuild's copy of every item: where it is introduced as new (a later lesson wins, as in
// new_items), else its first placement in course order (a spiral or bridge item).
std::map<ItemRef, const LessonItem *> rebuilt_copies(const BuiltCourse &rebuilt)
{
    std::map<ItemRef, const LessonItem *> fresh;
    std::map<ItemRef, const LessonItem *> any;
    for (const auto &lesson : rebuilt.lessons) {
        for (const auto &placed : lesson.items) {
            // emplace keeps the first placement while the assignment below overwrites, which gives
            // the two rules above. The pointers refer into rebuilt, so it must outlive the
            // returned map.
            any.emplace(placed.item, &placed);
            if (lesson.kind == LessonKind::study && placed.role == Role::new_item) {
                fresh[placed.item] = &placed;
            }
        }
    }
    fresh.merge(any); // keeps the new placement where both exist
    return fresh;
}

BuiltCourse append_only(const BuiltCourse &installed, const BuiltCourse &rebuilt,
                        const std::map<ItemRef, std::int64_t> &old_new)
{
    BuiltCourse merged = installed;
    const auto copies = rebuilt_copies(rebuilt);
    for (auto &lesson : merged.lessons) {
        for (auto &placed : lesson.items) {
            // Lesson, slot, role and tier stay as installed; only these three content fields are
            // refreshed.
            if (const auto found = copies.find(placed.item); found != copies.end()) {
                const auto *copy = found->second;
                placed.content_hash = copy->content_hash;
                placed.display_tier = copy->display_tier;
                placed.corpus_id = copy->corpus_id;
            } else {
                // Reached when the rebuild places the item nowhere. An item that survives there as
                // a spiral or bridge copy is refreshed instead, even if it is listed as removed.
                placed.content_hash = "MISSING";
            }
        }
    }

    struct Fresh
    {
        const LessonItem *item;
        std::int64_t lesson_no;
    };
    std::vector<Fresh> fresh;
    for (const auto &lesson : rebuilt.lessons) {
        if (lesson.kind != LessonKind::study) {
            continue;
        }
        for (const auto &placed : lesson.items) {
            if (placed.role == Role::new_item && !old_new.contains(placed.item)) {
                fresh.push_back({&placed, lesson.lesson_no});
            }
        }
    }
    // Stable, so items of the same lesson keep their order within it.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Fresh &a, const Fresh &b) { return a.lesson_no < b.lesson_no; });

    // The pointers stay valid because merged.lessons is not resized below; the items vectors
    // inside the lessons may grow.
    std::vector<Lesson *> study;
    std::size_t total = 0;
    for (auto &lesson : merged.lessons) {
        if (lesson.kind == LessonKind::study) {
            study.push_back(&lesson);
            total += lesson.items.size();
        }
    }
    if (!study.empty()) {
        // Integer average plus three, fixed before the loop: 24 items in 3 lessons give 11, so a
        // lesson takes items while it holds 10 or fewer. Lesson sizes are read live, so earlier
        // additions count.
        const std::size_t threshold = total / study.size() + 3;
        for (const auto &entry : fresh) {
            // With no room anywhere the item goes to the last study lesson, which may then exceed
            // the threshold. Without a study lesson nothing is appended, though the item is still
            // reported as added.
            Lesson *target = study.back();
            for (auto it = study.rbegin(); it != study.rend(); ++it) {
                if ((*it)->items.size() < threshold) {
                    target = *it;
                    break;
                }
            }
            LessonItem item;
            item.item = entry.item->item;
            item.content_hash = entry.item->content_hash;
            item.tier = entry.item->tier;
            item.role = Role::new_item;
            item.display_tier = entry.item->display_tier;
            item.corpus_id = entry.item->corpus_id;
            // Read before push_back, so it is the index the item is about to get.
            item.slot = static_cast<std::uint32_t>(target->items.size());
            target->items.push_back(std::move(item));
        }
    }

    merged.corpus_stamp = rebuilt.corpus_stamp;
    merged.config_hash = rebuilt.config_hash;
    merged.build_digest = build::digest(merged);
    return merged;
}

} // namespace

std::string_view text_of(OnCorpusChange policy)
{
    return POLICY_TEXTS[static_cast<std::size_t>(policy)];
}

Parsed<OnCorpusChange> on_corpus_change_from_str(std::string_view text)
{
    for (std::size_t i = 0; i < std::size(POLICY_TEXTS); ++i) {
        if (POLICY_TEXTS[i] == text) {
            return static_cast<OnCorpusChange>(i);
        }
    }
    return ParseEnumError{std::string(text), "on_corpus_change"};
}

std::map<ItemRef, std::int64_t> new_items(const BuiltCourse &course)
{
    std::map<ItemRef, std::int64_t> items;
    for (const auto &lesson : course.lessons) {
        if (lesson.kind != LessonKind::study) {
            continue;
        }
        for (const auto &placed : lesson.items) {
            if (placed.role == Role::new_item) {
                items[placed.item] = lesson.lesson_no;
            }
        }
    }
    return items;
}

ReconcileOutcome reconcile(const BuiltCourse &installed, const BuiltCourse &rebuilt, OnCorpusChange policy)
{
    const auto old_new = new_items(installed);
    const auto rebuilt_new = new_items(rebuilt);
    ReconcileOutcome outcome;
    outcome.policy = policy;
    // Map iteration yields the items in ItemRef order, so the three lists come out sorted.
    for (const auto &[item, lesson_no] : old_new) {
        const auto found = rebuilt_new.find(item);
        if (found == rebuilt_new.end()) {
            outcome.removed.push_back(item);
        } else if (found->second != lesson_no) {
            outcome.moved.push_back({item, lesson_no, found->second});
        }
    }
    for (const auto &[item, lesson_no] : rebuilt_new) {
        if (!old_new.contains(item)) {
            outcome.added.push_back(item);
        }
    }
    switch (policy) {
    case OnCorpusChange::freeze:
        outcome.course = installed;
        break;
    case OnCorpusChange::rebuild:
        outcome.course = rebuilt;
        break;
    case OnCorpusChange::append_only:
        outcome.course = append_only(installed, rebuilt, old_new);
        break;
    }
    return outcome;
}

} // namespace tanviro::curriculum::reconcile
