// The rule axes: each takes the rule input, the publishing gate and the corpus revision and
// returns its groups (in ascending order of their natural keys) with its report.
#pragma once

#include "curriculum/rules/input.h"
#include "curriculum/rules/measure.h"
#include "curriculum/rules/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tanviro::curriculum::rules::axes {

using AxisResult = std::pair<std::vector<RuleGroup>, AxisReport>;

// --- verb class ----------------------------------------------------------------------------------

enum class VerbClass : std::uint8_t { godan, ichidan, suru };

std::string_view text_of(VerbClass verb_class);
std::string_view label_vi(VerbClass verb_class);
// The first part-of-speech tag that names a class decides: "v1"; "v5" or "v5…"; "vs", "vs-i", "vs-s".
std::optional<VerbClass> actual_class(const RuleVocabRow &row);
AxisResult build_verb_class(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev);

// --- compound reading ----------------------------------------------------------------------------

struct CompoundHit
{
    bool hit = false;          // some On + On join, plain or varied, gives the reading
    bool variant_only = false; // only a sound-change variant does
};

CompoundHit compound_hit(std::string_view reading, const RuleKanjiRow &first, const RuleKanjiRow &second);
AxisResult build_compound_reading(const RuleInput &input, const ShipGate &gate,
                                  const std::string &corpus_rev);

// --- Sino-Vietnamese reading ---------------------------------------------------------------------

// The first non-blank On reading in hiragana, or none.
std::optional<std::string> first_on_reading(const RuleKanjiRow &row);
// (hits, trials) of predicting each row's first On reading from the other glyphs of its group.
std::pair<std::uint64_t, std::uint64_t> loo_on(const std::vector<KanjiRows> &groups);
AxisResult build_han_viet(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev);

// --- built with the rule set: On-reading families and components ----------------------------------

AxisResult build_on_family(const RuleInput &input, const std::string &corpus_rev);
AxisResult build_component(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev);

} // namespace tanviro::curriculum::rules::axes
