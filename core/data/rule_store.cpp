// Installing a rule set: one write transaction that rewrites the groups of the set, retires the
// stored groups it lacks (their rows stay, so a key is never given to another group), replaces
// every item row, and reports what changed since the previous install.
#include "data/rule_sql.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "data/try.h"
#include "data/vault.h"

#include <map>
#include <set>
#include <utility>

namespace tanviro {

namespace {

using curriculum::rules::RuleSet;
using ItemPairs = std::set<std::pair<std::string, std::string>>;

// What a group looked like before the install, kept because its row is overwritten before the
// report is complete.
struct StoredGroup
{
    std::string content_rev;
    bool retired = false;
};

// The direction matters: new against old gives the added pairs, old against new the removed ones.
// For {1, 8} against {1, 2} the result is 1 both ways.
std::uint64_t missing_from(const ItemPairs &pairs, const ItemPairs &other)
{
    std::uint64_t count = 0;
    for (const auto &pair : pairs) {
        count += other.contains(pair) ? 0 : 1;
    }
    return count;
}

} // namespace

// Reads the stored state into maps, deletes all items, writes the groups of the set with their
// items, retires the rest and updates the meta rows. An error on the way returns before the
// commit, which leaves the previous install in place. The report is built along the way by
// comparing each group with the maps.
Result<RuleInstallReport> Vault::install_rule_groups(const RuleSet &set)
{
    TANVIRO_TRY(transaction, Transaction::begin(m_db));

    // Ordered by key, which makes the retired list in the report ascending.
    std::map<std::string, StoredGroup> stored;
    {
        TANVIRO_TRY(read, Statement::prepare(m_db, rule_sql::READ_GROUPS));
        read.bind(1, DEFAULT_USER);
        while (true) {
            TANVIRO_TRY(more, read.step());
            if (!more) {
                break;
            }
            TANVIRO_TRY(key, read.text(0));
            TANVIRO_TRY(content_rev, read.text(1));
            TANVIRO_TRY(retired, read.integer(2));
            stored[std::move(key)] = StoredGroup{std::move(content_rev), retired != 0};
        }
    }
    // Must be filled before the items are deleted, since the added and removed counts need the old
    // pairs.
    std::map<std::string, ItemPairs> stored_items;
    {
        TANVIRO_TRY(read, Statement::prepare(m_db, rule_sql::READ_ITEMS));
        read.bind(1, DEFAULT_USER);
        while (true) {
            TANVIRO_TRY(more, read.step());
            if (!more) {
                break;
            }
            TANVIRO_TRY(key, read.text(0));
            TANVIRO_TRY(item_type, read.text(1));
            TANVIRO_TRY(item_key, read.text(2));
            stored_items[std::move(key)].emplace(std::move(item_type), std::move(item_key));
        }
    }
    {
        // Has to come before the first item is written: WRITE_ITEM is a plain INSERT and would
        // collide with rows of the previous install.
        TANVIRO_TRY(clear, Statement::prepare(m_db, rule_sql::DELETE_ITEMS));
        clear.bind(1, DEFAULT_USER);
        TANVIRO_TRY_VOID(clear.run());
    }

    RuleInstallReport report;
    report.corpus_rev = set.corpus_rev;
    // Both statements are prepared once and reset before each use in the loops.
    TANVIRO_TRY(write_group, Statement::prepare(m_db, rule_sql::WRITE_GROUP));
    TANVIRO_TRY(write_item, Statement::prepare(m_db, rule_sql::WRITE_ITEM));
    std::set<std::string> seen;
    for (const auto &group : set.groups) {
        const auto key = group.key.text();
        seen.insert(key);

        write_group.reset();
        write_group.bind(1, DEFAULT_USER)
            .bind(2, std::string_view(key))
            .bind(3, curriculum::rules::text_of(group.key.axis))
            .bind(4, std::string_view(group.key.natural_key))
            .bind(5, std::string_view(group.label_vi))
            .bind(6, std::string_view(group.claim.is_predicts() ? "predicts" : "grouping_only"))
            .bind(7, std::string_view(group.claim.claim_vi));
        if (group.claim.is_predicts()) {
            const auto &m = group.claim.measured;
            write_group.bind(8, m.accuracy)
                .bind(9, static_cast<std::int64_t>(m.n_measured))
                .bind(10, m.control)
                .bind(11, std::string_view(m.control_vi))
                .bind(12, std::string_view(m.corpus_rev));
        } else {
            // sqlite3_reset alone keeps earlier bindings, so the measurement columns are set to
            // NULL explicitly. Otherwise a grouping group could take over the numbers of a
            // predicting group written before it.
            for (int index = 8; index <= 12; ++index) {
                write_group.bind_null(index);
            }
        }
        // Members and exceptions are counted apart, so n_members does not include the exceptions.
        write_group.bind(13, std::string_view(group.content_rev))
            .bind(14, static_cast<std::int64_t>(group.members.size()))
            .bind(15, static_cast<std::int64_t>(group.exceptions.size()));
        TANVIRO_TRY_VOID(write_group.run());
        ++report.groups_written;

        std::map<std::string_view, std::string_view> notes; // the later exception's note wins
        for (const auto &exception : group.exceptions) {
            notes[exception.item.item_key] = exception.note_vi;
        }
        ItemPairs new_items;
        // Runs on across the batches of a group and restarts for the next group. With batch size
        // 2, five members and two exceptions take slots 0 to 6 in batches 0 to 3.
        std::int64_t slot = 0;
        for (const auto &batch : group.batches(set.batch_size)) {
            for (const auto &item : batch.items) {
                const auto type = curriculum::text_of(item.item_type);
                write_item.reset();
                write_item.bind(1, DEFAULT_USER)
                    .bind(2, std::string_view(key))
                    .bind(3, type)
                    .bind(4, std::string_view(item.item_key))
                    .bind(5, slot)
                    .bind(6, static_cast<std::int64_t>(batch.batch_index))
                    .bind(7, std::int64_t{batch.is_exception ? 1 : 0});
                const auto note = notes.find(item.item_key);
                if (note != notes.end()) {
                    write_item.bind(8, note->second);
                } else {
                    write_item.bind_null(8);
                }
                TANVIRO_TRY_VOID(write_item.run());
                ++slot;
                ++report.items_written;
                new_items.emplace(type, item.item_key);
            }
        }

        const auto before = stored.find(key);
        // A key that was not stored before is neither revived nor changed, so it shows up only in
        // the written counts.
        if (before == stored.end()) {
            continue;
        }
        if (before->second.retired) {
            report.revived.push_back(key);
        }
        // The revision decides whether a change is reported; the pair counts only describe it.
        if (before->second.content_rev != group.content_rev) {
            const auto old_items = stored_items.find(key);
            const ItemPairs empty;
            // A group that was retired has no stored items left, so the empty set stands in: all
            // its new items count as added and none as removed.
            const auto &old_set = old_items == stored_items.end() ? empty : old_items->second;
            report.content_changes.push_back(
                RuleContentChange{key, before->second.content_rev, group.content_rev,
                                  missing_from(new_items, old_set), missing_from(old_set, new_items)});
        }
    }

    TANVIRO_TRY(retire, Statement::prepare(m_db, rule_sql::RETIRE_GROUP));
    // Goes over the keys stored before the install. Groups that were already retired are updated
    // and listed again at each install that lacks them.
    for (const auto &[key, group] : stored) {
        if (seen.contains(key)) {
            continue;
        }
        retire.reset();
        retire.bind(1, DEFAULT_USER).bind(2, std::string_view(key));
        TANVIRO_TRY_VOID(retire.run());
        report.retired.push_back(key);
    }

    TANVIRO_TRY(schema_meta, Statement::prepare(m_db, rule_sql::WRITE_SCHEMA_META));
    schema_meta.bind(1, std::string_view("1"));
    TANVIRO_TRY_VOID(schema_meta.run());
    TANVIRO_TRY(rev_meta, Statement::prepare(m_db, rule_sql::WRITE_REV_META));
    rev_meta.bind(1, std::string_view(set.corpus_rev));
    TANVIRO_TRY_VOID(rev_meta.run());

    // The report is handed out only after the commit has succeeded, so it does not describe
    // changes that were rolled back.
    TANVIRO_TRY_VOID(transaction.commit());
    return report;
}

} // namespace tanviro
