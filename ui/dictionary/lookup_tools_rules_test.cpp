/*
 * Pins the exact texts and choices of the dictionary's rule functions: Hán-Việt accuracy lines,
 * the kana tables, and the conjugation tool's hit choice, class filter and form rows. The tests
 * call plain functions on values built in place, so they depend on no shared state or order. Where
 * a table of cases is looped over, the failing input is streamed into the message, since the line
 * number alone would not tell which case broke.
 */
#include "dictionary/conjugation_rules.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/hanviet_rules_text.h"
#include "dictionary/kana_chart.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // 0.125 and 0.625 are exact in binary, so they give true ties at 12.5 and 62.5, which go to
    // the even neighbour: 12 and 62, not 13 and 63. 0.7999 is shown as 80% yet is not high,
    // because the threshold looks at the fraction and not at the rounded text. 1.25 shows that
    // nothing is capped at 100%.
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
    // The second list is empty, so the rime line ends after its label and space. The corpus line
    // is made from the counts 37 and 42, not from the accuracy.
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
        // Checks the width row by row, since the declared column count is not derived from the
        // cells: a forgotten "-" in the や row would leave four cells and shift those after it.
        for (const kana::Row &row : c.section.rows)
            EXPECT_EQ(row.size(), c.columns) << c.section.title.toStdString();
    }
    const QStringList seion = tableText(kana::seion());
    EXPECT_EQ(seion.at(7), "や/ya - ゆ/yu - よ/yo");
    EXPECT_EQ(seion.at(9), "わ/wa - を/wo - ん/n");
    const QStringList dakuon = tableText(kana::dakuon());
    // ぢ and づ share ji and zu with じ and ず, so romaji does not identify a cell.
    EXPECT_EQ(dakuon.at(2), "だ/da ぢ/ji づ/zu で/de ど/do");
    EXPECT_EQ(tableText(kana::yoon()).at(8), "じゃ/ja じゅ/ju じょ/jo");
    EXPECT_EQ(kana::dakuon().title, "濁音・半濁音 · Dakuon");
}

TEST(KanaChart, KatakanaMovesOnlyTheHiraganaBlock)
{
    // ぁ and ゖ are the two ends of the range that moves, and ゝ lies just past it. カ must not be
    // shifted a second time, and Latin text and the empty string come back as they were.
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
    // Both of the first two hits carry a verb tag, so index 1 can come only from the match on the
    // reading. An exact match on expression or reading goes first, then the first hit with a verb
    // tag, and with neither there is no choice, as for the lone noun below.
    EXPECT_EQ(conjugation::chooseHit(hits, "たべる"), 1u) << "a reading match beats an earlier verb";
    EXPECT_EQ(conjugation::chooseHit(hits, "食べる"), 1u);
    EXPECT_EQ(conjugation::chooseHit(hits, "くる"), 2u) << "an exact hit without tags is still chosen";
    EXPECT_EQ(conjugation::chooseHit(hits, "飲む"), 0u) << "else the first verb tag";
    EXPECT_EQ(conjugation::chooseHit(hits, "タベル"), 0u) << "case and script count";
    EXPECT_EQ(conjugation::chooseHit({dictWord(4, "本", "ほん", QStringList{"n"})}, "x"), std::nullopt);
    EXPECT_EQ(conjugation::chooseHit({dictWord(4, "本", "ほん", QStringList{"adv", "vs"})}, "x"), 0u);

    // Typed in decomposed form, the hit in composed form.
    const QString composed = QStringLiteral("がっこう");
    // が splits into か and a combining mark, making four characters five. The first hit below is a
    // tagged verb, so a comparison that missed this would fall back to index 0 instead of 1.
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(composed, decomposed);
    EXPECT_EQ(conjugation::chooseHit(
                  {dictWord(5, "x", "y", QStringList{"v1"}), dictWord(6, "学校", composed)}, decomposed),
              1u);
}

