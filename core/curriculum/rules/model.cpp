/*
 * Weighs measured accuracies against publishing floors, cuts rule groups into study batches, and
 * renders keys, measurements and whole sets as text. ShipGate::check answers with nothing or a
 * Vietnamese reason, and line_vi shows the same figures for the summary. RuleSet is searched by
 * linear scans that return pointers into its own vectors, so those pointers last only while the
 * vectors stay alive and unchanged. RuleGroup::batches numbers batches within one group, and
 * RuleSet::batches joins the results in group order.
 */
#include "curriculum/rules/model.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace tanviro::curriculum::rules {

namespace {

struct AxisText
{
    RuleAxis axis;
    std::string_view text;
    std::string_view label;
};

// Rows must stay in the enumerator order of RuleAxis, because text_of and label_vi index this
// table by the enum's numeric value. Parsing searches it by text instead.
constexpr AxisText AXIS_TEXTS[] = {
    {RuleAxis::verb_class, "verb_class", "Nhóm động từ"},
    {RuleAxis::compound_reading, "compound_reading", "Ghép âm On"},
    {RuleAxis::han_viet, "han_viet", "Âm Hán-Việt"},
    {RuleAxis::on_family, "on_family", "Họ âm On"},
    {RuleAxis::component, "component", "Bộ phận cấu tạo"},
};

// A control of zero counts as infinite lift, even when accuracy is zero too, so nothing is divided
// by zero.
double lift_of(const Measured &m)
{
    return m.control <= 0.0 ? std::numeric_limits<double>::infinity() : m.accuracy / m.control;
}

// Share of the control's errors that the rule removes: 0.9 against 0.7 gives 0.2 / 0.3, about
// 0.67. It turns negative when the rule does worse than the control. A perfect control leaves no
// errors to remove, hence 0.
double error_cut_of(const Measured &m)
{
    return m.control >= 1.0 ? 0.0 : (m.accuracy - m.control) / (1.0 - m.control);
}

// The size must be above zero or the loop would not advance; RuleGroup::batches sees to that. The
// index is taken from the current length of out, so a second call on the same vector continues the
// numbering.
void chunk(std::vector<RuleBatch> &out, const RuleGroupKey &key, const std::vector<ItemRef> &items,
           std::size_t size, bool is_exception)
{
    for (std::size_t start = 0; start < items.size(); start += size) {
        RuleBatch batch;
        batch.key = key;
        const auto end = std::min(items.size(), start + size);
        batch.items.assign(items.begin() + static_cast<std::ptrdiff_t>(start),
                           items.begin() + static_cast<std::ptrdiff_t>(end));
        batch.batch_index = static_cast<std::uint32_t>(out.size());
        batch.is_exception = is_exception;
        out.push_back(std::move(batch));
    }
}

} // namespace

