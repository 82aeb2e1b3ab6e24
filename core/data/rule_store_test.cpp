/*
 * Checks the rule-group store against a real vault file: small rule sets are installed through the
 * vault and compared both as raw table rows and through the query methods. The helpers build
 * groups whose content revision follows from their items, so changing an item list is enough to
 * trigger a reported change. Several tests install more than once, because retiring, reviving and
 * rolling back only show against an earlier install. The last test needs no vault and covers the
 * two summary functions on values built by hand.
 */
#include "data/plan_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace curriculum;
using namespace curriculum::rules;
using testing::rows;
using testing::value;
using Strings = std::vector<std::string>;

// All items here share one type, so within a group they are told apart by their key alone.
curriculum::ItemRef kanji_item(const std::string &key)
{
    return curriculum::ItemRef{curriculum::ItemType::kanji, key, {}};
}

// Builds a group with made-up texts derived from its key. Members and exceptions are separate
// lists, and an item named in both is a duplicate within the group.
RuleGroup group(RuleAxis axis, const std::string &key, Strings members, Strings exceptions = {},
                bool predicts = false)
{
    RuleGroup g;
    g.key = {axis, key};
    g.label_vi = "nhãn " + key;
    for (const auto &m : members) {
        g.members.push_back(kanji_item(m));
    }
    for (const auto &e : exceptions) {
        g.exceptions.push_back({kanji_item(e), "ghi chú " + e});
    }
    // Joins all item keys into the revision: members "1" and "2" give "rev12". Equal lists
    // therefore give equal revisions, and another item gives another one.
    g.content_rev = "rev";
    for (const auto &m : members) {
        g.content_rev += m;
    }
    for (const auto &e : exceptions) {
        g.content_rev += e;
    }
    // The measured values run in the order control text, corpus revision, accuracy, number of
    // measurements, control.
    g.claim = predicts ? Claim::predicts("đoán", Measured{"ctl", "crev", 0.8, 25, 0.5})
                       : Claim::grouping_only("gộp");
    return g;
}

// The small default batch size makes lists of three to five items spread over several batches.
RuleSet set_of(std::vector<RuleGroup> groups, std::size_t batch_size = 2)
{
    return RuleSet{std::move(groups), {}, "corpus-1", batch_size};
}

class RuleStoreTest : public testing::VaultFileTest
{
protected:
    // A failed install is recorded as a test failure and replaced by an empty report, so the
    // failed result is never dereferenced. The error message is only evaluated when the
    // expectation fails.
    RuleInstallReport install(const RuleSet &set)
    {
        auto report = vault().install_rule_groups(set);
        EXPECT_TRUE(report.ok()) << report.error().message();
        return report.ok() ? *report : RuleInstallReport{};
    }
    std::string meta(const std::string &key)
    {
        return value(vault(), "SELECT value FROM curriculum_meta WHERE key = '" + key + "'");
    }
};

// Looks at the raw rows, so that slots, batch numbers and NULLs are checked without relying on the
// query methods.
TEST_F(RuleStoreTest, FirstInstallWritesGroupsItemsSlotsAndMeta)
{
    const auto report =
        install(set_of({group(RuleAxis::han_viet, "hải", {"a", "b", "c", "d", "e"}, {"x", "y"}, true),
                        group(RuleAxis::component, "氵", {"a", "f"})}));
    // Two groups, and 5 + 2 + 2 = 9 items, exceptions included.
    EXPECT_EQ(report, (RuleInstallReport{{}, {}, {}, "corpus-1", 2, 9}));
    // The members split into a b, c d and e. The exceptions start a new batch although e's batch
    // still has room, while the slots simply run on.
    EXPECT_EQ(rows(vault(),
                   "SELECT item_key, slot, batch_index, is_exception, note_vi FROM curriculum_rule_item "
                   "WHERE group_key = 'han_viet:hải' ORDER BY slot"),
              (std::vector<Strings>{{"a", "0", "0", "0", "NULL"},
                                    {"b", "1", "0", "0", "NULL"},
                                    {"c", "2", "1", "0", "NULL"},
                                    {"d", "3", "1", "0", "NULL"},
                                    {"e", "4", "2", "0", "NULL"},
                                    {"x", "5", "3", "1", "ghi chú x"},
                                    {"y", "6", "3", "1", "ghi chú y"}}));
    // The grouping group has NULL in all five measurement columns. The predicting one shows 5
    // members and 2 exceptions, counted separately.
    EXPECT_EQ(
        rows(vault(),
             "SELECT group_key, axis, natural_key, claim, accuracy, n_measured, control, control_vi, "
             "corpus_rev, n_members, n_exceptions, retired FROM curriculum_rule_group ORDER BY group_key"),
        (std::vector<Strings>{{"component:氵", "component", "氵", "grouping_only", "NULL", "NULL", "NULL",
                               "NULL", "NULL", "2", "0", "0"},
                              {"han_viet:hải", "han_viet", "hải", "predicts", "0.8", "25", "0.5", "ctl",
                               "crev", "5", "2", "0"}}));
    EXPECT_EQ(meta("rule_schema"), "1");
    EXPECT_EQ(meta("rule_corpus_rev"), "corpus-1");
}

