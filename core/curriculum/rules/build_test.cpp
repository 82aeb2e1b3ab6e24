/*
 * Checks the axis builders from two sides: small hand-made inputs with exact keys, labels and
 * counts for single axes, and whole builds on empty and on mixed input. Rows come from shared
 * helper functions, and the gate passed in bounds what a group may claim. The last test feeds the
 * same rows in other orders, so a builder whose output follows input order fails there.
 */
#include "curriculum/rules/axes.h"
#include "curriculum/rules/build.h"
#include "curriculum/rules/rules_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tanviro::curriculum::rules {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;

TEST(OnFamilyAxis, FamiliesOfThreeClaimNothing)
{
    RuleInput input;
    // The two 海 rows become one member, which leaves 会, 海 and 界 for かい, while さん has just two
    // glyphs and gets no group. The blank first reading of 会 has to be passed over for it to join.
    input.kanji = {kanji("海", {"カイ"}, {}, 5), kanji("会", {" ", "かい"}, {}, 1),
                   kanji("海", {"カイ"}, {}, 9), kanji("界", {"カイ"}, {}, 7),
                   kanji("山", {"サン"}),        kanji("三", {"さん"})};
    const auto [groups, report] = axes::build_on_family(input, "rev");
    ASSERT_EQ(groups.size(), 1u);
    const auto &family = groups[0];
    EXPECT_EQ(family.key.text(), "on_family:かい");
    EXPECT_EQ(keys_of(family.members), (Strings{"会", "海", "界"}));
    EXPECT_EQ(family.label_vi, "Họ âm On 「かい」 · 3 chữ");
    EXPECT_EQ(family.claim.claim_vi,
              "nhóm này được ĐỊNH NGHĨA bằng chính âm 「かい」, nên không có gì để dự đoán — "
              "giá trị của nó là học gộp một lần thay vì 4 lần");
    EXPECT_FALSE(report.measured);
    // There are two distinct readings, fewer than 50, so both coverage figures reach 100.0%.
    EXPECT_EQ(report.notes_vi,
              (Strings{"  nén: 50 âm On phủ 100.0% số chữ, 100 âm phủ 100.0%, tổng 2 âm phân biệt",
                       "  1 dòng đồng tự gộp về cùng một mặt chữ (item_key = mặt chữ)"}));
}

TEST(ComponentAxis, ControlStopsAtTheFirstSizeThatDoesNotFit)
{
    RuleInput input;
    // "氵 (water)" and "氵" must count as one component, as must "木" and "木 tree", so both
    // components have three glyphs. The meanings of those three share the word "water"; 火 has no
    // component and just widens the control pool.
    input.kanji = {
        with_meanings(with_radicals(kanji("河", {}, {}, 1), {"氵 (water)", "木"}), {"river water"}),
        with_meanings(with_radicals(kanji("湖", {}, {}, 2), {"氵", "木"}), {"lake water"}),
        with_meanings(with_radicals(kanji("池", {}, {}, 3), {"氵", "木 tree"}), {"water pond"}),
        with_meanings(kanji("火"), {"fire"})};
    const auto [groups, report] = axes::build_component(input, open_gate(), "rev");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].key.text(), "component:木");
    EXPECT_EQ(groups[0].label_vi, "Bộ phận 木 · 3 chữ");
    EXPECT_EQ(groups[1].key.text(), "component:氵");
    EXPECT_EQ(groups[1].label_vi, "Bộ phận 氵 (water) · 3 chữ");
    ASSERT_TRUE(report.measured);
    // Two groups of three glyphs give one trial per member, 2 × 3 = 6.
    EXPECT_EQ(report.measured->n_measured, 6u);
    EXPECT_DOUBLE_EQ(report.measured->accuracy, 1.0);

    // Only one control group of 3 fits into the 4 shuffled glyphs.
    const auto order = axes::shuffled({"河", "湖", "池", "火"});
    // Rebuilds the control by hand from the first three shuffled glyphs. This relies on shuffled
    // giving the same order for the same list on each call.
    std::vector<const RuleKanjiRow *> control;
    for (std::size_t i = 0; i < 3; ++i) {
        for (const auto &row : input.kanji) {
            if (row.glyph == order[i]) {
                control.push_back(&row);
            }
        }
    }
    const auto [hits, trials] = axes::loo_meaning({control});
    EXPECT_DOUBLE_EQ(report.measured->control, trials == 0 ? 0.0 : double(hits) / double(trials));
    EXPECT_TRUE(groups[0].claim.is_predicts());
    EXPECT_EQ(report.n_predicts, 2u);
    EXPECT_EQ(report.notes_vi.size(), 2u);
}

