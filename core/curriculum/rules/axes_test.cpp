/*
 * Runs the verb class, compound reading and Sino-Vietnamese axes on small inputs whose rates can
 * be worked out by hand, and checks the groups, exceptions, notes and measured values. The gate
 * passed in decides whether a measured axis may publish predictions; with nothing to measure, an
 * axis reports itself as blocked even under the open gate. The Vietnamese texts are compared
 * literally, so a change of wording in an axis must be made here too.
 */
#include "curriculum/rules/axes.h"
#include "curriculum/rules/rules_test_support.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::rules::axes {
namespace {

using namespace rules::testing;
using Strings = std::vector<std::string>;

// ADD_FAILURE does not stop the test, so a static empty group is returned to keep the reference
// valid. A found group is a reference into groups, which must outlive it.
const RuleGroup &group_named(const std::vector<RuleGroup> &groups, const std::string &natural_key)
{
    for (const auto &group : groups) {
        if (group.key.natural_key == natural_key) {
            return group;
        }
    }
    ADD_FAILURE() << "no group " << natural_key;
    static const RuleGroup none;
    return none;
}

TEST(VerbClassAxis, RuleBranchesGroupsAndExceptions)
{
    RuleInput input;
    // Six rows are measured: the three vs rows stay outside the measurement, and くれる with v1-s has
    // no class and joins no group, which leaves 9 items.
    input.vocab = {vocab("見る", "みる", {"v1"}),
                   vocab("食べる", "たべる", {"v1"}),
                   vocab("帰る", "かえる", {"v5r"}),
                   vocab("書く", "かく", {"v5k"}),
                   vocab("話す", "はなす", {"v5s"}),
                   vocab("起きる", "おきる", {"v1"}),
                   vocab("勉強", "べんきょう", {"n", "vs"}),
                   vocab("料理", "りょうり", {"vs"}),
                   vocab("電話", "でんわ", {"vs-i"}),
                   vocab("くれる", "くれる", {"v1-s"})};
    const auto [groups, report] = build_verb_class(input, open_gate(), "rev");

    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].key.text(), "verb_class:godan");
    EXPECT_EQ(keys_of(groups[0].members), (Strings{"帰る", "書く", "話す"}));
    EXPECT_EQ(groups[1].key.text(), "verb_class:ichidan");
    EXPECT_EQ(keys_of(groups[1].members), (Strings{"起きる", "食べる"}));
    // 見る has one kana after its kanji and reads -iru, so the branch predicts group 1, but its tag
    // is v1. It becomes an exception inside its real class and still counts in the label's 3.
    ASSERT_EQ(groups[1].exceptions.size(), 1u);
    EXPECT_EQ(groups[1].exceptions[0].item.item_key, "見る");
    EXPECT_EQ(groups[1].exceptions[0].note_vi,
              "-eru/-iru, okurigana = 1 kana ⇒ nhóm 1 — nhưng từ này là Động từ nhóm 2 (ichidan, 一段)");
    EXPECT_EQ(groups[1].label_vi, "Động từ nhóm 2 (ichidan, 一段) · 3 từ");
    EXPECT_TRUE(groups[1].claim.is_predicts());
    EXPECT_EQ(groups[2].key.text(), "verb_class:suru");
    EXPECT_FALSE(groups[2].claim.is_predicts());

    ASSERT_TRUE(report.measured);
    // Five of six predictions hold, 見る being the miss. The rows split 3 and 3 between the classes,
    // so naming one class for all six would also reach the control's 0.5.
    EXPECT_DOUBLE_EQ(report.measured->accuracy, 5.0 / 6.0);
    EXPECT_DOUBLE_EQ(report.measured->control, 0.5);
    EXPECT_EQ(report.measured->n_measured, 6u);
    EXPECT_EQ(report.status_vi, "qua cổng");
    EXPECT_EQ(report.n_predicts, 2u);
    EXPECT_EQ(report.n_items, 9u);
    // The first note is skipped. The rest split the six rows by branch: 見る and 帰る give 1/2, 食べる
    // and 起きる 2/2, 書く and 話す 2/2.
    const Strings branches(report.notes_vi.begin() + 1, report.notes_vi.end());
    EXPECT_EQ(branches, (Strings{"  nhánh -eru/-iru, okurigana = 1 kana ⇒ nhóm 1: 1/2 = 50.00%",
                                 "  nhánh -eru/-iru, okurigana ≥ 2 kana ⇒ nhóm 2: 2/2 = 100.00%",
                                 "  nhánh không đọc đuôi -eru/-iru ⇒ nhóm 1: 2/2 = 100.00%"}));
    // n names no class, so v5k-s decides before v1 is reached.
    EXPECT_EQ(actual_class(vocab("x", "x", {"n", "v5k-s", "v1"})), VerbClass::godan);
    EXPECT_EQ(actual_class(vocab("x", "x", {"v5"})), VerbClass::godan);
    EXPECT_EQ(actual_class(vocab("x", "x", {"v1-s"})), std::nullopt);
}

