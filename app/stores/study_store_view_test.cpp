/*
 * Runs a StudyStore on a hand-moved clock and a scripted bridge and checks the card values,
 * integer grades and previews the screens read. Each test builds its own ViewSession, starts it
 * with cards from studyCard, then reveals, grades or picks. Grades come back through the session's
 * onCardRated callback, which gives a test both the rating and the card as graded.
 */
#include "platform/time/clock.h"
#include "stores/study_store.h"
#include "stores/study_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;
using namespace std::chrono_literals;

namespace {

// The clock and the bridge stand before the store because members are built in this order and the
// store takes both; they also outlive it on destruction.
struct ViewSession
{
    ManualClock clock{kStudyNow};
    ScriptedBridge bridge; // vault closed: grades go through the plain scheduler
    StudyStore store{clock, bridge};
    QList<std::pair<QString, Rating>> rated;
    QList<Card> graded;

    ViewSession()
    {
        store.setRandomSeed(3);
        // The callback holds this session's address, so a ViewSession has to stay where it was
        // built: a copy would go on filling the first one's lists.
        store.onCardRated = [this](const Card &card, Rating rating) {
            rated.append({card.itemKey, rating});
            graded.append(card);
        };
    }
};

TEST(StudyStoreView, CurrentCardIsAPlainValue)
{
    ViewSession s;
    EXPECT_TRUE(s.store.currentCardValue().isEmpty());
    Card card = studyCard("1", "water");
    card.kind = CardKind::kanji;
    card.exampleJa = QStringLiteral("水を飲む");
    card.pos = QStringList{"noun"};
    s.store.start({card}, StudyStore::Mode::flashcard);

    const QVariantMap value = s.store.currentCardValue();
    EXPECT_EQ(value.value("itemKey").toString(), card.itemKey);
    EXPECT_EQ(value.value("kind").toString(), "kanji");
    EXPECT_EQ(value.value("meaning").toString(), "water");
    EXPECT_EQ(value.value("exampleJa").toString(), QStringLiteral("水を飲む"));
    EXPECT_EQ(value.value("mnemonic").toString(), QString()); // absent optional text
    EXPECT_EQ(value.value("pos").toStringList(), QStringList{"noun"});
    EXPECT_EQ(value.value("reps").toLongLong(), 0);
}

TEST(StudyStoreView, RawGradesOutsideOneToFourAreIgnored)
{
    const struct
    {
        int raw;
        std::optional<Rating> given;
    } cases[] = {{0, std::nullopt}, {1, Rating::again}, {2, Rating::hard},
                 {3, Rating::good}, {4, Rating::easy},  {5, std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        ViewSession s;
        s.store.start({studyCard("1"), studyCard("2")}, StudyStore::Mode::flashcard);
        s.store.reveal();
        s.clock.advance(5s);
        s.store.rate(c.raw);
        if (!c.given) {
            EXPECT_TRUE(s.rated.isEmpty());
            EXPECT_EQ(s.store.doneCount(), 0);
            continue;
        }
        ASSERT_EQ(s.rated.size(), 1);
        EXPECT_EQ(s.rated[0].second, *c.given);
        // The grade goes out as it came in: 3 becomes Rating::good, is kept among the session's
        // ratings, and ratingRawValue turns it back into 3.
        EXPECT_EQ(s.store.ratingValues(), QList<int>{c.raw});
    }
}

TEST(StudyStoreView, GradeAndPickTakeTheClocksTime)
{
    ViewSession s;
    s.store.start({studyCard("1"), studyCard("2")}, StudyStore::Mode::flashcard);
    s.clock.advance(std::chrono::hours(48));
    s.store.reveal();
    s.store.rate(3);
    // Graded "now" on the store's clock, not the wall clock.
    ASSERT_EQ(s.graded.size(), 1);
    // 48 hours are 172800 seconds, so the review is dated 1700172800; the time at the start would
    // give 1700000000.
    EXPECT_EQ(s.graded[0].memory.lastReview, std::optional(kStudyNow.addSecs(48 * 3600)));

    ViewSession q;
    q.store.start({studyCard("1", "a"), studyCard("2", "b"), studyCard("3", "c"), studyCard("4", "d")},
                  StudyStore::Mode::quiz);
    // The right index is looked up by its text, so the test does not depend on the order of the
    // options; the four meanings differ, so the text is unambiguous.
    const int right = static_cast<int>(q.store.quizOptions().indexOf(q.store.quizAnswerText()));
    q.clock.advance(5s); // between 3.5 s and 9 s: good
    q.store.pickQuizOption(right);
    q.clock.advance(StudyStore::quizGradeDelay);
    ASSERT_EQ(q.rated.size(), 1);
    EXPECT_EQ(q.rated[0].second, Rating::good);
}

TEST(StudyStoreView, PreviewsAreComputedOncePerReveal)
{
    ViewSession s;
    QSignalSpy spy(&s.store, &StudyStore::intervalPreviewsChanged);
    // The first card starts hidden and the texts are empty already, so updatePreviews emits
    // nothing and the count begins at 0.
    s.store.start({studyCard("1"), studyCard("2"), studyCard("3")}, StudyStore::Mode::flashcard);
    EXPECT_TRUE(s.store.intervalPreviewTexts().isEmpty());

    s.store.reveal();
    ASSERT_EQ(s.store.intervalPreviewTexts().size(), 4);
    EXPECT_FALSE(s.store.intervalPreviewTexts().contains(QString()));
    EXPECT_EQ(spy.count(), 1);
    s.store.reveal(); // already revealed
    EXPECT_EQ(spy.count(), 1);

    s.store.rate(3); // the next card is hidden: no previews
    EXPECT_TRUE(s.store.intervalPreviewTexts().isEmpty());
    EXPECT_EQ(spy.count(), 2);

    s.store.reveal();
    EXPECT_EQ(spy.count(), 3);
    // An undo over a revealed card brings back another revealed card: its own previews.
    s.store.undoLastRate();
    // The previews until now were another card's, so the comparison with m_previewCard fails and
    // they are computed anew, with one more signal.
    EXPECT_EQ(s.store.currentItemKey(), studyCard("1").itemKey);
    EXPECT_EQ(s.store.intervalPreviewTexts().size(), 4);
    EXPECT_EQ(spy.count(), 4);
}

TEST(StudyStoreView, FailedStepsLeaveTheirPreviewEmpty)
{
    ViewSession s;
    s.bridge.failing = true;
    s.store.start({studyCard("1")}, StudyStore::Mode::flashcard);
    s.store.reveal();
    // A rating without a preview reads as an empty string from the map, so the list keeps one
    // place for each rating.
    EXPECT_EQ(s.store.intervalPreviewTexts(), QStringList(4, QString()));
}

} // namespace