std::string fixed(double value, int decimals)
{
    char buffer[64];
    // snprintf stops at the buffer's end, so text longer than 63 characters comes back cut.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string_view text_of(RuleAxis axis)
{
    return AXIS_TEXTS[static_cast<std::size_t>(axis)].text;
}

std::string_view label_vi(RuleAxis axis)
{
    return AXIS_TEXTS[static_cast<std::size_t>(axis)].label;
}

Parsed<RuleAxis> rule_axis_from_str(std::string_view text)
{
    for (const auto &entry : AXIS_TEXTS) {
        if (entry.text == text) {
            return entry.axis;
        }
    }
    return ParseEnumError{std::string(text), "rule_axis"};
}

std::string RuleGroupKey::text() const
{
    std::string out(text_of(axis));
    out += ':';
    out += natural_key;
    return out;
}

ParsedKey rule_group_key_from_str(std::string_view text)
{
    const auto colon = text.find(':');
    // An empty axis part is not caught here: ":x" passes on to the axis lookup and fails there.
    if (colon == std::string_view::npos || colon + 1 == text.size()) {
        return {std::nullopt, ParseEnumError{std::string(text), "rule_group_key"}};
    }
    const auto axis = rule_axis_from_str(text.substr(0, colon));
    if (!axis) {
        return {std::nullopt, axis.error()};
    }
    return {RuleGroupKey{*axis, std::string(text.substr(colon + 1))}, {}};
}

std::string Measured::line_vi() const
{
    // The limits at control 0 and 1 mirror those of lift_of and error_cut_of. The isfinite test
    // below also covers a control so small that the quotient overflows, which then prints as ∞.
    const double ratio = control > 0.0 ? accuracy / control : std::numeric_limits<double>::infinity();
    const std::string lift = control > 0.0 && std::isfinite(ratio) ? fixed(ratio, 1) + "×" : "∞";
    const double cut = control >= 1.0 ? 0.0 : (accuracy - control) / (1.0 - control) * 100.0;
    return "đúng " + fixed(accuracy * 100.0, 1) + "% trên " + std::to_string(n_measured) +
           " lần đo · đối chứng " + fixed(control * 100.0, 1) + "% (" + control_vi + ") · lift " + lift +
           " · xoá " + fixed(cut, 0) + "% lỗi";
}

Claim Claim::predicts(std::string claim_vi, Measured measured)
{
    return Claim{Kind::predicts, std::move(claim_vi), std::move(measured)};
}

Claim Claim::grouping_only(std::string claim_vi)
{
    return Claim{Kind::grouping_only, std::move(claim_vi), {}};
}

// Trials and accuracy are both required, while lift and error cut are alternatives. The second
// route helps when the control is already high: with floors 1.5 and 0.3, 0.9 against 0.7 has a
// lift of only 1.29 but removes 67% of the errors. A value equal to its floor passes.
std::optional<std::string> ShipGate::check(const Measured &m) const
{
    // Tested first because zero accuracy over zero control would otherwise count as infinite lift
    // and pass a gate with low floors.
    if (m.n_measured == 0) {
        return std::string("không có lần đo nào");
    }
    if (m.accuracy < min_loo) {
        return "LOO " + fixed(m.accuracy * 100.0, 1) + "% dưới sàn " + fixed(min_loo * 100.0, 0) + "%";
    }
    const double lift = lift_of(m);
    if (lift >= min_lift) {
        return std::nullopt;
    }
    const double cut = error_cut_of(m);
    if (cut >= min_error_cut) {
        return std::nullopt;
    }
    return "lift " + fixed(lift, 2) + "× dưới sàn " + fixed(min_lift, 1) + "× và chỉ xoá " +
           fixed(cut * 100.0, 0) + "% lỗi (sàn " + fixed(min_error_cut * 100.0, 0) + "%)";
}

std::vector<RuleBatch> RuleGroup::batches(std::size_t size) const
{
    const std::size_t effective = size == 0 ? 1 : size;
    std::vector<RuleBatch> out;
    chunk(out, key, members, effective, false);
    // Only the items travel into exception batches; the notes stay with the group. Chunking them
    // separately keeps members and exceptions from sharing a batch.
    std::vector<ItemRef> exception_items;
    exception_items.reserve(exceptions.size());
    for (const auto &exception : exceptions) {
        exception_items.push_back(exception.item);
    }
    chunk(out, key, exception_items, effective, true);
    return out;
}

std::vector<std::string> RuleSet::summary_vi() const
{
    // Counted from the groups' own claims, whereas the axis lines below print the counts stored in
    // each report; the two are not compared.
    std::size_t predicting = 0;
    for (const auto &g : groups) {
        predicting += g.claim.is_predicts() ? 1 : 0;
    }
    std::vector<std::string> lines;
    lines.push_back("trục quy tắc · dấu niêm kho " + corpus_rev + " · " + std::to_string(groups.size()) +
                    " nhóm (" + std::to_string(predicting) + " được tuyên bố là quy tắc)");
    for (const auto &r : reports) {
        lines.push_back("[" + std::string(text_of(r.axis)) + "] " + std::string(label_vi(r.axis)) + " · " +
                        std::to_string(r.n_groups) + " nhóm, " + std::to_string(r.n_predicts) +
                        " là quy tắc, phủ " + std::to_string(r.n_items) + " mục · " + r.status_vi);
        lines.push_back(r.measured ? "  " + r.measured->line_vi()
                                   : std::string("  (không có số đo — trục này không tuyên bố gì)"));
        // Notes are copied as they are, so any indentation must already be in the text.
        lines.insert(lines.end(), r.notes_vi.begin(), r.notes_vi.end());
    }
    return lines;
}

std::vector<const RuleGroup *> RuleSet::groups_of_item(const ItemRef &item) const
{
    std::vector<const RuleGroup *> found;
    for (const auto &g : groups) {
        // One flag per group keeps a group from being listed twice when the item is both member
        // and exception.
        bool holds = false;
        for (const auto &m : g.members) {
            holds = holds || m == item;
        }
        for (const auto &e : g.exceptions) {
            holds = holds || e.item == item;
        }
        if (holds) {
            found.push_back(&g);
        }
    }
    return found;
}

const RuleGroup *RuleSet::group(const RuleGroupKey &key) const
{
    for (const auto &g : groups) {
        if (g.key == key) {
            return &g;
        }
    }
    return nullptr;
}

const AxisReport *RuleSet::report(RuleAxis axis) const
{
    for (const auto &r : reports) {
        if (r.axis == axis) {
            return &r;
        }
    }
    return nullptr;
}

std::vector<RuleBatch> RuleSet::batches() const
{
    std::vector<RuleBatch> out;
    for (const auto &g : groups) {
        // Batch indexes restart at 0 for each group, so a batch is identified by its key together
        // with its index.
        auto part = g.batches(batch_size);
        out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return out;
}

} // namespace tanviro::curriculum::rules
