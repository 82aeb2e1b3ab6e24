// The compound reading axis: does joining one On reading of each kanji give a two-kanji word's
// reading? Sound changes count as hits and are reported apart from plain joins.
#include "curriculum/rules/assembly.h"
#include "curriculum/rules/axes.h"
#include "curriculum/rules/kana.h"
#include "text/text.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace tanviro::curriculum::rules::axes {

namespace {

constexpr std::string_view CONTROL_VI = "ghép âm On của hai chữ khác";

// One two-kanji word with the rows of its kanji. The pointers refer to rows of the caller's input,
// which must outlive them; the measuring loop fills in hit and the grouping loop reads it.
struct Triple
{
    const RuleVocabRow *word;
    const RuleKanjiRow *first;
    const RuleKanjiRow *second;
    bool hit = false;
};

} // namespace

// Joins each On reading of the first kanji with each of the second and compares in hiragana. The
// first candidate is the plain join, the others are sound-changed forms, and at least one
// candidate per pair is required. For 学生, ガク and セイ join to がくせい, a direct hit. A kanji without On
// readings gives no hit.
CompoundHit compound_hit(std::string_view reading, const RuleKanjiRow &first, const RuleKanjiRow &second)
{
    const auto target = kana::to_hiragana(reading);
    bool direct = false;
    bool variant = false;
    for (const auto &a : first.on_readings) {
        for (const auto &b : second.on_readings) {
            const auto candidates = kana::compound_variants(a, b);
            if (candidates.front() == target) {
                direct = true;
            } else if (std::find(candidates.begin() + 1, candidates.end(), target) != candidates.end()) {
                variant = true;
            }
        }
    }
    // The loops run to the end because a later pair may still join plainly, and a direct match
    // from any pair outranks a variant from another.
    return {direct || variant, !direct && variant};
}

