// The two kanji axes formed with the rule set: On-reading families, which claim nothing because
// the reading defines them, and components, measured on whether a component predicts the meaning.
#include "curriculum/rules/assembly.h"
#include "curriculum/rules/axes.h"
#include "curriculum/rules/kana.h"
#include "text/text.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace tanviro::curriculum::rules::axes {

namespace {

// Members in kanji member order, repeats of one item dropped; no exceptions on these axes.
void add_kanji_group(AxisAssembler &assembler, std::string natural_key, const KanjiRows &rows, Claim claim,
                     const std::string &label_head)
{
    // The exception list is empty, so the label's total is the member count left after the
    // assembler has dropped repeats. The callback borrows label_head by reference and must
    // therefore run before this call returns.
    assembler.add(std::move(natural_key), order_kanji_members(rows), {}, std::move(claim),
                  [&label_head](std::size_t m, std::size_t e) {
                      return label_head + " · " + std::to_string(m + e) + " chữ";
                  });
}

// Percentage of total held by the first top entries. Callers sort sizes in descending order first,
// otherwise these are not the largest groups. Sizes 5, 3, 2 with top 2 and total 10 give 80.0.
double top_share(const std::vector<std::size_t> &sizes, std::size_t top, std::size_t total)
{
    // An empty input would otherwise divide zero by zero and put NaN in the notes.
    if (total == 0) {
        return 0.0;
    }
    std::size_t sum = 0;
    for (std::size_t i = 0; i < sizes.size() && i < top; ++i) {
        sum += sizes[i];
    }
    return static_cast<double>(sum) * 100.0 / static_cast<double>(total);
}

} // namespace

AxisResult build_on_family(const RuleInput &input, const std::string &)
{
    // An ordered map, so groups come out by reading whatever the order of the input rows.
    std::map<std::string, KanjiRows> families;
    for (const auto &row : input.kanji) {
        // A row without a first On reading joins no family and is left out of total, so the shares
        // are of the characters that have one.
        if (auto reading = first_on_reading(row)) {
            families[*reading].push_back(&row);
        }
    }
    AxisAssembler assembler(RuleAxis::on_family);
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (const auto &[reading, rows] : families) {
        // Counted before the size check: families of one or two get no group but still weigh in
        // the shares and in the number of distinct readings.
        sizes.push_back(rows.size());
        total += rows.size();
        if (rows.size() < 3) {
            continue;
        }
        add_kanji_group(
            assembler, reading, rows,
            Claim::grouping_only("nhóm này được ĐỊNH NGHĨA bằng chính âm 「" + reading +
                                 "」, nên không có gì để dự đoán — giá trị của nó là học gộp một lần thay "
                                 "vì " +
                                 std::to_string(rows.size()) + " lần"),
            "Họ âm On 「" + reading + "」");
    }
    std::stable_sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<std::string> notes{"  nén: 50 âm On phủ " + fixed(top_share(sizes, 50, total), 1) +
                                   "% số chữ, 100 âm phủ " + fixed(top_share(sizes, 100, total), 1) +
                                   "%, tổng " + std::to_string(families.size()) + " âm phân biệt"};
    // Taken before take_groups, because the report counts the groups and items the assembler
    // holds.
    auto report = assembler.report("KHÔNG tuyên bố (gom nhóm thuần tuý — mọi phép đo trên nó là vòng tròn)",
                                   std::move(notes), std::nullopt);
    return {assembler.take_groups(), std::move(report)};
}

