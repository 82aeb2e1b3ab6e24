// The records of the rule-group store: what an install reports, the stored groups, items and
// batches as read back, a group's progress, and the two summaries over groups.
#pragma once

#include "curriculum/rules/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tanviro {

// A stored group whose item set changed with an install.
struct RuleContentChange
{
    std::string group_key;
    std::string old_content_rev;
    std::string new_content_rev;
    std::uint64_t added = 0;   // (type, key) pairs the stored items lacked
    std::uint64_t removed = 0; // stored pairs the new items lack

    bool operator==(const RuleContentChange &) const = default;
};

struct RuleInstallReport
{
    std::vector<std::string> retired; // stored keys absent from the set, ascending, already retired ones too
    std::vector<std::string> revived; // retired keys the set holds again, in set order
    std::vector<RuleContentChange> content_changes; // in set order
    std::string corpus_rev;
    std::uint64_t groups_written = 0;
    std::uint64_t items_written = 0;

    bool operator==(const RuleInstallReport &) const = default;
};

// A row of curriculum_rule_group.
struct RuleGroupRow
{
    std::string group_key;
    std::string axis;
    std::string natural_key;
    std::string label_vi;
    std::string claim; // "predicts" or "grouping_only"
    std::string claim_vi;
    std::optional<double> accuracy;
    std::optional<std::int64_t> n_measured;
    std::optional<double> control;
    std::optional<std::string> control_vi;
    std::optional<std::string> corpus_rev;
    std::string content_rev;
    std::int64_t n_members = 0;
    std::int64_t n_exceptions = 0;
    bool retired = false;

    bool operator==(const RuleGroupRow &) const = default;
};

// A row of curriculum_rule_item.
struct RuleItemRow
{
    std::string item_type;
    std::string item_key;
    std::int64_t slot = 0;
    std::int64_t batch_index = 0;
    bool is_exception = false;
    std::optional<std::string> note_vi;

    bool operator==(const RuleItemRow &) const = default;
};

// One study batch of a stored group.
struct RuleBatchRow
{
    std::int64_t batch_index = 0;
    std::int64_t n_items = 0;
    std::string kind; // "exception" or "pattern"

    bool operator==(const RuleBatchRow &) const = default;
};

struct RuleGroupProgress
{
    std::int64_t n_items = 0; // item rows of the group
    std::int64_t n_saved = 0; // the learner's cards among them
    std::int64_t n_due = 0;   // of those, due now

    bool operator==(const RuleGroupProgress &) const = default;
};

struct AxisCount
{
    curriculum::rules::RuleAxis axis = curriculum::rules::RuleAxis::verb_class;
    std::uint64_t n_groups = 0;
    std::uint64_t n_predicts = 0;

    bool operator==(const AxisCount &) const = default;
};

// Five entries, one per axis in enumeration order, zeros included.
std::vector<AxisCount> counts_by_axis(const std::vector<curriculum::rules::RuleGroup> &groups);
// The stored group's measurement line, or its claim text when it has no measurement to show.
std::string measure_line_vi(const RuleGroupRow &row);

} // namespace tanviro