// Measures the axis as a whole first, then forms groups from the same hits. The axis verdict has
// to exist before the groups, since it can block the claim of each one.
AxisResult build_compound_reading(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev)
{
    std::unordered_map<std::string, const RuleKanjiRow *> by_glyph;
    for (const auto &row : input.kanji) {
        by_glyph[row.glyph] = &row;
    }
    auto lookup = [&by_glyph](const std::string &glyph) -> const RuleKanjiRow * {
        const auto found = by_glyph.find(glyph);
        return found == by_glyph.end() ? nullptr : found->second;
    };

    std::vector<Triple> triples;
    for (const auto &word : input.vocab) {
        const auto cps = code_points(trim_white_space(word.expression));
        // Length is counted in characters, so 見る passes here too; it is dropped below when る has
        // no kanji row.
        if (cps.size() != 2) {
            continue;
        }
        const auto *first = lookup(to_utf8(cps.substr(0, 1)));
        const auto *second = lookup(to_utf8(cps.substr(1, 1)));
        // A kanji without On readings could only produce a miss, so such words are kept out of the
        // total.
        if (first && second && !first->on_readings.empty() && !second->on_readings.empty()) {
            triples.push_back({&word, first, second});
        }
    }

    std::uint64_t hits = 0;
    std::uint64_t direct = 0;
    for (auto &triple : triples) {
        const auto result = compound_hit(triple.word->reading, *triple.first, *triple.second);
        triple.hit = result.hit;
        hits += result.hit ? 1 : 0;
        // Direct hits are a subset of all hits, so hits - direct in the notes cannot underflow and
        // counts the words that need a sound change.
        direct += result.hit && !result.variant_only ? 1 : 0;
    }

    // Control: each glyph joined with the next one of a shuffled order of all glyphs.
    std::vector<std::string> glyphs;
    glyphs.reserve(input.kanji.size());
    for (const auto &row : input.kanji) {
        glyphs.push_back(row.glyph);
    }
    const auto order = shuffled(glyphs);
    std::unordered_map<std::string, const RuleKanjiRow *> partner;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The modulo closes the ring: for the order A, B, C the partners are B, C and A. An empty
        // order never enters the loop, so there is no modulo by zero.
        partner[order[i]] = lookup(order[(i + 1) % order.size()]);
    }
    std::uint64_t control_hits = 0;
    for (const auto &triple : triples) {
        const auto a = partner.find(triple.first->glyph);
        const auto b = partner.find(triple.second->glyph);
        if (a != partner.end() && b != partner.end()) {
            // The word keeps its true reading while both kanji are swapped for their partners,
            // which shows how often On readings match by chance. A partner without On readings
            // counts as a miss, so the total stays the same as for the real run.
            control_hits += compound_hit(triple.word->reading, *a->second, *b->second).hit ? 1 : 0;
        }
    }

    const std::uint64_t total = triples.size();
    const Measured measured{std::string(CONTROL_VI), corpus_rev, ratio(hits, total), total,
                            ratio(control_hits, total)};
    // Holds the reason when the axis is blocked and nothing when it passes.
    const auto gate_reason = gate.check(measured);

    // Words are grouped by their first kanji alone, and the sorted map makes the group order
    // independent of row order.
    std::map<std::string, std::vector<const Triple *>> groups;
    for (const auto &triple : triples) {
        groups[triple.first->glyph].push_back(&triple);
    }
    AxisAssembler assembler(RuleAxis::compound_reading);
    for (const auto &[glyph, members] : groups) {
        // Groups under three words are not emitted, but their words still count in the axis
        // measurement.
        if (members.size() < 3) {
            continue;
        }
        VocabRows followers;
        VocabRows exception_rows;
        for (const auto *triple : members) {
            (triple->hit ? followers : exception_rows).push_back(triple->word);
        }
        // The group has its own accuracy and count, for instance 2 of 3 words, but is compared
        // with the control of the whole axis.
        const Measured group_measured{std::string(CONTROL_VI), corpus_rev,
                                      ratio(followers.size(), members.size()), members.size(),
                                      measured.control};
        Claim claim;
        // The axis verdict is tested first, so a group that would pass alone still makes no
        // prediction on a blocked axis.
        if (gate_reason) {
            claim = Claim::grouping_only("cả trục bị chặn: " + *gate_reason);
        } else if (const auto reason = gate.check(group_measured)) {
            claim = Claim::grouping_only("「" + glyph + "」 đọc không ổn định trong từ ghép: " + *reason);
        } else {
            claim = Claim::predicts("đoán được cách đọc của từ ghép chứa 「" + glyph +
                                        "」 bằng cách nối hai âm On",
                                    group_measured);
        }
        std::stable_sort(exception_rows.begin(), exception_rows.end(),
                         [](const auto *a, const auto *b) { return vocab_member_less(*a, *b); });
        std::vector<RuleException> exceptions;
        for (const auto *row : exception_rows) {
            exceptions.push_back({vocab_ref(*row), "「" + row->expression + "」 không đọc bằng On + On"});
        }
        // The init-capture gives the lambda an ordinary reference, because a structured binding
        // cannot be captured directly before C++20. Two members and one exception are labelled
        // 2/3.
        assembler.add(glyph, order_vocab_members(followers), std::move(exceptions), std::move(claim),
                      [&glyph = glyph](std::size_t m, std::size_t e) {
                          return "Từ ghép mở đầu bằng 「" + glyph + "」 · " + std::to_string(m) + "/" +
                                 std::to_string(m + e) + " đọc On + On";
                      });
    }

    auto percent = [total](std::uint64_t count) {
        return fixed(total == 0 ? 0.0 : static_cast<double>(count) * 100.0 / static_cast<double>(total), 2);
    };
    std::vector<std::string> notes{"  ghép thẳng " + std::to_string(direct) + "/" + std::to_string(total) +
                                       " = " + percent(direct) + "%; thêm rendaku/trùng âm " +
                                       std::to_string(hits - direct) + "/" + std::to_string(total) + " = " +
                                       percent(hits - direct) + "%",
                                   "  KHÔNG vòng tròn: âm On lấy từ bảng kanji, không lấy từ cách đọc của "
                                   "chính từ ghép — nên quy tắc dự đoán "
                                   "được cả những từ chưa gặp"};
    auto report = assembler.report(status_of(gate_reason), std::move(notes), measured);
    return {assembler.take_groups(), std::move(report)};
}

} // namespace tanviro::curriculum::rules::axes