// Groups characters by shared component, then scores how often a member's meaning is guessed from
// the others. The same score on random groups of equal sizes is the control, and the gate compares
// the two. The verdict is for the axis as a whole, so the groups either all claim prediction or
// all claim grouping only.
AxisResult build_component(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev)
{
    std::map<std::string, KanjiRows> components;
    std::vector<std::string> glyphs;
    std::unordered_map<std::string, const RuleKanjiRow *> by_glyph;
    for (const auto &row : input.kanji) {
        // A character joins the group of each of its components. One with none joins no group but
        // still enters the pool for the control.
        for (const auto &glyph : row.component_glyphs()) {
            components[glyph].push_back(&row);
        }
        glyphs.push_back(row.glyph);
        // Points into input.kanji, which must not be resized while the map is in use. If a glyph
        // repeats, the last row wins.
        by_glyph[row.glyph] = &row;
    }
    std::vector<KanjiRows> candidates;
    std::vector<std::size_t> sizes;
    for (const auto &[glyph, rows] : components) {
        // The same minimum of 3 is applied again when groups are emitted. The two must agree, or
        // the gate would judge other groups than those published.
        if (rows.size() >= 3) {
            candidates.push_back(rows);
            sizes.push_back(rows.size());
        }
    }
    const auto [hits, trials] = loo_meaning(candidates);

    // The order comes from hashes of the glyphs, so the control, and with it the verdict, repeats
    // from run to run.
    const auto order = shuffled(glyphs);
    std::stable_sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<KanjiRows> control;
    std::size_t position = 0;
    // Control groups are consecutive slices that never overlap, largest first. With 10 glyphs and
    // sizes 5, 4, 3 the slices are 0 to 4 and 5 to 8; the third would need 12 places, so filling
    // stops there.
    for (const auto size : sizes) {
        if (position + size > order.size()) {
            break;
        }
        KanjiRows group;
        for (std::size_t i = position; i < position + size; ++i) {
            if (const auto found = by_glyph.find(order[i]); found != by_glyph.end()) {
                group.push_back(found->second);
            }
        }
        control.push_back(std::move(group));
        position += size;
    }
    const auto [control_hits, control_trials] = loo_meaning(control);
    const Measured measured{"nhóm ngẫu nhiên cùng cỡ", corpus_rev, ratio(hits, trials), trials,
                            ratio(control_hits, control_trials)};
    const auto gate_reason = gate.check(measured);

    AxisAssembler assembler(RuleAxis::component);
    for (const auto &[glyph, rows] : components) {
        if (rows.size() < 3) {
            continue;
        }
        // Only the label uses this text; the group key stays the bare glyph. The first radical
        // entry that starts with the glyph and has a bracket wins, so 氵 is shown as "氵 (water)" if
        // a row carries that entry.
        std::string display = glyph;
        bool found = false;
        for (const auto *row : rows) {
            for (const auto &entry : row->radicals) {
                if (!found && entry.starts_with(glyph) && entry.find('(') != std::string::npos) {
                    display = entry;
                    found = true;
                }
            }
        }
        // A reason from the gate means the component failed to predict, and it is quoted in the
        // claim. No reason means it passed, and the measurement goes with the claim.
        Claim claim = gate_reason
                          ? Claim::grouping_only("cùng bộ phận 「" + glyph +
                                                 "」 — nhưng bộ phận KHÔNG đoán được nghĩa: " + *gate_reason +
                                                 ". Nhóm này để học gộp mặt chữ, không phải để suy nghĩa")
                          : Claim::predicts("bộ phận 「" + glyph + "」 gợi được nghĩa của chữ", measured);
        add_kanji_group(assembler, glyph, rows, std::move(claim), "Bộ phận " + display);
    }
    std::vector<std::string> notes{"  khoá nhóm là GLYPH, không phải nhãn tiếng Anh: nhãn đang được đổi tên "
                                   "(Tsunami → 氵), và khoá theo nhãn thì "
                                   "một lần đổi tên đúng đắn sẽ xoá sạch tiến độ SRS của nhóm",
                                   "  các chữ không xác định được bộ nào (\"chưa rõ bộ (…)\") không bị ném "
                                   "đi — chúng chỉ không có nhóm nào trên trục "
                                   "này"};
    auto report = assembler.report(status_of(gate_reason), std::move(notes), measured);
    return {assembler.take_groups(), std::move(report)};
}

} // namespace tanviro::curriculum::rules::axes
