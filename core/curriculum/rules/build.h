// The rule-group builder's one entry point: the five axes in a fixed order, gated and summarised.
#pragma once

#include "curriculum/rules/input.h"
#include "curriculum/rules/model.h"

namespace tanviro::curriculum::rules {

// Verb class, compound reading, Sino-Vietnamese reading, On-reading family, component: the groups
// axis after axis and one report per axis, the input's revision and the gate's batch size.
RuleSet build_rule_groups(const RuleInput &input, const ShipGate &gate);

} // namespace tanviro::curriculum::rules
