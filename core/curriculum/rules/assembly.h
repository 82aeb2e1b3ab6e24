// The steps every rule axis ends with: de-duplicating rows that name the same item, stamping the
// group's item set, assembling the group, and filling the axis report.
#pragma once

#include "curriculum/rules/model.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tanviro::curriculum::rules::axes {

// a / b, 0 when b is 0.
double ratio(std::uint64_t a, std::uint64_t b);
// "qua cổng" when the gate passed, else "BỊ CHẶN: {reason}".
std::string status_of(const std::optional<std::string> &gate_reason);
// The stamp of a set of items: "type␟key" texts sorted, de-duplicated, joined with ␞.
std::string content_rev_of(const std::vector<ItemRef> &members, const std::vector<RuleException> &exceptions);

class AxisAssembler
{
public:
    explicit AxisAssembler(RuleAxis axis) : m_axis(axis) {}

    // Drops exceptions, then members, naming an item already seen in this group; the label is
    // made from the kept member and exception counts.
    void add(std::string natural_key, std::vector<ItemRef> members, std::vector<RuleException> exceptions,
             Claim claim,
             const std::function<std::string(std::size_t members, std::size_t exceptions)> &label);

    // The report: the axis notes, then the merged-rows line when rows were merged.
    AxisReport report(std::string status_vi, std::vector<std::string> notes,
                      std::optional<Measured> measured) const;

    std::vector<RuleGroup> take_groups() { return std::move(m_groups); }
    const std::vector<RuleGroup> &groups() const { return m_groups; }
    std::uint64_t merged() const { return m_merged; }

private:
    RuleAxis m_axis;
    std::vector<RuleGroup> m_groups;
    std::uint64_t m_merged = 0;
    std::size_t m_predicts = 0;
};

} // namespace tanviro::curriculum::rules::axes