// Follows the same keys through several installs, each compared with the state the one before it
// left behind.
TEST_F(RuleStoreTest, ReinstallRetireAndRevive)
{
    const auto a = group(RuleAxis::component, "a", {"1", "2"});
    const auto b = group(RuleAxis::component, "b", {"3"});
    const auto c = group(RuleAxis::component, "c", {"4", "5"});
    install(set_of({a, b, c}));

    // b leaves: retired, no items left.
    auto report = install(set_of({a, c}));
    EXPECT_EQ(report.retired, Strings{"component:b"});
    report = install(set_of({a, c}));
    EXPECT_EQ(report.retired, Strings{"component:b"}); // listed again
    EXPECT_TRUE(report.revived.empty());
    // a and c are installed with the same items, so their revisions match and no change is
    // reported.
    EXPECT_TRUE(report.content_changes.empty());
    // Retiring keeps the group row and marks it, while its items are gone, as the next check
    // shows.
    EXPECT_EQ(value(vault(), "SELECT retired FROM curriculum_rule_group WHERE group_key = 'component:b'"),
              "1");
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM curriculum_rule_item WHERE group_key = 'component:b'"),
              "0");

    // b returns with another item set; a changes one item for another.
    const auto b2 = group(RuleAxis::component, "b", {"3", "6", "7"});
    const auto a2 = group(RuleAxis::component, "a", {"1", "8"});
    report = install(set_of({a2, b2, c}));
    EXPECT_EQ(report.revived, Strings{"component:b"});
    EXPECT_TRUE(report.retired.empty());
    // For a, item 8 is new and item 2 is gone, hence 1 and 1. For b all three items count as
    // added, even "3", because its old rows were deleted when it was retired. c keeps its revision
    // and is not listed.
    EXPECT_EQ(report.content_changes,
              (std::vector<RuleContentChange>{{"component:a", a.content_rev, a2.content_rev, 1, 1},
                                              {"component:b", b.content_rev, b2.content_rev, 3, 0}}));
    EXPECT_EQ(value(vault(), "SELECT retired FROM curriculum_rule_group WHERE group_key = 'component:b'"),
              "0");

    // An empty set retires everything and still writes the meta keys.
    RuleSet empty = set_of({});
    empty.corpus_rev = "corpus-2";
    report = install(empty);
    EXPECT_EQ(report,
              (RuleInstallReport{{"component:a", "component:b", "component:c"}, {}, {}, "corpus-2", 0, 0}));
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM curriculum_rule_item"), "0");
    EXPECT_EQ(meta("rule_corpus_rev"), "corpus-2");
}

// A set that fails halfway must leave groups, items and meta rows as they were.
TEST_F(RuleStoreTest, DuplicateItemRollsBackEverything)
{
    install(set_of({group(RuleAxis::component, "a", {"1", "2"})}));
    const auto before_groups = rows(vault(), "SELECT * FROM curriculum_rule_group");
    const auto before_items = rows(vault(), "SELECT * FROM curriculum_rule_item");
    const auto before_meta = rows(vault(), "SELECT * FROM curriculum_meta ORDER BY key");

    // Group z is valid and is written first. Group x then lists "1" both as a member and as an
    // exception, and the second insert breaks the primary key. By then the old items are deleted
    // and z is stored, so the checks below hold only if all of that is undone.
    auto bad =
        set_of({group(RuleAxis::component, "z", {"9"}), group(RuleAxis::han_viet, "x", {"1", "2"}, {"1"})});
    bad.corpus_rev = "corpus-bad";
    const auto failed = vault().install_rule_groups(bad);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().extended_code(), SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_EQ(rows(vault(), "SELECT * FROM curriculum_rule_group"), before_groups);
    EXPECT_EQ(rows(vault(), "SELECT * FROM curriculum_rule_item"), before_items);
    EXPECT_EQ(rows(vault(), "SELECT * FROM curriculum_meta ORDER BY key"), before_meta);
}