TEST(RuleBuild, EmptyInputGivesFiveBlockedReports)
{
    const auto set = build_rule_groups(RuleInput{}, open_gate(7));
    EXPECT_TRUE(set.groups.empty());
    EXPECT_EQ(set.batch_size, 7u);
    ASSERT_EQ(set.reports.size(), 5u);
    const RuleAxis order[] = {RuleAxis::verb_class, RuleAxis::compound_reading, RuleAxis::han_viet,
                              RuleAxis::on_family, RuleAxis::component};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(set.reports[i].axis, order[i]);
        // On family has its own status even on empty input, as it is never measured; the other
        // four are blocked for want of a trial.
        EXPECT_EQ(set.reports[i].status_vi,
                  order[i] == RuleAxis::on_family
                      ? "KHÔNG tuyên bố (gom nhóm thuần tuý — mọi phép đo trên nó là vòng tròn)"
                      : "BỊ CHẶN: không có lần đo nào");
    }
    // With no kanji the coverage must print as 0.0% and not come from a division by zero.
    EXPECT_EQ(set.reports[3].notes_vi[0],
              "  nén: 50 âm On phủ 0.0% số chữ, 100 âm phủ 0.0%, tổng 0 âm phân biệt");
}

RuleInput sample_input()
{
    RuleInput input;
    const char *glyphs[] = {"海", "改", "害", "山", "仙", "学", "生",
                            "校", "者", "河", "湖", "池", "会", "界"};
    const char *on[] = {"カイ", "カイ", "ガイ", "サン", "セン", "ガク", "セイ",
                        "コウ", "シャ", "カ",   "コ",   "チ",   "カイ", "カイ"};
    const char *hv[] = {"hải",  "cải", "hại", "sơn", "tiên", "học", "sinh",
                        "hiệu", "giả", "hà",  "hồ",  "trì",  "hội", "giới"};
    // The three arrays are parallel: entry i of each describes one kanji, so they must keep the
    // same length.
    for (std::size_t i = 0; i < std::size(glyphs); ++i) {
        // The remainder repeats every four rows, so 海 (0) and 仙 (4) tie on this value and the
        // order must be settled by later keys.
        auto row = kanji(glyphs[i], {on[i]}, {hv[i]}, std::int64_t(i % 4));
        row.radicals = {i % 3 == 0 ? "氵 (water)" : "口", i % 2 == 0 ? "木" : "日"};
        row.meanings_en = {i % 2 == 0 ? "water" : "sun", glyphs[i]};
        input.kanji.push_back(std::move(row));
    }
    // 学生, 学校 and 学者 give 学 the three words that a compound reading group needs, and all their
    // kanji are in the table above.
    input.vocab = {vocab("学生", "がくせい", {"n"}),  vocab("学校", "がっこう", {"n"}),
                   vocab("学者", "がくしゃ", {"n"}),  vocab("見る", "みる", {"v1"}),
                   vocab("食べる", "たべる", {"v1"}), vocab("起きる", "おきる", {"v1"}),
                   vocab("書く", "かく", {"v5k"}),    vocab("話す", "はなす", {"v5s"}),
                   vocab("帰る", "かえる", {"v5r"}),  vocab("勉強", "べんきょう", {"vs"}),
                   vocab("料理", "りょうり", {"vs"}), vocab("電話", "でんわ", {"vs"})};
    return input;
}

TEST(RuleBuild, DeterministicAndIndependentOfRowOrder)
{
    const auto input = sample_input();
    const ShipGate gate{0.1, 1.0, 0.0, 3};
    const auto first = build_rule_groups(input, gate);
    // Without this check, two empty sets would compare equal and the test would prove nothing.
    EXPECT_FALSE(first.groups.empty());
    EXPECT_EQ(first.corpus_rev, input.corpus_rev());
    EXPECT_EQ(build_rule_groups(input, gate), first);

    auto reversed = input;
    std::reverse(reversed.kanji.begin(), reversed.kanji.end());
    std::reverse(reversed.vocab.begin(), reversed.vocab.end());
    auto rotated = input;
    std::rotate(rotated.kanji.begin(), rotated.kanji.begin() + 5, rotated.kanji.end());
    std::rotate(rotated.vocab.begin(), rotated.vocab.begin() + 4, rotated.vocab.end());
    for (const auto &other : {reversed, rotated}) {
        const auto again = build_rule_groups(other, gate);
        EXPECT_EQ(again.summary_vi(), first.summary_vi());
        EXPECT_EQ(again.groups, first.groups);
    }
}

} // namespace
} // namespace tanviro::curriculum::rules
