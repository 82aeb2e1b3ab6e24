// Few-line builders of rule input rows for the rule builder's tests.
#pragma once

#include "curriculum/rules/input.h"
#include "curriculum/rules/model.h"

#include <optional>
#include <string>
#include <vector>

namespace tanviro::curriculum::rules::testing {

// Meanings and radicals are not set here; with_meanings and with_radicals add them.
inline RuleKanjiRow kanji(std::string glyph, std::vector<std::string> on = {},
                          std::vector<std::string> han_viet = {},
                          std::optional<std::int64_t> freq = std::nullopt)
{
    RuleKanjiRow row;
    row.glyph = std::move(glyph);
    row.level = "N5";
    row.on_readings = std::move(on);
    row.han_viet = std::move(han_viet);
    row.freq = freq;
    return row;
}

// Takes the row by value and returns the changed one, so calls can be nested and a row passed as
// an lvalue stays as it was.
inline RuleKanjiRow with_meanings(RuleKanjiRow row, std::vector<std::string> meanings_en)
{
    row.meanings_en = std::move(meanings_en);
    return row;
}

inline RuleKanjiRow with_radicals(RuleKanjiRow row, std::vector<std::string> radicals)
{
    row.radicals = std::move(radicals);
    return row;
}

inline RuleVocabRow vocab(std::string expression, std::string reading, std::vector<std::string> pos = {},
                          bool common = true, std::string level = "N5")
{
    // Filled by position: level comes before the tags here, unlike in the parameter list.
    return RuleVocabRow{std::move(expression), std::move(reading), std::move(level), std::move(pos), common};
}

// A gate that passes any measurement with trials.
inline ShipGate open_gate(std::size_t batch_size = 5)
{
    // Shares and lifts do not fall below zero, but the error cut does when a rule does worse than
    // its control, hence its very low floor.
    return ShipGate{0.0, 0.0, -1e9, batch_size};
}

// A gate that nothing passes.
inline ShipGate closed_gate()
{
    // The accuracy floor does the work: no share of hits reaches 2.0, whereas an infinite lift
    // would clear even 1e9.
    return ShipGate{2.0, 1e9, 1e9, 5};
}

// Keeps order and duplicates, so a test can compare study order with a plain list of keys.
inline std::vector<std::string> keys_of(const std::vector<ItemRef> &items)
{
    std::vector<std::string> out;
    for (const auto &item : items) {
        out.push_back(item.item_key);
    }
    return out;
}

inline std::vector<std::string> keys_of(const std::vector<RuleException> &items)
{
    std::vector<std::string> out;
    for (const auto &item : items) {
        out.push_back(item.item.item_key);
    }
    return out;
}

} // namespace tanviro::curriculum::rules::testing
