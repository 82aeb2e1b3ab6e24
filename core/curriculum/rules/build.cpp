/*
 * Runs the five axis builders on one input and flattens their results into a single set, so the
 * call order below fixes both the order of the groups and the position of each report.
 */
#include "curriculum/rules/build.h"

#include "curriculum/rules/axes.h"

namespace tanviro::curriculum::rules {

RuleSet build_rule_groups(const RuleInput &input, const ShipGate &gate)
{
    RuleSet set;
    // Computed once, so each builder gets the same stamp.
    set.corpus_rev = input.corpus_rev();
    set.batch_size = gate.batch_size;
    auto append = [&set](axes::AxisResult result) {
        set.groups.insert(set.groups.end(), std::make_move_iterator(result.first.begin()),
                          std::make_move_iterator(result.first.end()));
        set.reports.push_back(std::move(result.second));
    };
    append(axes::build_verb_class(input, gate, set.corpus_rev));
    append(axes::build_compound_reading(input, gate, set.corpus_rev));
    append(axes::build_han_viet(input, gate, set.corpus_rev));
    append(axes::build_on_family(input, set.corpus_rev));
    append(axes::build_component(input, gate, set.corpus_rev));
    return set;
}

} // namespace tanviro::curriculum::rules
