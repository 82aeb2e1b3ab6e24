// The Sino-Vietnamese reading axis: kanji grouped by their first Sino-Vietnamese reading, measured
// on whether the group's majority On reading predicts each kanji's own.
#include "curriculum/rules/assembly.h"
#include "curriculum/rules/axes.h"
#include "curriculum/rules/kana.h"
#include "text/text.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace tanviro::curriculum::rules::axes {

namespace {

constexpr std::string_view CONTROL_VI = "nhóm ngẫu nhiên cùng cỡ";

struct Eligible
{
    const RuleKanjiRow *row;
    std::string on;
};

} // namespace

// Trims and converts before testing for emptiness, so {" ", "カイ"} gives かい. Selection, voting and
// exceptions all use this one function, which keeps their comparisons in the same script.
std::optional<std::string> first_on_reading(const RuleKanjiRow &row)
{
    for (const auto &reading : row.on_readings) {
        auto converted = kana::to_hiragana(trim_white_space(reading));
        if (!converted.empty()) {
            return converted;
        }
    }
    return std::nullopt;
}

// Hands each group to loo_vote with a parallel list of readings, entry i belonging to row i and
// empty when that row has none. Hits and trials are summed before any division, so groups weigh by
// their trials: 2 of 3 and 0 of 2 give 2 of 5, not the mean of two ratios.
std::pair<std::uint64_t, std::uint64_t> loo_on(const std::vector<KanjiRows> &groups)
{
    std::uint64_t hits = 0;
    std::uint64_t trials = 0;
    for (const auto &group : groups) {
        std::vector<std::vector<std::string>> readings;
        readings.reserve(group.size());
        for (const auto *row : group) {
            auto reading = first_on_reading(*row);
            readings.push_back(reading ? std::vector<std::string>{std::move(*reading)}
                                       : std::vector<std::string>{});
        }
        const auto [group_hits, group_trials] = loo_vote(group, readings);
        hits += group_hits;
        trials += group_trials;
    }
    return {hits, trials};
}

