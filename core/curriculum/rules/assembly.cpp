/*
 * Turns the rows an axis has collected into finished rule groups and a summary report. add()
 * removes repeated items, labels and stamps the group and updates the running counts; report()
 * reads those counts and the stored groups. Call report() before take_groups(), which moves the
 * groups out and leaves none to count.
 */
#include "curriculum/rules/assembly.h"

#include "config/config.h"
#include "curriculum/rules/measure.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tanviro::curriculum::rules::axes {

double ratio(std::uint64_t a, std::uint64_t b)
{
    // The cast comes before the division, so 3 and 4 give 0.75 and not 0.
    return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b);
}

std::string status_of(const std::optional<std::string> &gate_reason)
{
    return gate_reason ? "BỊ CHẶN: " + *gate_reason : std::string("qua cổng");
}

std::string content_rev_of(const std::vector<ItemRef> &members, const std::vector<RuleException> &exceptions)
{
    std::vector<std::string> lines;
    auto add = [&lines](const ItemRef &item) {
        std::string line(text_of(item.item_type));
        line += '\x1f';
        line += item.item_key;
        lines.push_back(std::move(line));
    };
    for (const auto &member : members) {
        add(member);
    }
    for (const auto &exception : exceptions) {
        add(exception.item);
    }
    // Sorting makes the stamp independent of row order. Members and exceptions share one list, so
    // an item changing sides leaves the stamp as it was; the disambiguator is not part of it.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            joined += '\x1e';
        }
        joined += lines[i];
    }
    return fnv1a64_hex(joined);
}

void AxisAssembler::add(std::string natural_key, std::vector<ItemRef> members,
                        std::vector<RuleException> exceptions, Claim claim,
                        const std::function<std::string(std::size_t members, std::size_t exceptions)> &label)
{
    const auto before = members.size() + exceptions.size();
    std::set<std::pair<ItemType, std::string>> seen;
    std::vector<RuleException> kept_exceptions;
    // Exceptions go first, so an item present in both lists stays an exception. Identity is type
    // and key alone: two rows with the same key but different disambiguators become one, and
    // m_merged grows by 1.
    for (auto &exception : exceptions) {
        if (seen.emplace(exception.item.item_type, exception.item.item_key).second) {
            kept_exceptions.push_back(std::move(exception));
        }
    }
    std::vector<ItemRef> kept_members;
    for (auto &member : members) {
        if (seen.emplace(member.item_type, member.item_key).second) {
            kept_members.push_back(std::move(member));
        }
    }
    m_merged += before - kept_members.size() - kept_exceptions.size();

    RuleGroup group;
    group.key = RuleGroupKey{m_axis, std::move(natural_key)};
    // The label and the stamp read the kept lists, so both must be made before the lists are moved
    // into the group.
    group.label_vi = label(kept_members.size(), kept_exceptions.size());
    group.content_rev = content_rev_of(kept_members, kept_exceptions);
    group.members = std::move(kept_members);
    group.exceptions = std::move(kept_exceptions);
    group.claim = std::move(claim);
    m_predicts += group.claim.is_predicts() ? 1 : 0;
    m_groups.push_back(std::move(group));
}

AxisReport AxisAssembler::report(std::string status_vi, std::vector<std::string> notes,
                                 std::optional<Measured> measured) const
{
    AxisReport report;
    report.axis = m_axis;
    report.status_vi = std::move(status_vi);
    report.notes_vi = std::move(notes);
    if (m_merged > 0) {
        report.notes_vi.push_back("  " + std::to_string(m_merged) +
                                  " dòng đồng tự gộp về cùng một mặt chữ (item_key = mặt chữ)");
    }
    report.measured = std::move(measured);
    report.n_groups = m_groups.size();
    report.n_predicts = m_predicts;
    report.n_items = distinct_item_count(m_groups);
    return report;
}

} // namespace tanviro::curriculum::rules::axes
