// The reading side of the rule-group store: stored groups, their batches, items and progress, the
// groups of one item, and the summaries over groups.
#include "data/rule_sql.h"
#include "data/statement.h"
#include "data/try.h"
#include "data/vault.h"

#include <cmath>

namespace tanviro {

namespace {

using curriculum::rules::RuleAxis;
using curriculum::rules::RuleGroupKey;

// Fills each {} of the template in turn.
std::string filled(std::string_view sql, std::initializer_list<std::string_view> parts)
{
    std::string out;
    auto part = parts.begin();
    std::size_t from = 0;
    while (true) {
        const auto at = sql.find("{}", from);
        // Stops when either the template or the parts run out: spare parts are ignored, while a
        // "{}" without a part stays in the text and ends up in the prepared SQL. For "g.{}" with
        // "axis", the first pass appends "g." and "axis" and sets from to 4, and the second
        // appends the empty tail and returns.
        if (at == std::string_view::npos || part == parts.end()) {
            out += sql.substr(from);
            return out;
        }
        // The search position only moves through the template, so a "{}" inside an inserted part
        // is not filled again.
        out += sql.substr(from, at - from);
        out += *part++;
        from = at + 2;
    }
}

// Every column name written through "g.{}".
std::string qualified_columns()
{
    std::string out;
    std::string_view columns = rule_sql::GROUP_COLUMNS;
    while (!columns.empty()) {
        const auto comma = columns.find(", ");
        // For the last name comma is npos, and substr then takes the whole rest.
        const auto name = columns.substr(0, comma);
        if (!out.empty()) {
            out += ", ";
        }
        out += filled("g.{}", {name});
        // Skips the two characters of ", ". GROUP_COLUMNS has to keep exactly that separator,
        // since names joined in another way would be taken as one and only the first would get its
        // prefix.
        columns = comma == std::string_view::npos ? std::string_view() : columns.substr(comma + 2);
    }
    return out;
}

// Reads columns by position, so the indexes must follow the order of GROUP_COLUMNS, which all the
// group queries here select. Columns 6 to 10 are read as optional because install_rule_groups
// stores NULL there for groups that only claim a grouping.
Result<RuleGroupRow> row_to_group(const Statement &s)
{
    RuleGroupRow row;
    TANVIRO_TRY(group_key, s.text(0));
    TANVIRO_TRY(axis, s.text(1));
    TANVIRO_TRY(natural_key, s.text(2));
    TANVIRO_TRY(label_vi, s.text(3));
    TANVIRO_TRY(claim, s.text(4));
    TANVIRO_TRY(claim_vi, s.text(5));
    TANVIRO_TRY(accuracy, s.optional_real(6));
    TANVIRO_TRY(n_measured, s.optional_integer(7));
    TANVIRO_TRY(control, s.optional_real(8));
    TANVIRO_TRY(control_vi, s.optional_text(9));
    TANVIRO_TRY(corpus_rev, s.optional_text(10));
    TANVIRO_TRY(content_rev, s.text(11));
    TANVIRO_TRY(n_members, s.integer(12));
    TANVIRO_TRY(n_exceptions, s.integer(13));
    TANVIRO_TRY(retired, s.integer(14));
    // The initialiser follows the declaration order of RuleGroupRow. Many neighbouring fields are
    // strings, so swapping two of them would still compile and silently mix up their values.
    return RuleGroupRow{std::move(group_key),
                        std::move(axis),
                        std::move(natural_key),
                        std::move(label_vi),
                        std::move(claim),
                        std::move(claim_vi),
                        accuracy,
                        n_measured,
                        control,
                        std::move(control_vi),
                        std::move(corpus_rev),
                        std::move(content_rev),
                        n_members,
                        n_exceptions,
                        retired != 0};
}

// Runs an already bound statement to its end and maps each row while the statement stands on it.
// No rows gives an empty vector rather than an error, and the first step or mapping that fails
// drops the rows gathered so far. Row is named by the caller because it cannot be deduced from
// map.
template <typename Row, typename Map> Result<std::vector<Row>> collect(Statement &statement, Map map)
{
    std::vector<Row> rows;
    while (true) {
        TANVIRO_TRY(more, statement.step());
        if (!more) {
            return rows;
        }
        TANVIRO_TRY(row, map(statement));
        rows.push_back(std::move(row));
    }
}

// Runs one of the COUNT queries, which share ?1 for the user and ?2 for the group key. Pass now
// only with SQL that has a ?3, because SQLite rejects binding a parameter the statement lacks.
Result<std::int64_t> count_of(sqlite3 *db, std::string_view sql, std::string_view key,
                              std::optional<std::string_view> now = std::nullopt)
{
    TANVIRO_TRY(statement, Statement::prepare(db, sql));
    statement.bind(1, DEFAULT_USER).bind(2, key);
    if (now) {
        statement.bind(3, *now);
    }
    TANVIRO_TRY(row, statement.step());
    // COUNT(*) without GROUP BY yields one row even when nothing matches, so a count of zero does
    // not come through here.
    if (!row) {
        return VaultError::no_rows();
    }
    return statement.integer(0);
}

} // namespace

// An unknown key is a successful result holding an empty optional. GROUP_BY_KEY does not filter on
// retired, so a retired group is still found here, unlike in the listings.
Result<std::optional<RuleGroupRow>> Vault::rule_group(const RuleGroupKey &key)
{
    TANVIRO_TRY(statement,
                Statement::prepare(m_db, filled(rule_sql::GROUP_BY_KEY, {rule_sql::GROUP_COLUMNS})));
    // Kept in a local so that the view bound below still points at live text while the statement
    // steps.
    const auto text = key.text();
    statement.bind(1, DEFAULT_USER).bind(2, std::string_view(text));
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        return std::optional<RuleGroupRow>();
    }
    TANVIRO_TRY(row, row_to_group(statement));
    return std::optional<RuleGroupRow>(std::move(row));
}