TEST(VerbClassAxis, BlockedAxisKeepsSuruGroup)
{
    RuleInput input;
    input.vocab = {vocab("勉強", "べんきょう", {"vs"}), vocab("料理", "りょうり", {"vs"}),
                   vocab("電話", "でんわ", {"vs"}), vocab("読む", "よむ", {"v5m"})};
    const auto [groups, report] = build_verb_class(input, closed_gate(), "rev");
    // The floor of 200% cannot be met, so the godan group for 読む is withheld although its
    // prediction is right. The suru group makes no prediction and stays.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].key.natural_key, "suru");
    EXPECT_EQ(report.status_vi.rfind("BỊ CHẶN: LOO 100.0% dưới sàn 200%", 0), 0u) << report.status_vi;

    input.vocab.pop_back();
    const auto [none, empty_report] = build_verb_class(input, open_gate(), "rev");
    EXPECT_EQ(empty_report.status_vi, "BỊ CHẶN: không có lần đo nào");
    EXPECT_EQ(empty_report.notes_vi.size(), 1u);
}

TEST(CompoundReadingAxis, HitsVariantsAndExceptions)
{
    RuleInput input;
    input.kanji = {kanji("学", {"ガク"}), kanji("生", {"セイ"}),   kanji("校", {"コウ"}),
                   kanji("者", {"シャ"}), kanji("長", {"チョウ"}), kanji("年", {"ネン"}),
                   kanji("茶", {"チャ"}), kanji("空", {})};
    // Five words count: 学生, 学者 and 生年 join plainly, 学校 needs がく + こう to become がっこう, and 学長
    // misses, so 4/5 = 0.8. お茶, 学空 (no On reading for 空) and the single 学 are left out. 生年 counts
    // for the axis but gets no group.
    input.vocab = {vocab("学生", "がくせい"),   vocab("学校", "がっこう"), vocab("学者", "がくしゃ"),
                   vocab("学長", "まなびなが"), vocab("生年", "せいねん"), vocab("お茶", "おちゃ"),
                   vocab("学空", "がくそら"),   vocab("学", "がく")};
    const auto [groups, report] = build_compound_reading(input, open_gate(), "rev");
    ASSERT_EQ(groups.size(), 1u);
    const auto &group = groups[0];
    EXPECT_EQ(group.key.text(), "compound_reading:学");
    EXPECT_EQ(group.label_vi, "Từ ghép mở đầu bằng 「学」 · 3/4 đọc On + On");
    EXPECT_EQ(keys_of(group.exceptions), Strings{"学長"});
    EXPECT_EQ(group.exceptions[0].note_vi, "「学長」 không đọc bằng On + On");
    ASSERT_TRUE(group.claim.is_predicts());
    EXPECT_DOUBLE_EQ(group.claim.measured.accuracy, 0.75);
    EXPECT_EQ(group.claim.measured.n_measured, 4u);
    ASSERT_TRUE(report.measured);
    EXPECT_EQ(report.measured->n_measured, 5u);
    EXPECT_DOUBLE_EQ(report.measured->accuracy, 0.8);
    EXPECT_EQ(report.notes_vi[0], "  ghép thẳng 3/5 = 60.00%; thêm rendaku/trùng âm 1/5 = 20.00%");

    const auto hit = compound_hit("がっこう", input.kanji[0], input.kanji[2]);
    EXPECT_TRUE(hit.hit);
    EXPECT_TRUE(hit.variant_only);

    const auto [no_groups, empty] = build_compound_reading(RuleInput{}, open_gate(), "rev");
    EXPECT_TRUE(no_groups.empty());
    EXPECT_EQ(empty.status_vi, "BỊ CHẶN: không có lần đo nào");
    EXPECT_EQ(empty.notes_vi[0], "  ghép thẳng 0/0 = 0.00%; thêm rendaku/trùng âm 0/0 = 0.00%");
}