// Installs twice so that "gone" exists as a retired group without items, then checks how each
// query treats live, retired and unknown groups.
TEST_F(RuleStoreTest, QueriesReadBackGroupsBatchesItemsAndProgress)
{
    install(set_of({group(RuleAxis::han_viet, "hải", {"a", "b", "c"}, {"x"}, true),
                    group(RuleAxis::component, "氵", {"a", "f"}),
                    group(RuleAxis::component, "木", {"g", "h", "i"}),
                    group(RuleAxis::verb_class, "gone", {"q"})}));
    install(set_of({group(RuleAxis::han_viet, "hải", {"a", "b", "c"}, {"x"}, true),
                    group(RuleAxis::component, "氵", {"a", "f"}),
                    group(RuleAxis::component, "木", {"g", "h", "i"})}));
    const RuleGroupKey sea{RuleAxis::han_viet, "hải"};
    const RuleGroupKey gone{RuleAxis::verb_class, "gone"};

    auto stored = vault().rule_group(sea);
    ASSERT_TRUE(stored.ok() && stored->has_value());
    EXPECT_EQ((*stored)->accuracy, 0.8);
    EXPECT_EQ((*stored)->n_measured, 25);
    // 0.8 / 0.5 gives the lift of 1.6.
    EXPECT_EQ(measure_line_vi(**stored), "đúng 80.0% trên 25 lần đo · đối chứng 50.0% (ctl) · lift 1.6×");
    auto retired = vault().rule_group(gone);
    ASSERT_TRUE(retired.ok() && retired->has_value());
    EXPECT_TRUE((*retired)->retired);
    // The retired row keeps its claim; being a grouping claim, it shows the plain text.
    EXPECT_EQ(measure_line_vi(**retired), "gộp");
    // A key that was never installed gives a successful result without a value.
    EXPECT_FALSE(vault().rule_group({RuleAxis::on_family, "never"})->has_value());

    // Dereferences the result directly, so it is meant for queries expected to succeed.
    auto keys = [](const Result<std::vector<RuleGroupRow>> &listed) {
        Strings out;
        for (const auto &row : *listed) {
            out.push_back(row.group_key);
        }
        return out;
    };
    // 木 comes before 氵 because it has three members against two. The retired group is left out.
    EXPECT_EQ(keys(vault().rule_groups(std::nullopt)),
              (Strings{"component:木", "component:氵", "han_viet:hải"}));
    EXPECT_EQ(keys(vault().rule_groups(RuleAxis::han_viet)), Strings{"han_viet:hải"});
    EXPECT_TRUE(vault().rule_groups(RuleAxis::verb_class)->empty());
    EXPECT_EQ(keys(vault().rule_groups_of_item("kanji", "a")), (Strings{"component:氵", "han_viet:hải"}));
    // "q" was only in the group that is now retired, and its item rows are gone as well.
    EXPECT_TRUE(vault().rule_groups_of_item("kanji", "q")->empty());

    // a and b fill the first batch, c is alone in the second, and the exception gets the third.
    EXPECT_EQ(*vault().rule_batches(sea),
              (std::vector<RuleBatchRow>{{0, 2, "pattern"}, {1, 1, "pattern"}, {2, 1, "exception"}}));
    EXPECT_TRUE(vault().rule_batches(gone)->empty());
    const auto items = vault().rule_group_items(sea);
    ASSERT_EQ(items->size(), 4u);
    // Three members take slots 0 to 2, so the exception has slot 3 in batch 2.
    EXPECT_EQ(items->back(), (RuleItemRow{"kanji", "x", 3, 2, true, "ghi chú x"}));
    EXPECT_TRUE(vault().rule_group_items(gone)->empty());

    testing::save_card(vault(), "kanji", "a");
    testing::save_card(vault(), "kanji", "b");
    // This card belongs to no group and must not appear in the saved count.
    testing::save_card(vault(), "kanji", "zz");
    // a falls due exactly at the moment asked about and b one second later, which tests that the
    // bound is inclusive.
    testing::exec(vault(),
                  "UPDATE user_saved_items SET next_review = '2026-03-01 10:00:00' WHERE item_key = 'a'");
    testing::exec(vault(),
                  "UPDATE user_saved_items SET next_review = '2026-03-01 10:00:01' WHERE item_key = 'b'");
    // Four items including the exception, two saved cards a and b, and only a due.
    EXPECT_EQ(*vault().rule_group_progress(sea, testing::at("2026-03-01 10:00:00")),
              (RuleGroupProgress{4, 2, 1}));
    EXPECT_EQ(*vault().rule_group_progress(gone, testing::at("2026-03-01 10:00:00")),
              (RuleGroupProgress{0, 0, 0}));
}

// Covers an empty input and each way in which a measurement can be incomplete.
TEST(RuleSummaries, CountsByAxisAndMeasureLine)
{
    const auto none = counts_by_axis({});
    ASSERT_EQ(none.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(none[i], (AxisCount{ALL_AXES[i], 0, 0}));
    }
    const auto counts =
        counts_by_axis({group(RuleAxis::component, "a", {"1"}, {}, true),
                        group(RuleAxis::component, "b", {"2"}), group(RuleAxis::on_family, "c", {})});
    // The result follows ALL_AXES, where component is at index 4 and on_family at index 3. Only
    // one of the two component groups predicts.
    EXPECT_EQ(counts[4], (AxisCount{RuleAxis::component, 2, 1}));
    EXPECT_EQ(counts[3], (AxisCount{RuleAxis::on_family, 1, 0}));

    RuleGroupRow row;
    row.claim = "predicts";
    row.claim_vi = "lời";
    EXPECT_EQ(measure_line_vi(row), "lời"); // no accuracy
    row.accuracy = 0.5;
    // With an accuracy but zero measurements the claim text is still shown.
    row.n_measured = 0;
    EXPECT_EQ(measure_line_vi(row), "lời");
    row.n_measured = 4;
    // Control and its text are unset, so they read as 0.0% and "?", and the lift becomes the
    // infinity sign.
    EXPECT_EQ(measure_line_vi(row), "đúng 50.0% trên 4 lần đo · đối chứng 0.0% (?) · lift ∞");
}

} // namespace
} // namespace tanviro
