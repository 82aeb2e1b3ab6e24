// The rule groups: kanji or vocabulary items that share one property along one rule axis, each
// with what it claims (a measured prediction that passed the publishing gate, or nothing), its
// members in study order, its exceptions, and the stamp of its item set. Plain values only.
#pragma once

#include "curriculum/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::curriculum::rules {

enum class RuleAxis : std::uint8_t { verb_class, compound_reading, han_viet, on_family, component };

inline constexpr RuleAxis ALL_AXES[] = {RuleAxis::verb_class, RuleAxis::compound_reading, RuleAxis::han_viet,
                                        RuleAxis::on_family, RuleAxis::component};

std::string_view text_of(RuleAxis axis);
std::string_view label_vi(RuleAxis axis);
// Exactly one of the five texts; else the error with field "rule_axis".
Parsed<RuleAxis> rule_axis_from_str(std::string_view text);

struct RuleGroupKey
{
    RuleAxis axis = RuleAxis::verb_class;
    std::string natural_key;

    // "axis:natural_key"
    std::string text() const;
    bool operator==(const RuleGroupKey &) const = default;
};

// Either a parsed key or the error naming the rejected text.
struct ParsedKey
{
    std::optional<RuleGroupKey> key;
    ParseEnumError error;
    explicit operator bool() const { return key.has_value(); }
};

// Splits at the first colon; a missing colon or an empty natural key fails with field
// "rule_group_key" and the whole text, an unknown axis with field "rule_axis" and the axis part.
ParsedKey rule_group_key_from_str(std::string_view text);

struct RuleException
{
    ItemRef item;
    std::string note_vi;
    bool operator==(const RuleException &) const = default;
};

struct Measured
{
    std::string control_vi;
    std::string corpus_rev;
    double accuracy = 0.0;
    std::uint64_t n_measured = 0;
    double control = 0.0;

    // "đúng …% trên … lần đo · đối chứng …% (…) · lift … · xoá …% lỗi"
    std::string line_vi() const;
    bool operator==(const Measured &) const = default;
};

struct Claim
{
    enum class Kind : std::uint8_t { predicts, grouping_only };
    Kind kind = Kind::grouping_only;
    std::string claim_vi;
    Measured measured; // meaningful only for predicts

    static Claim predicts(std::string claim_vi, Measured measured);
    static Claim grouping_only(std::string claim_vi);
    bool is_predicts() const { return kind == Kind::predicts; }
    bool operator==(const Claim &) const = default;
};

struct RuleBatch
{
    RuleGroupKey key;
    std::vector<ItemRef> items;
    std::uint32_t batch_index = 0;
    bool is_exception = false;
    bool operator==(const RuleBatch &) const = default;
};

struct RuleGroup
{
    RuleGroupKey key;
    std::string label_vi;
    std::vector<ItemRef> members;
    std::vector<RuleException> exceptions;
    std::string content_rev;
    Claim claim;

    // Member batches of `size` items (0 counts as 1), then exception batches, numbered on.
    std::vector<RuleBatch> batches(std::size_t size) const;
    bool operator==(const RuleGroup &) const = default;
};

// The publishing gate and the study batch size. The library chooses no floors: the caller sets
// every field (the zeros only keep an unset gate from holding garbage).
struct ShipGate
{
    double min_loo = 0.0;
    double min_lift = 0.0;
    double min_error_cut = 0.0;
    std::size_t batch_size = 0; // 0 batches as 1

    // None when the measurement passes, else the Vietnamese reason.
    std::optional<std::string> check(const Measured &measured) const;
};

struct AxisReport
{
    RuleAxis axis = RuleAxis::verb_class;
    std::string status_vi;
    std::vector<std::string> notes_vi;
    std::optional<Measured> measured;
    std::size_t n_groups = 0;
    std::size_t n_predicts = 0;
    std::size_t n_items = 0;
    bool operator==(const AxisReport &) const = default;
};

struct RuleSet
{
    std::vector<RuleGroup> groups;
    std::vector<AxisReport> reports;
    std::string corpus_rev;
    std::size_t batch_size = 0;

    std::vector<std::string> summary_vi() const;
    std::vector<const RuleGroup *> groups_of_item(const ItemRef &item) const;
    const RuleGroup *group(const RuleGroupKey &key) const;
    const AxisReport *report(RuleAxis axis) const;
    std::vector<RuleBatch> batches() const;
    bool operator==(const RuleSet &) const = default;
};

// A number with a fixed count of decimals ("%.1f" and the like), as the Vietnamese texts show it.
std::string fixed(double value, int decimals);

} // namespace tanviro::curriculum::rules
