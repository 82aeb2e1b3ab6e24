/*
 * Checks the rapid review rules by calling them directly with fixed inputs, with no window, timer
 * or stored state. Drags and badges run through tables of cases, while filters, titles and clock
 * limits are checked one by one. Values sit on both sides of each limit, so a change from a strict
 * to an inclusive comparison fails. Expected texts are the English source strings, which holds
 * while no translation is installed.
 */
#include "rapid/rapid_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tanviro::rapid {
namespace {

TEST(RapidRules, ADragFollowsOneAxisAndDecidesAtItsEnd)
{
    struct Case
    {
        double dx;
        double dy;
        DragAction action;
    };
    // (-120, 100) passes 90 downwards yet advances, because the sideways move is larger. The cases
    // at exactly 90 and 70 do nothing, and 91 and -71 are the first whole steps that act.
    const Case cases[] = {
        {40, 100, DragAction::markNeedsReview},
        {40, -100, DragAction::markKnown},
        {-120, 100, DragAction::advance},
        {-60, -100, DragAction::markKnown},
        {0, 90, DragAction::none},
        {70, 0, DragAction::none},
        {-70, 0, DragAction::none},
        {95, 95, DragAction::back},
        {-71, 0, DragAction::advance},
        {0, 91, DragAction::markNeedsReview},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dragAction(c.dx, c.dy), c.action) << c.dx << ", " << c.dy;

    EXPECT_EQ(dragOffset(30, -20), (DragOffset{30, 0}));
    EXPECT_EQ(dragOffset(-20, 30), (DragOffset{0, 30}));
    EXPECT_EQ(dragOffset(25, -25), (DragOffset{0, -25})) << "a tie follows the vertical";
}

TEST(RapidRules, TheBadgePrefersTheDragOverTheFlash)
{
    struct Case
    {
        double dragY;
        std::optional<Mark> flash;
        Badge badge;
        const char *text;
    };
    // A drag of 51 with a known flash shows the needs review badge, so the drag wins even when the
    // two disagree. At -50 the drag does not count yet and the flash shows.
    const Case cases[] = {
        {50, std::nullopt, Badge::none, ""},
        {51, std::nullopt, Badge::dragNeedsReview, "Needs review ↓"},
        {-51, Mark::needsReview, Badge::dragKnown, "Known ↑"},
        {51, Mark::known, Badge::dragNeedsReview, "Needs review ↓"},
        {-50, Mark::known, Badge::flashKnown, "Marked as known"},
        {0, Mark::needsReview, Badge::flashNeedsReview, "Added to review"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(badgeFor(c.dragY, c.flash), c.badge) << c.dragY;
        // The arrows are not ASCII, so the expected text is decoded as UTF-8.
        EXPECT_EQ(badgeText(c.badge), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(badgeIsKnown(Badge::dragKnown));
    EXPECT_TRUE(badgeIsKnown(Badge::flashKnown));
    EXPECT_FALSE(badgeIsKnown(Badge::flashNeedsReview));
}

TEST(RapidRules, FiltersTitlesAndIdentity)
{
    EXPECT_TRUE(keeps(KindFilter::all, CardKind::grammar, true));
    EXPECT_FALSE(keeps(KindFilter::all, CardKind::grammar, false));
    EXPECT_TRUE(keeps(KindFilter::all, CardKind::kanji, false));
    EXPECT_FALSE(keeps(KindFilter::vocab, CardKind::kanji, true));
    EXPECT_TRUE(keeps(KindFilter::kanji, CardKind::kanji, false));

    EXPECT_EQ(kindFilterFromRawValue(QStringLiteral("kanji")), KindFilter::kanji);
    // Matching is case-sensitive, and a card kind without a filter of its own gives none.
    EXPECT_EQ(kindFilterFromRawValue(QStringLiteral("Kanji")), std::nullopt);
    EXPECT_EQ(kindFilterFromRawValue(QStringLiteral("grammar")), std::nullopt);

    EXPECT_EQ(levelDeckTitle(QStringLiteral("N5"), KindFilter::vocab),
              QStringLiteral("JLPT N5 · Vocabulary"));
    EXPECT_EQ(lessonDeckTitle(12, QStringLiteral("N4")), QStringLiteral("Lesson 12 · N4"));
    EXPECT_EQ(cardIdentity(QStringLiteral("vocab:123"), KindFilter::vocab),
              QStringLiteral("vocab:123-vocab"));
    EXPECT_EQ(markRating(Mark::known), Rating::easy);
    EXPECT_EQ(markRating(Mark::needsReview), Rating::again);
}

TEST(RapidRules, TheCardClockThresholds)
{
    // 55 % of 3500 ms is 1925 ms, and the limit itself already reveals.
    EXPECT_FALSE(revealDue(1924, 3.5));
    EXPECT_TRUE(revealDue(1925, 3.5));
    EXPECT_FALSE(intervalUp(3499, 3.5));
    EXPECT_TRUE(intervalUp(3500, 3.5));
    // The hold ends at 3500 + 8000 = 11500 ms, with that moment excluded.
    EXPECT_TRUE(speechMayHold(11499, 3.5));
    EXPECT_FALSE(speechMayHold(11500, 3.5));
    EXPECT_DOUBLE_EQ(timeFraction(1750, 3.5), 0.5);
    EXPECT_DOUBLE_EQ(timeFraction(9000, 3.5), 1.0);
    EXPECT_DOUBLE_EQ(timeFraction(12000, 3.5), 1.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Missing, zero, negative and non-finite values each fall back to the default.
    for (std::optional<double> bad : {std::optional<double>(), std::optional(0.0), std::optional(-2.0),
                                      std::optional(nan), std::optional(inf)})
        EXPECT_EQ(intervalFrom(bad), 3.5);
    EXPECT_EQ(intervalFrom(8.0), 8.0);
}

} // namespace
} // namespace tanviro::rapid
