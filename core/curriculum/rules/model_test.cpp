/*
 * Pins down key parsing, the measurement line, the gate's order of tests, batch numbering and the
 * set's lookups. The expected Vietnamese texts are spelled out, so a change in wording or rounding
 * shows up here as a failure.
 */
#include "curriculum/rules/model.h"

#include <gtest/gtest.h>

#include <limits>

namespace tanviro::curriculum::rules {
namespace {

ItemRef kanji_item(std::string key)
{
    return ItemRef{ItemType::kanji, std::move(key), {}};
}

TEST(RuleKey, ParsesAndRejectsAsTheFieldsSay)
{
    const auto plain = rule_group_key_from_str("han_viet:hải");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.key->axis, RuleAxis::han_viet);
    EXPECT_EQ(plain.key->natural_key, "hải");
    EXPECT_EQ(plain.key->text(), "han_viet:hải");

    const auto second_colon = rule_group_key_from_str("component:a:b");
    ASSERT_TRUE(second_colon);
    EXPECT_EQ(second_colon.key->natural_key, "a:b");

    struct Bad
    {
        std::string text;
        ParseEnumError error;
    };
    // The error text tells which part was refused: the whole input when the shape is wrong, just
    // the axis part when the axis is unknown. The last row shows that axis names are
    // case-sensitive.
    const Bad bad[] = {
        {"han_viet:", {"han_viet:", "rule_group_key"}},
        {"han_viet", {"han_viet", "rule_group_key"}},
        {":x", {"", "rule_axis"}},
        {"Han_viet:x", {"Han_viet", "rule_axis"}},
    };
    for (const auto &[text, error] : bad) {
        const auto parsed = rule_group_key_from_str(text);
        EXPECT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.error, error) << text;
    }
    // This round trip also guards the order of the axis table: text_of goes by position and the
    // parser by the stored axis, so a misplaced row would come back as a different axis.
    for (const auto axis : ALL_AXES) {
        const RuleGroupKey key{axis, "語"};
        const auto back = rule_group_key_from_str(key.text());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back.key, key);
    }
}

TEST(RuleMeasured, LineShowsLiftAndErrorCut)
{
    // Both shares are exact in binary, which keeps the expected text free of rounding doubts:
    // 0.625 / 0.25 = 2.5 and 0.375 / 0.75 = 50%.
    Measured m{"nhóm ngẫu nhiên cùng cỡ", "rev", 0.625, 40, 0.25};
    EXPECT_EQ(m.line_vi(),
              "đúng 62.5% trên 40 lần đo · đối chứng 25.0% (nhóm ngẫu nhiên cùng cỡ) · lift 2.5× · "
              "xoá 50% lỗi");
    // Against a zero control the cut equals the accuracy, and the tie 62.5 is expected to print as
    // its even neighbour, 62.
    m.control = 0.0;
    EXPECT_NE(m.line_vi().find("lift ∞ · xoá 62% lỗi"), std::string::npos) << m.line_vi();
    m.control = 1.0;
    EXPECT_NE(m.line_vi().find("· xoá 0% lỗi"), std::string::npos) << m.line_vi();
}

TEST(RuleGate, TestsInOrder)
{
    // Floors are 60% accuracy, lift 1.5 and error cut 30%; check does not read the batch size of
    // 5.
    const ShipGate gate{0.6, 1.5, 0.3, 5};
    struct Case
    {
        Measured m;
        std::optional<std::string> verdict;
    };
    // The first row has perfect accuracy, so only the missing trials can refuse it. In the sixth,
    // 0.8 / 0.75 = 1.07 and 0.05 / 0.25 = 20% miss both alternatives, so the reason names both.
    const Case cases[] = {
        {{"", "", 1.0, 0, 0.0}, "không có lần đo nào"},
        {{"", "", 0.5, 10, 0.1}, "LOO 50.0% dưới sàn 60%"},
        {{"", "", 0.6, 10, 0.0}, std::nullopt}, // accuracy at the floor, infinite lift
        {{"", "", 0.9, 10, 0.5}, std::nullopt}, // lift 1.8
        {{"", "", 0.9, 10, 0.7}, std::nullopt}, // lift 1.29 but error cut 0.67
        {{"", "", 0.8, 10, 0.75}, "lift 1.07× dưới sàn 1.5× và chỉ xoá 20% lỗi (sàn 30%)"},
        {{"", "", 1.0, 10, 1.0}, "lift 1.00× dưới sàn 1.5× và chỉ xoá 0% lỗi (sàn 30%)"},
    };
    for (const auto &[m, verdict] : cases) {
        EXPECT_EQ(gate.check(m), verdict) << m.accuracy << " " << m.control;
    }
    // With the error cut floor at zero, the cut of 0 from a perfect control is enough, and the
    // measurement refused in the last row passes.
    EXPECT_EQ((ShipGate{0.6, 1.5, 0.0, 5}.check({"", "", 1.0, 10, 1.0})), std::nullopt);
}