// Collects the eligible kanji, measures the real groups against random ones of the same sizes, and
// then gives each group its claim. The per-group work needs the axis verdict and control value, so
// it comes last.
AxisResult build_han_viet(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev)
{
    std::map<std::string, KanjiRows> candidates;
    std::vector<std::string> glyphs;
    std::unordered_map<std::string, const RuleKanjiRow *> by_glyph;
    std::size_t eligible = 0;
    for (const auto &row : input.kanji) {
        const auto reading = row.canonical_han_viet();
        // A kanji needs both a group key and an On reading to predict. This filter is also what
        // makes the later dereferences of first_on_reading valid.
        if (!reading || !first_on_reading(row)) {
            continue;
        }
        ++eligible;
        candidates[*reading].push_back(&row);
        glyphs.push_back(row.glyph);
        by_glyph[row.glyph] = &row;
    }

    std::vector<KanjiRows> real;
    std::vector<std::size_t> sizes;
    for (const auto &[reading, rows] : candidates) {
        // A kanji alone under its reading has no other member to vote for it.
        if (rows.size() >= 2) {
            real.push_back(rows);
            sizes.push_back(rows.size());
        }
    }
    const auto [hits, trials] = loo_on(real);

    const auto order = shuffled(glyphs);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<KanjiRows> control;
    std::size_t position = 0;
    for (const auto size : sizes) {
        // Control groups are consecutive slices of the shuffled order: sizes 3 and 2 take
        // positions 0 to 2 and 3 to 4. Each eligible row belongs to one reading, so the sizes add
        // up to no more than the eligible count; the test guards the index below.
        if (position + size > order.size()) {
            break;
        }
        KanjiRows group;
        for (std::size_t i = position; i < position + size; ++i) {
            // The glyph list and this map are filled in the same loop, so at finds each glyph that
            // came from that list.
            group.push_back(by_glyph.at(order[i]));
        }
        control.push_back(std::move(group));
        position += size;
    }
    // The control goes through the same vote as the real groups, so the two ratios differ only by
    // how the kanji were grouped.
    const auto [control_hits, control_trials] = loo_on(control);

    const Measured measured{std::string(CONTROL_VI), corpus_rev, ratio(hits, trials), trials,
                            ratio(control_hits, control_trials)};
    const auto gate_reason = gate.check(measured);

    AxisAssembler assembler(RuleAxis::han_viet);
    std::size_t covered = 0;
    for (const auto &[reading, rows] : candidates) {
        if (rows.size() < 2) {
            continue;
        }
        covered += rows.size();
        std::map<std::string, std::uint64_t> counts;
        for (const auto *row : rows) {
            ++counts[*first_on_reading(*row)];
        }
        // The group has at least two rows and each has an On reading, so counts is not empty here.
        const auto majority_reading = *majority(counts);
        KanjiRows followers;
        KanjiRows exception_rows;
        for (const auto *row : rows) {
            (*first_on_reading(*row) == majority_reading ? followers : exception_rows).push_back(row);
        }
        // The group is judged by the vote over its own rows, not by the share of followers found
        // above, and it borrows the axis-wide control.
        const auto [group_hits, group_trials] = loo_on({rows});
        const Measured group_measured{std::string(CONTROL_VI), corpus_rev, ratio(group_hits, group_trials),
                                      group_trials, measured.control};
        Claim claim;
        // A blocked axis overrides the group's own result, so the group is still emitted but
        // claims nothing.
        if (gate_reason) {
            claim = Claim::grouping_only("cả trục bị chặn: " + *gate_reason);
        } else if (const auto reason = gate.check(group_measured)) {
            claim = Claim::grouping_only("nhóm “" + reading + "” không đủ thống nhất: " + *reason);
        } else {
            claim = Claim::predicts("chữ mang âm Hán-Việt “" + reading + "” thường đọc On là 「" +
                                        majority_reading + "」",
                                    group_measured);
        }
        std::stable_sort(exception_rows.begin(), exception_rows.end(),
                         [](const auto *a, const auto *b) { return kanji_member_less(*a, *b); });
        std::vector<RuleException> exceptions;
        for (const auto *row : exception_rows) {
            // The exception text names both readings, so the learner sees which one was expected
            // and which one the kanji has.
            exceptions.push_back({kanji_ref(*row), "cùng âm “" + reading + "” nhưng đọc 「" +
                                                       *first_on_reading(*row) + "」 chứ không phải 「" +
                                                       majority_reading + "」"});
        }
        // Read before the claim is moved into add, since the label still needs the answer
        // afterwards.
        const bool predicts = claim.is_predicts();
        // A plain reference that the label lambda can capture, unlike the structured binding
        // itself.
        const std::string &key = reading;
        assembler.add(reading, order_kanji_members(followers), std::move(exceptions), std::move(claim),
                      [&](std::size_t m, std::size_t e) {
                          const auto count = std::to_string(m + e);
                          return predicts ? "Hán-Việt “" + key + "” → On 「" + majority_reading + "」 · " +
                                                count + " chữ"
                                          : "Hán-Việt “" + key + "” · " + count +
                                                " chữ (âm On KHÔNG thống nhất — chỉ gom nhóm)";
                      });
    }

    // Coverage counts kanji in groups of two or more: readings with 3, 1 and 1 kanji give 3/5.
    std::vector<std::string> notes{"  cỡ nhóm tối thiểu 2; phủ " + std::to_string(covered) + "/" +
                                       std::to_string(eligible) + " chữ có cả Hán-Việt lẫn On",
                                   "  khoá nhóm là âm Hán-Việt ĐẦU TIÊN của kho — 34,2% số chữ có nhiều âm, "
                                   "nên chất lượng của phần tử [0] quyết "
                                   "định chất lượng cả trục",
                                   "  KHÔNG đối chiếu với `vocab.han_viet`: cột đó được pipeline/126 dựng "
                                   "BẰNG `kanji.han_viet`, nên đối chiếu như "
                                   "vậy là tự xác nhận"};
    // The report is made while the assembler still has its groups, before take_groups hands them
    // over.
    auto report = assembler.report(status_of(gate_reason), std::move(notes), measured);
    return {assembler.take_groups(), std::move(report)};
}

} // namespace tanviro::curriculum::rules::axes
