/*
 * Checks the worksheet rules with tables of inputs and expected results, without a model, a window
 * or a file. Small helpers build the kanji and reduce a list to its characters, so that a failed
 * comparison prints readable text. Each table's loop adds the case to the message, which tells
 * which row failed.
 */
#include "text/search_text.h"
#include "worksheet/worksheet_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::worksheet;

namespace {

// The meaning is left unset when none is given, so a kanji without one has an empty list and not a
// list holding an empty text.
KanjiDTO sheetKanji(const QString &ch, const QStringList &hanViet = {}, const QString &meaningVi = {})
{
    KanjiDTO kanji;
    kanji.ch = ch;
    kanji.level = QStringLiteral("N5");
    kanji.hanViet = hanViet;
    if (!meaningVi.isEmpty())
        kanji.meaningsVi = {meaningVi};
    return kanji;
}

// Consecutive characters from U+4E00 on, so each kanji is distinct and its position can be read
// from its code.
Kanjis numberedKanjis(int count)
{
    Kanjis kanjis;
    for (int i = 0; i < count; ++i)
        kanjis.push_back(sheetKanji(QString(QChar(0x4E00 + i))));
    return kanjis;
}

// Keeps the order and any repeats, so comparing two results also compares their order.
QStringList characters(const Kanjis &kanjis)
{
    QStringList list;
    for (const KanjiDTO &kanji : kanjis)
        list.append(kanji.ch);
    return list;
}

} // namespace

TEST(WorksheetRules, PagesHoldFiveKanjiAndAnEmptyListHasOneEmptyPage)
{
    const struct
    {
        // The sizes cover both sides of a full page: 5 kanji fill one page exactly, and the sixth
        // opens another. 50 is the most that one load asks for.
        int kanji;
        std::vector<int> pageSizes;
    } cases[] = {{0, {0}}, {1, {1}}, {5, {5}}, {6, {5, 1}}, {11, {5, 5, 1}}, {50, std::vector<int>(10, 5)}};
    for (const auto &c : cases) {
        const Kanjis kanjis = numberedKanjis(c.kanji);
        const std::vector<Kanjis> pages = pagesOf(kanjis);
        EXPECT_EQ(pageCount(qsizetype(kanjis.size())), int(c.pageSizes.size())) << c.kanji;
        // Stops here when the number of pages is wrong, since the loop below uses the same index
        // for both lists.
        ASSERT_EQ(pages.size(), c.pageSizes.size()) << c.kanji;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(int(pages[i].size()), c.pageSizes[i]) << c.kanji << " page " << i;
            // The whole cut and the single page must agree, as they serve the same list by two
            // ways.
            EXPECT_EQ(characters(pages[i]), characters(pageKanjis(kanjis, int(i))));
        }
    }
    const Kanjis six = numberedKanjis(6);
    // Page 1 starts at index 5, and counting from U+4E00 that is U+4E05.
    EXPECT_EQ(characters(pageKanjis(six, 1)), QStringList{QString(QChar(0x4E05))})
        << "the sixth starts page 2";
    EXPECT_TRUE(pageKanjis(six, 2).empty()) << "a page beyond the list is empty";
    EXPECT_TRUE(pageKanjis(six, -1).empty());
}

TEST(WorksheetRules, TheFilterSearchesTheCharacterTheReadingsAndTheMeaningInTheGlossLanguage)
{
    // Has on and kun readings and an English meaning as well, so the cases that expect nothing
    // fail to match because of the rule and not for want of data.
    KanjiDTO sun = sheetKanji(QStringLiteral("日"), {QStringLiteral("nhật"), QStringLiteral("nhựt")},
                              QStringLiteral("mặt trời"));
    sun.meaningsEn = {QStringLiteral("sun")};
    sun.onReadings = {QStringLiteral("ニチ")};
    sun.kunReadings = {QStringLiteral("ひ")};
    const KanjiDTO book = sheetKanji(QStringLiteral("本"), {QStringLiteral("bản")}, QStringLiteral("sách"));
    const Kanjis kanjis{sun, book};
    // The reading in decomposed form (as some keyboards type it) is the same text.
    const QString decomposed = QStringLiteral("nhật").normalized(QString::NormalizationForm_D);
    const struct
    {
        const char *name;
        QString typed;
        QString glossLang;
        QStringList kept;
    } cases[] = {
        {"spaces only filter nothing", QStringLiteral("   "), QStringLiteral("vi"), {"日", "本"}},
        {"upper case with spaces", QStringLiteral("  NHẬT \t"), QStringLiteral("vi"), {"日"}},
        {"decomposed accents", decomposed, QStringLiteral("vi"), {"日"}},
        {"no accent folding", QStringLiteral("nhat"), QStringLiteral("vi"), {}},
        {"the character", QStringLiteral("本"), QStringLiteral("vi"), {"本"}},
        {"a second reading", QStringLiteral("nhựt"), QStringLiteral("vi"), {"日"}},
        {"meaning in Vietnamese", QStringLiteral("sách"), QStringLiteral("vi"), {"本"}},
        {"meaning in English", QStringLiteral("SUN"), QStringLiteral("en"), {"日"}},
        {"the English meaning is not the Vietnamese one's", QStringLiteral("sun"), QStringLiteral("vi"), {}},
        {"on reading not searched", QStringLiteral("ニチ"), QStringLiteral("vi"), {}},
        {"kun reading not searched", QStringLiteral("ひ"), QStringLiteral("vi"), {}},
    };
    for (const auto &c : cases) {
        // The typed text goes through searchQuery first, as filterKanjis expects. Text of spaces
        // only becomes an empty query there, which keeps both kanji in their order.
        EXPECT_EQ(characters(filterKanjis(kanjis, searchQuery(c.typed), c.glossLang)), c.kept) << c.name;
    }
}