TEST(RuleGroupBatches, MembersThenExceptionsNumberedOn)
{
    RuleGroup group;
    group.key = {RuleAxis::component, "氵"};
    for (const char *k : {"a", "b", "c", "d", "e"}) {
        group.members.push_back(kanji_item(k));
    }
    group.exceptions = {{kanji_item("x"), "n1"}, {kanji_item("y"), "n2"}};
    // Five members at size 2 make batches of 2, 2 and 1. The exceptions open a fourth batch
    // instead of filling up the third.
    const auto batches = group.batches(2);
    ASSERT_EQ(batches.size(), 4u);
    const std::size_t sizes[] = {2, 2, 1, 2};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(batches[i].batch_index, i);
        EXPECT_EQ(batches[i].items.size(), sizes[i]);
        EXPECT_EQ(batches[i].is_exception, i == 3);
        EXPECT_EQ(batches[i].key, group.key);
    }
    EXPECT_EQ(batches[3].items[1].item_key, "y");
    // Size 0 acts as 1, so five members and two exceptions give seven batches.
    EXPECT_EQ(group.batches(0).size(), 7u);
    EXPECT_TRUE(RuleGroup{}.batches(3).empty());
}

TEST(RuleSetLookups, SummaryAndItemLookups)
{
    RuleSet empty;
    empty.corpus_rev = "abc";
    EXPECT_EQ(empty.summary_vi(),
              std::vector<std::string>{"trục quy tắc · dấu niêm kho abc · 0 nhóm (0 được tuyên bố "
                                       "là quy tắc)"});

    RuleSet set;
    set.corpus_rev = "r";
    RuleGroup a;
    a.key = {RuleAxis::han_viet, "hải"};
    a.members = {ItemRef{ItemType::vocab, "海", "うみ"}};
    a.claim = Claim::predicts("c", Measured{"ctl", "r", 0.5, 4, 0.25});
    RuleGroup b;
    b.key = {RuleAxis::component, "氵"};
    // The same item is a member of one group and an exception of the other, so the lookup has to
    // search both lists.
    b.exceptions = {{ItemRef{ItemType::vocab, "海", "うみ"}, "n"}};
    set.groups = {a, b};
    // The report speaks of one on_family group though the set holds none, which shows that the
    // summary prints report figures as given.
    set.reports = {AxisReport{RuleAxis::on_family, "S", {"  note"}, std::nullopt, 1, 0, 1}};

    EXPECT_EQ(set.groups_of_item(ItemRef{ItemType::vocab, "海", "うみ"}).size(), 2u);
    // The same spelling with another reading is a different item.
    EXPECT_TRUE(set.groups_of_item(ItemRef{ItemType::vocab, "海", "かい"}).empty());
    // Addresses are compared because the lookups must return the set's own elements, not copies.
    EXPECT_EQ(set.group(b.key), &set.groups[1]);
    EXPECT_EQ(set.group({RuleAxis::component, "x"}), nullptr);
    EXPECT_EQ(set.report(RuleAxis::on_family), &set.reports[0]);
    EXPECT_EQ(set.report(RuleAxis::component), nullptr);

    const std::vector<std::string> expected{
        "trục quy tắc · dấu niêm kho r · 2 nhóm (1 được tuyên bố là quy tắc)",
        "[on_family] Họ âm On · 1 nhóm, 0 là quy tắc, phủ 1 mục · S",
        "  (không có số đo — trục này không tuyên bố gì)",
        "  note",
    };
    EXPECT_EQ(set.summary_vi(), expected);
}

} // namespace
} // namespace tanviro::curriculum::rules
