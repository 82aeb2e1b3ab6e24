// The SQL of the rule-group store and its queries. Internal to the data layer.
#pragma once

#include <string_view>

namespace tanviro::rule_sql {

inline constexpr std::string_view READ_GROUPS =
    "SELECT group_key, content_rev, retired FROM curriculum_rule_group WHERE user_id = ?1";
inline constexpr std::string_view READ_ITEMS =
    "SELECT group_key, item_type, item_key FROM curriculum_rule_item WHERE user_id = ?1";
// Covers every group of the user, including those the new set lacks, which is why a retired group
// keeps its row but has no items.
inline constexpr std::string_view DELETE_ITEMS = "DELETE FROM curriculum_rule_item WHERE user_id = ?1";
// Replaces the row of a key already stored. The literal 0 for retired is what brings a retired
// group back, and built_at is taken from SQLite's clock in UTC.
inline constexpr std::string_view WRITE_GROUP =
    "INSERT OR REPLACE INTO curriculum_rule_group (user_id, group_key, axis, natural_key, label_vi, claim, "
    "claim_vi, "
    "accuracy, n_measured, control, control_vi, corpus_rev, content_rev, n_members, n_exceptions, retired, "
    "built_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 0, datetime('now'))";
// A plain INSERT on purpose: an item listed twice in one group must fail on the primary key and
// not overwrite the earlier row.
inline constexpr std::string_view WRITE_ITEM = "INSERT INTO curriculum_rule_item (user_id, group_key, "
                                               "item_type, item_key, slot, batch_index, is_exception, "
                                               "note_vi) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
// Changes the flag alone, so the label, claim and measurements of the last install stay readable.
inline constexpr std::string_view RETIRE_GROUP =
    "UPDATE curriculum_rule_group SET retired = 1 WHERE user_id = ?1 AND group_key = ?2";
// The meta rows carry no user id, so the value is that of the latest install in the database.
inline constexpr std::string_view WRITE_SCHEMA_META =
    "INSERT OR REPLACE INTO curriculum_meta (key, value) VALUES ('rule_schema', ?1)";
inline constexpr std::string_view WRITE_REV_META =
    "INSERT OR REPLACE INTO curriculum_meta (key, value) VALUES ('rule_corpus_rev', ?1)";

// row_to_group reads these columns by position and qualified_columns splits them at ", ", so a
// change of order or separator has to be made there as well.
inline constexpr std::string_view GROUP_COLUMNS = "group_key, axis, natural_key, label_vi, claim, claim_vi, "
                                                  "accuracy, n_measured, control, control_vi, corpus_rev, "
                                                  "content_rev, n_members, n_exceptions, retired";
// Templates: {} is filled before the statement is prepared.
inline constexpr std::string_view GROUP_BY_KEY =
    "SELECT {} FROM curriculum_rule_group WHERE user_id = ?1 AND group_key = ?2";
// The second {} takes AXIS_FILTER or nothing. Larger groups come first within an axis, and
// group_key settles ties so that the order is stable.
inline constexpr std::string_view GROUPS_LISTED = "SELECT {} FROM curriculum_rule_group WHERE user_id = ?1 "
                                                  "AND retired = 0 {} ORDER BY axis, n_members DESC, "
                                                  "group_key";
inline constexpr std::string_view AXIS_FILTER = "AND axis = ?2";
// MAX(is_exception) is 1 as soon as one row of the batch is an exception.
inline constexpr std::string_view BATCHES = "SELECT batch_index, COUNT(*), MAX(is_exception) FROM "
                                            "curriculum_rule_item WHERE user_id = ?1 AND group_key = ?2 "
                                            "GROUP BY batch_index ORDER BY batch_index";
inline constexpr std::string_view GROUP_ITEMS =
    "SELECT item_type, item_key, slot, batch_index, is_exception, note_vi FROM curriculum_rule_item WHERE "
    "user_id = "
    "?1 AND group_key = ?2 ORDER BY batch_index, slot";
inline constexpr std::string_view COUNT_ITEMS =
    "SELECT COUNT(*) FROM curriculum_rule_item WHERE user_id = ?1 AND group_key = ?2";
// Counts cards, not item rows. Type and key must both match an item of the group.
inline constexpr std::string_view COUNT_SAVED = "SELECT COUNT(*) FROM user_saved_items u WHERE u.user_id = "
                                                "?1 AND EXISTS (SELECT 1 FROM curriculum_rule_item i "
                                                "WHERE i.user_id = u.user_id AND i.group_key = ?2 AND "
                                                "i.item_type = u.item_type AND i.item_key = u.item_key)";
// The bound is inclusive, so a card whose next_review equals ?3 is due. A NULL next_review fails
// the comparison and is not counted.
inline constexpr std::string_view COUNT_DUE = "SELECT COUNT(*) FROM user_saved_items u WHERE u.user_id = ?1 "
                                              "AND u.next_review <= ?3 AND EXISTS (SELECT 1 FROM "
                                              "curriculum_rule_item i WHERE i.user_id = u.user_id AND "
                                              "i.group_key = ?2 AND i.item_type = u.item_type AND "
                                              "i.item_key = u.item_key)";
// EXISTS returns a group once however its items are stored. The select list is filled with g.
// names.
inline constexpr std::string_view GROUPS_OF_ITEM =
    "SELECT {} FROM curriculum_rule_group g WHERE g.user_id = ?1 AND g.retired = 0 AND EXISTS (SELECT 1 FROM "
    "curriculum_rule_item i WHERE i.user_id = g.user_id AND i.group_key = g.group_key AND i.item_type = ?2 "
    "AND "
    "i.item_key = ?3) ORDER BY g.axis, g.group_key";

} // namespace tanviro::rule_sql