// Lists groups that are not retired, for one axis or for all. The filter text and the second
// binding depend on the same condition: without an axis the SQL has no ?2 to bind.
Result<std::vector<RuleGroupRow>> Vault::rule_groups(std::optional<RuleAxis> axis)
{
    TANVIRO_TRY(statement, Statement::prepare(
                               m_db, filled(rule_sql::GROUPS_LISTED,
                                            {rule_sql::GROUP_COLUMNS, axis ? rule_sql::AXIS_FILTER : ""})));
    statement.bind(1, DEFAULT_USER);
    if (axis) {
        statement.bind(2, curriculum::rules::text_of(*axis));
    }
    return collect<RuleGroupRow>(statement, row_to_group);
}

// Batches are not stored as rows of their own; they are derived by grouping the item rows. A key
// without item rows, such as that of a retired group, gives an empty list.
Result<std::vector<RuleBatchRow>> Vault::rule_batches(const RuleGroupKey &key)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, rule_sql::BATCHES));
    const auto text = key.text();
    statement.bind(1, DEFAULT_USER).bind(2, std::string_view(text));
    return collect<RuleBatchRow>(statement, [](const Statement &s) -> Result<RuleBatchRow> {
        TANVIRO_TRY(batch_index, s.integer(0));
        TANVIRO_TRY(n_items, s.integer(1));
        TANVIRO_TRY(exception, s.integer(2));
        // The flag is the maximum over the batch, so a single exception item is enough to make the
        // kind "exception".
        return RuleBatchRow{batch_index, n_items, exception != 0 ? "exception" : "pattern"};
    });
}

Result<std::vector<RuleItemRow>> Vault::rule_group_items(const RuleGroupKey &key)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, rule_sql::GROUP_ITEMS));
    const auto text = key.text();
    statement.bind(1, DEFAULT_USER).bind(2, std::string_view(text));
    return collect<RuleItemRow>(statement, [](const Statement &s) -> Result<RuleItemRow> {
        TANVIRO_TRY(item_type, s.text(0));
        TANVIRO_TRY(item_key, s.text(1));
        TANVIRO_TRY(slot, s.integer(2));
        TANVIRO_TRY(batch_index, s.integer(3));
        TANVIRO_TRY(exception, s.integer(4));
        TANVIRO_TRY(note_vi, s.optional_text(5));
        return RuleItemRow{std::move(item_type), std::move(item_key), slot,
                           batch_index,          exception != 0,      std::move(note_vi)};
    });
}

// The three counts narrow down: item rows of the group, saved cards that match one of them, and
// those cards whose review time has come. A group without items gives three zeros, not an error.
Result<RuleGroupProgress> Vault::rule_group_progress(const RuleGroupKey &key, UtcDateTime now)
{
    const auto text = key.text();
    // COUNT_DUE compares this text with next_review inside SQLite, so both have to be written in
    // the same format for the order to be that of time.
    const auto moment = format_dt(now);
    TANVIRO_TRY(n_items, count_of(m_db, rule_sql::COUNT_ITEMS, text));
    TANVIRO_TRY(n_saved, count_of(m_db, rule_sql::COUNT_SAVED, text));
    TANVIRO_TRY(n_due, count_of(m_db, rule_sql::COUNT_DUE, text, std::string_view(moment)));
    return RuleGroupProgress{n_items, n_saved, n_due};
}

// Uses the g. form of the column list because the query names its table g. The column order is
// unchanged, so row_to_group fits here too.
Result<std::vector<RuleGroupRow>> Vault::rule_groups_of_item(std::string_view item_type,
                                                             std::string_view item_key)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, filled(rule_sql::GROUPS_OF_ITEM, {qualified_columns()})));
    statement.bind(1, DEFAULT_USER).bind(2, item_type).bind(3, item_key);
    return collect<RuleGroupRow>(statement, row_to_group);
}

// Counts the groups passed in, not the stored ones. The outer loop runs over the axes, which fixes
// the order of the result and keeps axes without groups. Two component groups of which one
// predicts give {component, 2, 1}.
std::vector<AxisCount> counts_by_axis(const std::vector<curriculum::rules::RuleGroup> &groups)
{
    std::vector<AxisCount> counts;
    for (const auto axis : curriculum::rules::ALL_AXES) {
        AxisCount count{axis, 0, 0};
        for (const auto &group : groups) {
            if (group.key.axis == axis) {
                ++count.n_groups;
                count.n_predicts += group.claim.is_predicts() ? 1 : 0;
            }
        }
        counts.push_back(count);
    }
    return counts;
}

std::string measure_line_vi(const RuleGroupRow &row)
{
    // Accuracy and a positive number of measurements are both required; a missing control is not a
    // reason to fall back.
    if (row.claim != "predicts" || !row.accuracy || !row.n_measured || *row.n_measured <= 0) {
        return row.claim_vi;
    }
    // A missing control counts as 0, which leads to the infinity sign below instead of a division
    // by zero. With accuracy 0.8 and control 0.5 the lift reads "1.6×".
    const double control = row.control.value_or(0.0);
    const std::string lift =
        control > 0.0 ? curriculum::rules::fixed(*row.accuracy / control, 1) + "×" : std::string("∞");
    return "đúng " + curriculum::rules::fixed(*row.accuracy * 100.0, 1) + "% trên " +
           std::to_string(*row.n_measured) + " lần đo · đối chứng " +
           curriculum::rules::fixed(control * 100.0, 1) + "% (" + row.control_vi.value_or("?") + ") · lift " +
           lift;
}

} // namespace tanviro