// The paging cases take a single page, then the first, middle and last of three. At an end the
// step returns the page it was given, and the matching has... answer is false.
TEST(WorksheetRules, PagingStopsAtBothEndsAndThePreviewScalesToTheWidthLess32)
{
    const struct
    {
        int page;
        int count;
        int previous;
        int next;
        bool hasPrevious;
        bool hasNext;
    } cases[] = {{0, 1, 0, 0, false, false},
                 {0, 3, 0, 1, false, true},
                 {1, 3, 0, 2, true, true},
                 {2, 3, 1, 2, true, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(previousPage(c.page), c.previous) << c.page << "/" << c.count;
        EXPECT_EQ(nextPage(c.page, c.count), c.next) << c.page << "/" << c.count;
        EXPECT_EQ(hasPreviousPage(c.page), c.hasPrevious) << c.page << "/" << c.count;
        EXPECT_EQ(hasNextPage(c.page, c.count), c.hasNext) << c.page << "/" << c.count;
    }
    // 826 − 32 = 794 gives 1; 429 − 32 = 397 is half of that, and 1620 − 32 = 1588 is twice as
    // much.
    EXPECT_DOUBLE_EQ(previewScale(826), 1.0);
    EXPECT_DOUBLE_EQ(previewScale(429), 0.5);
    EXPECT_DOUBLE_EQ(previewScale(1620), 2.0);
}

// The cases have one reading, three, none, and one that starts with a capital. With none the line
// is empty, and QString counts a null text and an empty one as equal.
TEST(WorksheetRules, TheReadingLineShowsTheFirstTwoReadingsInUpperCase)
{
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("nhật")}, QStringLiteral("NHẬT")},
        {{QStringLiteral("sinh"), QStringLiteral("sanh"), QStringLiteral("sênh")},
         QStringLiteral("SINH, SANH")},
        {{}, QString()},
        {{QStringLiteral("Đại")}, QStringLiteral("ĐẠI")},
    };
    for (const auto &[readings, line] : cases)
        EXPECT_EQ(readingLine(readings), line) << readings.join(u'|').toStdString();
    // The same three readings as above, but here the third is kept and the separator is a middle
    // dot.
    EXPECT_EQ(hanVietLine({QStringLiteral("sinh"), QStringLiteral("sanh"), QStringLiteral("sênh")}),
              QStringLiteral("SINH · SANH · SÊNH"));
}

// The lower-case level keeps its case in the name. The refused texts include the neighbours N0 and
// N6, a space before the level, a line break after it and parts of a path, which a pattern
// matching only some of the text would let through.
TEST(WorksheetRules, OnlyALevelFromN1ToN5MakesAFileName)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {QStringLiteral("N5"), QStringLiteral("tanviro-luyenviet-N5.pdf")},
        {QStringLiteral("n5"), QStringLiteral("tanviro-luyenviet-n5.pdf")},
        {QStringLiteral("N1"), QStringLiteral("tanviro-luyenviet-N1.pdf")},
        {QStringLiteral("N6"), std::nullopt},
        {QStringLiteral("N0"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("../x"), std::nullopt},
        {QStringLiteral("N5/../../x"), std::nullopt},
        {QStringLiteral("N5\n"), std::nullopt},
        {QStringLiteral(" N5"), std::nullopt},
    };
    for (const auto &[level, name] : cases)
        EXPECT_EQ(pdfFileName(level), name) << level.toStdString();
}

// The dot in the folder "an.b" must not pass for a suffix, and a lone dot at the end is completed,
// not doubled. A suffix other than ".pdf" stays as the learner typed it, as does the case of
// ".PDF".
TEST(WorksheetRules, ACopyNamedWithoutASuffixTakesPdf)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/home/an/copy"), QStringLiteral("/home/an/copy.pdf")},
        {QStringLiteral("/home/an/copy."), QStringLiteral("/home/an/copy.pdf")},
        {QStringLiteral("/home/an.b/copy"), QStringLiteral("/home/an.b/copy.pdf")},
        {QStringLiteral("/home/an/copy.pdf"), QStringLiteral("/home/an/copy.pdf")},
        {QStringLiteral("/home/an/copy.PDF"), QStringLiteral("/home/an/copy.PDF")},
        {QStringLiteral("/home/an/notes.v2"), QStringLiteral("/home/an/notes.v2")},
        {QStringLiteral("/home/an/bài tập 1"), QStringLiteral("/home/an/bài tập 1.pdf")},
    };
    for (const auto &[path, copy] : cases)
        EXPECT_EQ(withPdfSuffix(path), copy) << path.toStdString();
}
