/*
 * Exercises the rules behind kanji writing practice as plain function calls: picking kanji out of
 * text, finding related kanji and words, filtering a list, scoring, sizing, and building practice
 * lists. Each test makes its own records or cards and compares whole results, so order and repeats
 * count as well as content. Two local helpers build dictionary records and reduce them to their
 * characters; the tests share no other state and can run in any order.
 */
#include "writing/writing_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::writing;

namespace {

// Related words are numbered from zero (学0, 学1, ...), so a test can tell which ones were returned
// and in what order. With words at 0, relatedWords keeps its default, which covers a record that
// has none.
KanjiDTO kanjiRecord(const QString &ch, const QStringList &radicals, int words = 0)
{
    KanjiDTO record;
    record.ch = ch;
    record.hanViet = {ch + QStringLiteral("-hv")};
    record.radicals = radicals;
    if (words > 0) {
        std::vector<RelatedWordDTO> related;
        for (int i = 0; i < words; ++i)
            related.push_back(RelatedWordDTO{ch + QString::number(i), QStringLiteral("よみ"), std::nullopt,
                                             QStringLiteral("nghĩa"), std::nullopt});
        record.relatedWords = related;
    }
    return record;
}

QStringList chars(const QList<KanjiDTO> &records)
{
    QStringList list;
    for (const KanjiDTO &record : records)
        list.append(record.ch);
    return list;
}

TEST(WritingRules, KanjiCharsKeepsWholeIdeographsOnly)
{
    struct Case
    {
        QString text;
        QStringList kanji;
    };
    const QString ext = QString::fromUcs4(U"\U00003400");
    // This compatibility ideograph lies outside the main CJK block but must still be kept, like
    // the Extension A character above.
    const QString compat = QString::fromUcs4(U"\U0000FA11");
    // Needs a surrogate pair in UTF-16, so the expected result drops it whole, leaving no stray
    // half behind.
    const QString supplementary = QString::fromUcs4(U"\U00020BB7");
    // A base kanji followed by a variation selector is one visible character. The pair is skipped
    // together; returning the bare base would change what the text shows.
    const QString withSelector = QString::fromUcs4(U"\U0000845B\U000E0100");
    // Repeated kanji stay repeated, while kana and the iteration mark 々 are left out.
    const Case cases[] = {
        {QStringLiteral("食べ物"), {QStringLiteral("食"), QStringLiteral("物")}},
        {QStringLiteral("人々"), {QStringLiteral("人")}},
        {QStringLiteral("人人"), {QStringLiteral("人"), QStringLiteral("人")}},
        {QStringLiteral("たべもの"), {}},
        {ext + compat, {ext, compat}},
        {supplementary + QStringLiteral("山"), {QStringLiteral("山")}},
        {withSelector + QStringLiteral("川"), {QStringLiteral("川")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kanjiChars(c.text), c.kanji) << c.text.toStdString();
}

TEST(WritingRules, RelatedKanjiShareRadicalsMostFirst)
{
    KanjiRecords records;
    // The repeated 人 must not raise any score: 体 shares two distinct radicals, 本 and 人 one each.
    // Counting repeats would lift the record of 人 above 本.
    records.insert(kanjiRecord(QStringLiteral("休"),
                               {QStringLiteral("人"), QStringLiteral("木"), QStringLiteral("人")}));
    records.insert(kanjiRecord(QStringLiteral("山"), {QStringLiteral("山")})); // nothing shared
    records.insert(kanjiRecord(QStringLiteral("本"), {QStringLiteral("木")})); // one
    records.insert(kanjiRecord(QStringLiteral("体"),
                               {QStringLiteral("人"), QStringLiteral("本"), QStringLiteral("木")})); // two
    records.insert(
        kanjiRecord(QStringLiteral("人"), {QStringLiteral("人"), QStringLiteral("人")})); // one, counted once
    records.insert(kanjiRecord(QStringLiteral("水"), {}));
    records.insert(
        kanjiRecord(QStringLiteral("休"), {QStringLiteral("山")})); // a second record of 休 is not kept
    // 本 comes before 人 because ties keep insertion order; by code point 人 would be first. 休 itself
    // is not listed.
    EXPECT_EQ(chars(relatedKanji(records, QStringLiteral("休"))),
              (QStringList{QStringLiteral("体"), QStringLiteral("本"), QStringLiteral("人")}));
    EXPECT_TRUE(relatedKanji(records, QStringLiteral("水")).isEmpty()) << "no radicals, no relatives";
    EXPECT_TRUE(relatedKanji(records, QStringLiteral("学")).isEmpty()) << "no record, no relatives";

    KanjiRecords many;
    many.insert(kanjiRecord(QStringLiteral("休"), {QStringLiteral("人"), QStringLiteral("木")}));
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString ch = QString(QChar(0x4E00 + i));
        many.insert(kanjiRecord(ch, {QStringLiteral("木")}));
        if (i < 7)
            expected.append(ch);
    }
    // Inserted last yet expected first, so the limit of eight has to apply after sorting. 体 takes
    // one place and the first seven of the ten tied records fill the rest.
    many.insert(kanjiRecord(QStringLiteral("体"), {QStringLiteral("木"), QStringLiteral("人")}));
    expected.prepend(QStringLiteral("体"));
    EXPECT_EQ(chars(relatedKanji(many, QStringLiteral("休"))), expected)
        << "two shared first, ties in order, eight";
}

TEST(WritingRules, RelatedWordsAreTheRecordsFirstSix)
{
    KanjiRecords records;
    records.insert(kanjiRecord(QStringLiteral("学"), {QStringLiteral("子")}, 8));
    records.insert(kanjiRecord(QStringLiteral("山"), {}, 2));
    const QList<RelatedWordDTO> words = relatedWords(records, QStringLiteral("学"));
    // Stops the test here on a wrong size, since first() and last() need a non-empty list.
    ASSERT_EQ(words.size(), 6);
    EXPECT_EQ(words.first().expression, QStringLiteral("学0"));
    EXPECT_EQ(words.last().expression, QStringLiteral("学5"));
    EXPECT_EQ(relatedWords(records, QStringLiteral("山")).size(), 2);
    EXPECT_TRUE(relatedWords(records, QStringLiteral("川")).isEmpty());
}

TEST(WritingRules, TheFilterMatchesCharacterAndReadingsWithoutFoldingAccents)
{
    const QList<WriterKanji> list = {
        {QStringLiteral("愛"), {QStringLiteral("ái")}, 13},
        {QStringLiteral("山"), {QStringLiteral("sơn")}, 3},
        {QStringLiteral("人"), {}, std::nullopt},
    };
    struct Case
    {
        QString search;
        QList<qsizetype> rows;
    };
    // Rows are indexes into the unfiltered list. Case is ignored and the search is trimmed and
    // composed before matching, but accents count: "ÁI" finds "ái" and "ai" does not. Part of a
    // reading is enough, as "ơ" finds "sơn", and a blank search keeps every row.
    const Case cases[] = {
        {QStringLiteral("ai"), {}},         {QStringLiteral("ÁI"), {0}},
        {QStringLiteral("a\u0301i"), {0}}, // decomposed, as some keyboards type it
        {QStringLiteral("   "), {0, 1, 2}}, {QStringLiteral("\t"), {0, 1, 2}},
        {QStringLiteral(" 山 "), {1}},      {QStringLiteral("ơ"), {1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(filteredRows(list, c.search), c.rows) << c.search.toStdString();
}

TEST(WritingRules, StarsAndTheResultText)
{
    // Indexed by error count: none gives three stars, one or two give two, and three or four still
    // give one.
    const int stars[] = {3, 2, 2, 1, 1};
    for (int errors = 0; errors < 5; ++errors)
        EXPECT_EQ(starCount(errors), stars[errors]) << errors;
    EXPECT_EQ(resultText(0), QStringLiteral("Perfect — no stroke errors!"));
    EXPECT_EQ(resultText(2), QStringLiteral("Done — 2 strokes need rewriting."));
}

TEST(WritingRules, TheBadgeNeverPassesTheStrokeCountAndTheSquareIsAtMost380)
{
    EXPECT_EQ(badgeTotal(std::nullopt), 1);
    EXPECT_EQ(badgeTotal(5), 5);
    // The first argument counts from zero and is shown one higher. Once it reaches the total, 5 of
    // 5, it stays at 5 instead of showing 6.
    EXPECT_EQ(badgeStroke(0, 5), 1);
    EXPECT_EQ(badgeStroke(4, 5), 5);
    EXPECT_EQ(badgeStroke(5, 5), 5);
    EXPECT_EQ(badgeStroke(0, badgeTotal(std::nullopt)), 1);

    EXPECT_EQ(canvasSide(340 - 32), 308);
    // The scale must be a fractional division; in integers 308 / 1024 would be 0.
    EXPECT_DOUBLE_EQ(canvasSide(340 - 32) / canvasSpace, 308.0 / 1024);
    EXPECT_EQ(canvasSide(500), 380);

    // The columns share the full width, fractions included: 229 over four gives 57.25 each.
    EXPECT_DOUBLE_EQ(tileColumnWidth(229), 229.0 / 4);
    EXPECT_DOUBLE_EQ(tileColumnWidth(40), 40) << "one column at least";
}

TEST(WritingRules, ListsFromALevelAndFromALesson)
{
    KanjiDTO day = kanjiRecord(QStringLiteral("日"), {});
    day.strokes = 4;
    const QList<WriterKanji> level = levelKanji({day, day});
    ASSERT_EQ(level.size(), 2) << "repeats kept";
    EXPECT_EQ(level.first(), (WriterKanji{QStringLiteral("日"), {QStringLiteral("日-hv")}, 4}));

    Card word;
    word.kind = CardKind::vocab;
    word.expression = QStringLiteral("日本");
    Card kanji;
    kanji.kind = CardKind::kanji;
    kanji.expression = QStringLiteral("本");
    kanji.hanViet = QStringLiteral("bản");
    Card bare = kanji;
    bare.expression = QStringLiteral("木");
    bare.hanViet.reset();
    // The vocab card is skipped even though its expression contains kanji. A card's single hanViet
    // becomes a one-item list, or an empty one when unset, and the stroke count stays unset on
    // this path, unlike the level list.
    EXPECT_EQ(lessonKanji({word, kanji, bare}),
              (QList<WriterKanji>{{QStringLiteral("本"), {QStringLiteral("bản")}, std::nullopt},
                                  {QStringLiteral("木"), {}, std::nullopt}}));
}

} // namespace