TEST(ConjugationRules, AHandPickedClassOnlyForATextThatCanHaveIt)
{
    // The check judges the written ending, not the verb's real class, so one text can fit several:
    // 愛する passes as v5r, vs and vs-s. For v1 the kana before る must not be of another row than い
    // or え, which rules out くださる (さ). A kanji there, or nothing at all, leaves the question open
    // and passes.
    const struct
    {
        const char *typed;
        const char *code;
        bool fits;
    } cases[] = {
        {"食べる", "v1", true},      {"見る", "v1", true},    // a kanji before る
        {"いる", "v1", true},        {"ググる", "v1", false}, // katakana reads as its kana: ぐ, of the う row
        {"ググる", "v5r", true},     {"愛する", "v1", false}, // す is of the う row
        {"帰る", "v1", true}, // the text shows no kana before る: the learner's choice
        {"書く", "v1", false},       {"る", "v1", true},        {"くれる", "v1-s", true},
        {"くださる", "v1-s", false}, {"書く", "v5k", true},     {"泳ぐ", "v5g", true},
        {"話す", "v5s", true},       {"待つ", "v5t", true},     {"死ぬ", "v5n", true},
        {"遊ぶ", "v5b", true},       {"読む", "v5m", true},     {"会う", "v5u", true},
        {"愛する", "v5r", true},     {"書く", "v5s", false},    {"行く", "v5k-s", true},
        {"いく", "v5k-s", true},     {"書く", "v5k-s", false},  {"くださる", "v5aru", true},
        {"なさる", "v5aru", true},   {"ござる", "v5aru", true}, {"いらっしゃる", "v5aru", true}, // small ゃ
        {"帰る", "v5aru", false},   // no kana before る
        {"かえる", "v5aru", false}, // え row
        {"愛する", "vs", true},      {"愛する", "vs-s", true},  {"くれる", "vs", false},
        {"zzq", "vs", false},        {"来る", "vk", true},      {"やってくる", "vk", true},
        {"来た", "vk", false},       {"食べる", "n", false}, // not a class of the picker
        {"食べる", "", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(conjugation::fitsClass(QString::fromUtf8(c.typed), QString::fromLatin1(c.code)), c.fits)
            << c.typed << " as " << c.code;
    }
    // A decomposed kana counts as its composed form: ざ as さ and a combining mark.
    EXPECT_TRUE(conjugation::fitsClass(QStringLiteral("ござる").normalized(QString::NormalizationForm_D),
                                       QStringLiteral("v5aru")));

    // Every class of the picker fits some verb, so none is a dead row.
    for (const conjugation::PosChoice &choice : conjugation::posChoices()) {
        const QString code = QString::fromLatin1(choice.code);
        // Reuses the table above, so a class added to the picker also needs a case there that
        // fits.
        const bool fitsOne = std::ranges::any_of(
            cases, [&](const auto &c) { return c.fits && code == QLatin1String(c.code); });
        EXPECT_TRUE(fitsOne) << choice.code;
    }
}

TEST(ConjugationRules, GroupCaptionsAndFormsInTableOrder)
{
    EXPECT_EQ(conjugation::groupLabel("godan"), "Godan");
    EXPECT_EQ(conjugation::groupLabel("suru"), "する (irregular)");
    EXPECT_EQ(conjugation::groupLabel("GODAN"), "GODAN") << "unknown groups are shown raw";
    EXPECT_EQ(conjugation::groupLabel(""), "");

    ConjugationResult result;
    result.group = "ichidan";
    // Five forms go in out of order and four rows come out as masu, te, ta, nai: the stem gets no
    // row. The ta form has no reading and the nai form repeats its expression, the two cases
    // checked on the last rows.
    result.forms = {{"te", "食べて", "たべて"},
                    {"stem", "食べ", "たべ"},
                    {"masu", "食べます", "たべます"},
                    {"nai", "ない", "ない"},
                    {"ta", "来た", ""}};
    const QList<conjugation::FormRow> rows = conjugation::formRows(result);
    // Stops the test here on a wrong count, because at() below must not be given an index past the
    // end.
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