TEST(HanVietAxis, GroupsByFoldedReadingsWithTiesAndGroupGate)
{
    RuleInput input;
    // The padded " Hải" and "hải" fall into one group, and カイ and かい count as the same reading. 一
    // has no Sino-Vietnamese reading and 二 a blank On, so 6 rows have both; 三 is alone with its
    // reading, hence 5/6 covered.
    input.kanji = {kanji("海", {"カイ"}, {" Hải"}, 10), kanji("改", {"かい"}, {"hải"}, 20),
                   kanji("害", {"ガイ"}, {"hải"}, 30),  kanji("山", {"サン"}, {"sơn"}, 5),
                   kanji("仙", {"セン"}, {"sơn"}, 50),  kanji("一", {"イチ"}, {}, 1),
                   kanji("二", {"  "}, {"nhị"}, 2),     kanji("三", {"サン"}, {"tam"}, 3)};
    // The floor of 0.3 lets the axis pass at 0.4 and hải at 2/3, but not sơn at 0.
    const ShipGate gate{0.3, 0.0, -1e9, 5};
    const auto [groups, report] = build_han_viet(input, gate, "rev");
    ASSERT_EQ(groups.size(), 2u);

    const auto &sea = group_named(groups, "hải");
    EXPECT_EQ(sea.key.text(), "han_viet:hải");
    EXPECT_EQ(keys_of(sea.members), (Strings{"海", "改"}));
    ASSERT_EQ(sea.exceptions.size(), 1u);
    EXPECT_EQ(sea.exceptions[0].note_vi, "cùng âm “hải” nhưng đọc 「がい」 chứ không phải 「かい」");
    ASSERT_TRUE(sea.claim.is_predicts());
    // A row is predicted from the others in its group: 海 and 改 see one かい and one がい, a tie that
    // must go to かい, while 害 sees かい twice and misses. That makes 2/3.
    EXPECT_EQ(sea.claim.measured.n_measured, 3u);
    EXPECT_DOUBLE_EQ(sea.claim.measured.accuracy, 2.0 / 3.0);
    EXPECT_EQ(sea.label_vi, "Hán-Việt “hải” → On 「かい」 · 3 chữ");

    const auto &mountain = group_named(groups, "sơn");
    EXPECT_EQ(keys_of(mountain.members), Strings{"山"});
    EXPECT_EQ(keys_of(mountain.exceptions), Strings{"仙"});
    EXPECT_EQ(mountain.claim.claim_vi, "nhóm “sơn” không đủ thống nhất: LOO 0.0% dưới sàn 30%");
    EXPECT_EQ(mountain.label_vi, "Hán-Việt “sơn” · 2 chữ (âm On KHÔNG thống nhất — chỉ gom nhóm)");

    ASSERT_TRUE(report.measured);
    EXPECT_EQ(report.measured->n_measured, 5u);
    EXPECT_DOUBLE_EQ(report.measured->accuracy, 0.4);
    EXPECT_EQ(report.notes_vi[0], "  cỡ nhóm tối thiểu 2; phủ 5/6 chữ có cả Hán-Việt lẫn On");

    const auto [blocked_groups, blocked] = build_han_viet(input, closed_gate(), "rev");
    for (const auto &group : blocked_groups) {
        EXPECT_EQ(group.claim.claim_vi.rfind("cả trục bị chặn: ", 0), 0u);
    }
    EXPECT_EQ(blocked.status_vi.rfind("BỊ CHẶN: ", 0), 0u);
}

TEST(HanVietAxis, SameGlyphRowsGiveNoTrialAndMerge)
{
    RuleInput input;
    // Neither row has a different glyph to be predicted from, so there is no trial. Both share one
    // item key, so they end as one item and one merged row.
    input.kanji = {kanji("海", {"カイ"}, {"hải"}), kanji("海", {"ウミ"}, {"hải"})};
    const auto [groups, report] = build_han_viet(input, open_gate(), "rev");
    ASSERT_EQ(groups.size(), 0u + 1u);
    EXPECT_EQ(groups[0].members.size() + groups[0].exceptions.size(), 1u);
    EXPECT_EQ(groups[0].claim.claim_vi, "cả trục bị chặn: không có lần đo nào");
    EXPECT_EQ(report.notes_vi.back(), "  1 dòng đồng tự gộp về cùng một mặt chữ (item_key = mặt chữ)");

    const auto [none, empty] = build_han_viet(RuleInput{}, open_gate(), "rev");
    EXPECT_EQ(empty.notes_vi[0], "  cỡ nhóm tối thiểu 2; phủ 0/0 chữ có cả Hán-Việt lẫn On");
    EXPECT_EQ(empty.status_vi, "BỊ CHẶN: không có lần đo nào");
}

} // namespace
} // namespace tanviro::curriculum::rules::axes
