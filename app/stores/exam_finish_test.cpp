/*
 * Submits two exams through stores wired by connectExamFinish and checks after each what reached
 * the history and the wrong-answer book, with review entered and left three times in between.
 */
#include "platform/time/clock.h"
#include "stores/exam_finish.h"
#include "stores/exam_history.h"
#include "stores/exam_store.h"
#include "stores/learner_test_support.h"
#include "stores/wrong_answer_book.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

TEST(ExamFinish, EachSubmissionCountsOnceWhateverTheReviewTrips)
{
    QTemporaryDir dir;
    ManualClock clock{utc(2026, 3, 1, 8)};
    ExamHistory history(dir.filePath(QStringLiteral("exam_history.json")));
    WrongAnswerBook book(clock, dir.path());
    // Declared after the history, so destroyed before it: the finish callback holds a plain
    // pointer to the history.
    ExamStore store(clock);
    connectExamFinish(store, history, book);

    store.loadQuestions({question(1), question(2), question(3)});
    store.fillAnswers({{0, 0}, {1, 1}}); // right, wrong, unanswered
    store.submit();
    for (int trip = 0; trip < 3; ++trip) {
        store.enterReview();
        store.next();
        store.exitReview();
    }
    // The callback does not wait for its add; count is posted to the same worker after it, so it
    // sees the result.
    EXPECT_EQ(QCoro::waitFor(history.count()), 1);
    ASSERT_EQ(book.entries().size(), 2);
    EXPECT_EQ(book.entries().at(0).wrongCount, 1);
    EXPECT_EQ(book.entries().at(0).picked, 1);
    EXPECT_EQ(book.entries().at(1).picked, std::nullopt);

    // A second exam over the same questions is a second submission.
    store.retake({question(2), question(3)});
    // Positions are the retake's: question 2 is now right and leaves the book, question 3 is
    // missed again, 1 + 1 = 2.
    store.fillAnswers({{0, 0}, {1, 3}});
    store.submit();
    EXPECT_EQ(QCoro::waitFor(history.count()), 2);
    ASSERT_EQ(book.entries().size(), 1);
    EXPECT_EQ(book.entries().at(0).question.id, 3);
    EXPECT_EQ(book.entries().at(0).wrongCount, 2);
}
