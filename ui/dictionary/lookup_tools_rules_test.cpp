#include "dictionary/conjugation_rules.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/hanviet_rules_text.h"
#include "dictionary/kana_chart.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

TEST(HanvietAccuracy, PercentAsPrintfRoundsItAndTheColourOnTheRawFraction)
{
    struct Case
    {
        double accuracy;
        const char *text;
        bool high;
    };
    const Case cases[] = {
        {0.873, "87%", true},  {1.0, "100%", true},   {1.25, "125%", true}, {0, "0%", false},
        {0.125, "12%", false}, {0.625, "62%", false}, {0.8, "80%", true},   {0.7999, "80%", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hanviet::accuracyText(c.accuracy), c.text) << c.accuracy;
        EXPECT_EQ(hanviet::accuracyIsHigh(c.accuracy), c.high) << c.accuracy;
    }
}

TEST(HanvietAccuracy, EmptyListsKeepTheirLines)
{
    HanvietRuleDTO rule{"Âm đầu H", 0.87, 37, 42, {"h", "kh"}, {}};
    EXPECT_EQ(hanviet::onsetLine(rule), "Onset: h, kh");
    EXPECT_EQ(hanviet::rimeLine(rule), "Rime: ");
    EXPECT_EQ(hanviet::corpusLine(rule), "37/42 hits in corpus");
}

// The tables as their rows read, "-" for an empty position.
QStringList tableText(const kana::Section &section)
{
    QStringList rows;
    for (const kana::Row &row : section.rows) {
        QStringList cells;
        for (const std::optional<kana::Cell> &cell : row)
            cells.append(cell ? cell->kana + "/" + cell->romaji : QStringLiteral("-"));
        rows.append(cells.join(' '));
    }
    return rows;
}

TEST(KanaChart, TablesHaveTheirShapesGapsAndHepburnRomaji)
{
    struct Case
    {
        const kana::Section &section;
        int rows;
        int columns;
    };
    for (const Case &c :
         {Case{kana::seion(), 10, 5}, Case{kana::dakuon(), 5, 5}, Case{kana::yoon(), 11, 3}}) {
        EXPECT_EQ(c.section.rows.size(), c.rows) << c.section.title.toStdString();
        EXPECT_EQ(c.section.columns, c.columns);
        for (const kana::Row &row : c.section.rows)
            EXPECT_EQ(row.size(), c.columns) << c.section.title.toStdString();
    }
    const QStringList seion = tableText(kana::seion());
    EXPECT_EQ(seion.at(7), "や/ya - ゆ/yu - よ/yo");
    EXPECT_EQ(seion.at(9), "わ/wa - を/wo - ん/n");
    const QStringList dakuon = tableText(kana::dakuon());
    EXPECT_EQ(dakuon.at(2), "だ/da ぢ/ji づ/zu で/de ど/do");
    EXPECT_EQ(tableText(kana::yoon()).at(8), "じゃ/ja じゅ/ju じょ/jo");
    EXPECT_EQ(kana::dakuon().title, "濁音・半濁音 · Dakuon");
}

TEST(KanaChart, KatakanaMovesOnlyTheHiraganaBlock)
{
    const std::pair<const char *, const char *> cases[] = {
        {"きゃ", "キャ"}, {"を", "ヲ"}, {"ん", "ン"}, {"ゔ", "ヴ"}, {"ゖ", "ヶ"}, {"ぁ", "ァ"},
        {"ゝ", "ゝ"},     {"ー", "ー"}, {"ka", "ka"}, {"カ", "カ"}, {"", ""},
    };
    for (const auto &[hiragana, katakana] : cases) {
        EXPECT_EQ(kana::display(hiragana, 1), katakana) << hiragana;
        EXPECT_EQ(kana::display(hiragana, 0), hiragana) << hiragana;
    }
}

TEST(ConjugationRules, TheHitChoice)
{
    const std::vector<VocabDTO> hits{dictWord(1, "開ける", "あける", QStringList{"v1"}),
                                     dictWord(2, "食べる", "たべる", QStringList{"v1", "vt"}),
                                     dictWord(3, "来る", "くる", std::nullopt)};
    EXPECT_EQ(conjugation::chooseHit(hits, "たべる"), 1u) << "a reading match beats an earlier verb";
    EXPECT_EQ(conjugation::chooseHit(hits, "食べる"), 1u);
    EXPECT_EQ(conjugation::chooseHit(hits, "くる"), 2u) << "an exact hit without tags is still chosen";
    EXPECT_EQ(conjugation::chooseHit(hits, "飲む"), 0u) << "else the first verb tag";
    EXPECT_EQ(conjugation::chooseHit(hits, "タベル"), 0u) << "case and script count";
    EXPECT_EQ(conjugation::chooseHit({dictWord(4, "本", "ほん", QStringList{"n"})}, "x"), std::nullopt);
    EXPECT_EQ(conjugation::chooseHit({dictWord(4, "本", "ほん", QStringList{"adv", "vs"})}, "x"), 0u);

    // Typed in decomposed form, the hit in composed form.
    const QString composed = QStringLiteral("がっこう");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(composed, decomposed);
    EXPECT_EQ(conjugation::chooseHit(
                  {dictWord(5, "x", "y", QStringList{"v1"}), dictWord(6, "学校", composed)}, decomposed),
              1u);
}

TEST(ConjugationRules, GroupCaptionsAndFormsInTableOrder)
{
    EXPECT_EQ(conjugation::groupLabel("godan"), "Godan");
    EXPECT_EQ(conjugation::groupLabel("suru"), "する (irregular)");
    EXPECT_EQ(conjugation::groupLabel("GODAN"), "GODAN") << "unknown groups are shown raw";
    EXPECT_EQ(conjugation::groupLabel(""), "");

    ConjugationResult result;
    result.group = "ichidan";
    result.forms = {{"te", "食べて", "たべて"},
                    {"stem", "食べ", "たべ"},
                    {"masu", "食べます", "たべます"},
                    {"nai", "ない", "ない"},
                    {"ta", "来た", ""}};
    const QList<conjugation::FormRow> rows = conjugation::formRows(result);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0), (conjugation::FormRow{"Polite ます", "Present/future affirmative", "食べます",
                                                "たべます", "たべます"}));
    EXPECT_EQ(rows.at(1).expression, "食べて");
    EXPECT_EQ(rows.at(2).spoken, "来た") << "an empty reading speaks the expression";
    EXPECT_EQ(rows.at(3).label, "Nai form");
    EXPECT_EQ(rows.at(3).reading, "") << "a reading equal to the expression";
    EXPECT_EQ(conjugation::failureText("書く"),
              "「書く」can't be conjugated — try another verb class below.");
}

} // namespace
