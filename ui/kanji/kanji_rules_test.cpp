/*
 * Checks the rules behind the kanji page by calling plain functions with literal values: the share
 * line, the reading line of a related word, the replay decision, and the timing, placing, parsing
 * and cutting of strokes. No model or window is created. The tests share no state, so they can run
 * in any order.
 */
#include "kanji/kanji_text.h"
#include "kanji/stroke_geometry.h"
#include "kanji/stroke_run.h"

#include <gtest/gtest.h>

#include <functional>

namespace tanviro::kanji {
namespace {

// A record with every part the share line can show, so that each case only has to change or remove
// one. Its only meaning is English.
KanjiDTO sun()
{
    KanjiDTO kanji;
    kanji.ch = QStringLiteral("日");
    kanji.level = QStringLiteral("N5");
    kanji.hanViet = {QStringLiteral("NHẬT")};
    kanji.meaningsEn = {QStringLiteral("sun")};
    kanji.structureFormula = QStringLiteral("日 = 口 + 一");
    return kanji;
}

TEST(KanjiShareText, LeavesEachMissingPartOutWithItsMark)
{
    struct Case
    {
        const char *name;
        std::function<void(KanjiDTO &)> change;
        QString lang;
        QString expected;
    };
    // A part that is missing or empty takes its mark along: the dash goes with the meaning, the
    // brackets go with the formula.
    const QList<Case> cases{
        {"all four parts", [](KanjiDTO &) {}, "en", "日 · NHẬT — sun (日 = 口 + 一)"},
        {"two readings",
         [](KanjiDTO &k) {
             k.hanViet = {"NHẬT", "NHỰT"};
         },
         "en", "日 · NHẬT・NHỰT — sun (日 = 口 + 一)"},
        {"meaning in the gloss language", [](KanjiDTO &k) { k.meaningsVi = {"mặt trời"}; }, "vi",
         "日 · NHẬT — mặt trời (日 = 口 + 一)"},
        {"an empty meaning", [](KanjiDTO &k) { k.meaningsEn = {""}; }, "en", "日 · NHẬT (日 = 口 + 一)"},
        {"no formula", [](KanjiDTO &k) { k.structureFormula.reset(); }, "en", "日 · NHẬT — sun"},
        {"an empty formula", [](KanjiDTO &k) { k.structureFormula = ""; }, "en", "日 · NHẬT — sun"},
        {"the character alone",
         [](KanjiDTO &k) {
             k.hanViet.clear();
             k.meaningsEn.clear();
             k.structureFormula.reset();
         },
         "vi", "日"},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh record, so one change does not carry over into the next.
        KanjiDTO kanji = sun();
        c.change(kanji);
        EXPECT_EQ(shareText(kanji, c.lang), c.expected) << c.name;
    }
}

TEST(KanjiRelatedWord, ReadingLineOnlyWhenItDiffersFromTheWord)
{
    EXPECT_EQ(relatedWordReading({"日本", "にほん", std::nullopt, "Nhật Bản", std::nullopt}), "にほん");
    EXPECT_EQ(relatedWordReading({"ひ", "ひ", std::nullopt, "mặt trời", std::nullopt}), "");
    EXPECT_EQ(relatedWordReading({"日", "", std::nullopt, "ngày", std::nullopt}), "");
}

TEST(StrokeReplay, DecisionOnEachToken)
{
    struct Case
    {
        int last;
        int token;
        bool replays;
    };
    // A replay needs more than a changed token: 0 and -5 after -1 do not replay. A smaller token
    // can still count, as 2 after 3 does.
    for (const Case &c : QList<Case>{
             {-1, 0, false}, {-1, 1, true}, {0, 0, false}, {0, 1, true}, {3, 2, true}, {-1, -5, false}})
        EXPECT_EQ(replayDecision(c.last, c.token), c.replays) << c.last << " -> " << c.token;
}

TEST(StrokeRun, FourStrokesOneAfterTheOther)
{
    // The values below fit stroke k starting at 380 * (k + 1) ms and lasting 320 ms: stroke 0 runs
    // from 380 to 700, stroke 3 from 1520 to 1840.
    const auto progressAt = [](double t) {
        QList<double> all;
        for (int k = 0; k < 4; ++k)
            all.append(strokeProgress(t, k));
        return all;
    };
    // The lists are compared exactly, so before its start and after its end a stroke must give
    // exactly 0 or 1, with no rounding left from the easing.
    EXPECT_EQ(progressAt(379), QList<double>({0, 0, 0, 0}));
    EXPECT_NEAR(strokeProgress(540, 0), 0.802, 0.002);
    // 540 ms is halfway through stroke 0: (540 - 380) / 320 = 0.5.
    EXPECT_DOUBLE_EQ(ease(0.5), strokeProgress(540, 0));
    EXPECT_EQ(progressAt(700), QList<double>({1, 0, 0, 0}));
    EXPECT_EQ(progressAt(1520), QList<double>({1, 1, 1, 0}));
    EXPECT_GT(strokeProgress(1521, 3), 0);
    EXPECT_EQ(progressAt(1840), QList<double>({1, 1, 1, 1}));
    // The run ends 60 ms after the last stroke does, at 1840 + 60.
    EXPECT_EQ(runEndMs(4), 1900);
    EXPECT_EQ(runEndMs(0), 380);
}

TEST(StrokeFit, ViewBoxCentredInTheFrame)
{
    const QSizeF frame = strokeFrame(400);
    EXPECT_DOUBLE_EQ(frame.width(), 320);
    EXPECT_NEAR(frame.height(), 378.2, 0.05);

    const StrokeFit fit = fitViewBox(QRectF(0, 0, 109, 109), frame);
    // The width decides the scale: 320 / 109 is about 2.94, while the height would allow about
    // 3.47. The picture is then 320 high, and half of the 58.2 left over gives dy.
    EXPECT_DOUBLE_EQ(fit.scale, 320.0 / 109);
    EXPECT_DOUBLE_EQ(fit.dx, 0);
    EXPECT_NEAR(fit.dy, 29.1, 0.05);

    // A box that does not start at the origin lands in the same place.
    const StrokeFit shifted = fitViewBox(QRectF(10, 20, 109, 109), frame);
    EXPECT_EQ(shifted.map(QRectF(10, 20, 109, 109)), fit.map(QRectF(0, 0, 109, 109)));

    // Without a view box the strokes keep their own coordinates, neither scaled nor moved.
    const StrokeFit none = fitViewBox(std::nullopt, frame);
    EXPECT_EQ(none.transform(), QTransform());
}

TEST(StrokeDataPath, EveryCommandWithItsYTurnedAboutTheFlipLine)
{
    // Each y becomes 900 - y and each x stays: the start (100, 800) lands on (100, 100), the last
    // point (400, 500) on (400, 400).
    QPainterPath expected;
    expected.moveTo(100, 100);
    expected.quadTo(200, 200, 300, 300);
    expected.cubicTo(310, 310, 320, 320, 330, 330);
    expected.lineTo(400, 400);
    expected.closeSubpath();
    EXPECT_EQ(strokeDataPath("M 100 800 Q 200 700 300 600 C 310 590 320 580 330 570 L 400 500 Z", 900),
              expected);
    // Data cut off mid-command ends the path there.
    QPainterPath cut;
    // With the flip line at 0, y = 2 turns into -2. The line command has an x but no y, so it adds
    // nothing.
    cut.moveTo(1, -2);
    EXPECT_EQ(strokeDataPath("M 1 2 L 3", 0), cut);
}

TEST(StrokePrefix, CutsTheStrokeAtItsProgress)
{
    const QList<QPolygonF> line{QPolygonF{{0, 0}, {100, 0}}};
    // No progress gives an empty list, not a polygon of zero length.
    EXPECT_TRUE(strokePrefix(line, 0).isEmpty());
    EXPECT_EQ(strokePrefix(line, 0.5), (QList<QPolygonF>{QPolygonF{{0, 0}, {50, 0}}}));
    EXPECT_EQ(strokePrefix(line, 1), line);

    // Subpaths are drawn one after the other: a quarter of 40 + 40 ends
    // in the first half of the first one.
    const QList<QPolygonF> two{QPolygonF{{0, 0}, {0, 40}}, QPolygonF{{10, 0}, {10, 40}}};
    EXPECT_EQ(strokePrefix(two, 0.25), (QList<QPolygonF>{QPolygonF{{0, 0}, {0, 20}}}));
    // Three quarters of 80 is 60: the first subpath takes its whole 40, and the second is cut
    // after 20.
    EXPECT_EQ(strokePrefix(two, 0.75),
              (QList<QPolygonF>{QPolygonF{{0, 0}, {0, 40}}, QPolygonF{{10, 0}, {10, 20}}}));
}

} // namespace
} // namespace tanviro::kanji
